#pragma once
// The processing chain of internal commands, each step going straight on to the next:
// new etalon sequence (205) -> series parameters (208) -> make series (216) -> add noise
// (209) -> process (210) -> repaint the result (218). A command may enter at any step.
// Every step returns what the processing step reported, or nothing when the chain
// stopped before it reached processing.
#include <optional>

#include "detect/processing_dispatch.h"

class Host;
struct AppState;

using ChainOutcome = std::optional<ProcessingOutcome>;

// 205: task case from the task and series type, then a new random etalon sequence drawn
// from the choice list (the required list, or the series' current alphabet in alphabet
// recognition).
ChainOutcome newEtalonSequence(Host& host, AppState& state);
// 208: the current values from the requested ones; a single-etalon task makes every
// pulse the first drawn etalon. The chains header is made again when it is missing or
// holds fewer pulses than the new maximum.
ChainOutcome commitSeriesParameters(Host& host, AppState& state);
// 216: the series of the current settings ("Не могу создать ряд!" when none comes back).
ChainOutcome makeSeries(Host& host, AppState& state);
// 209: noise of the current level on the series.
ChainOutcome addNoise(Host& host, AppState& state);
// 210: the processing dispatch; the run is described in the chains header and the
// result view shown.
ChainOutcome processSeries(Host& host, AppState& state);

// The menu's " Processing Next Data ": the whole chain on a new series.
ChainOutcome processNextData(Host& host, AppState& state);
