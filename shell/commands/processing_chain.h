#pragma once
// The processing chain: new etalon sequence -> series parameters -> make series -> add
// noise -> process (which asks for the result's repaint). Each step is a function of its
// own, callable alone; the chains below run them in order and stop at the first step
// that fails. A chain returns what processing reported, or nothing when it stopped
// before processing.
#include <optional>

#include "detect/processing_dispatch.h"

class Host;
struct AppState;

using ChainOutcome = std::optional<ProcessingOutcome>;

// Task case from the task and series type, then a new random etalon sequence drawn from
// the choice list (the required list, or the series' current alphabet in alphabet
// recognition). False when there is nothing to draw from or no memory for the sequence.
bool newEtalonSequence(Host& host, AppState& state);
// The current values from the requested ones; a single-etalon task makes every pulse the
// first drawn etalon. The chains header is made again when it is missing or holds fewer
// pulses than the new maximum.
void commitSeriesParameters(Host& host, AppState& state);
// The series of the current settings ("Не могу создать ряд!" when none comes back).
// False when no series was made.
bool makeSeries(Host& host, AppState& state);
// Noise of the current level on the series.
void addNoise(Host& host, AppState& state);
// The processing dispatch; the run is described in the chains header and the result view
// shown. Nothing when there is no series to process or a tuple task still lacks its
// subset.
ChainOutcome processSeries(Host& host, AppState& state);

// Every step, on a new etalon sequence: what Next and the panels go on with.
ChainOutcome processNewSeries(Host& host, AppState& state);
// From the series on: made, noised and processed with the settings as they stand.
ChainOutcome makeAndProcessSeries(Host& host, AppState& state);
// The menu's " Processing Next Data ": the first view of the result, on a new series.
ChainOutcome processNextData(Host& host, AppState& state);
