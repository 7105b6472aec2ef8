#pragma once
// What is drawn on one graph of the series view, each routine for a graph rectangle
// (l, t, r, b) of a series of n samples: sample i lies at x = l + i·(r − l)/(n − 1), value
// v at y = b − (v + R)·(b − t)/(2R). A dot is one black pixel. The routines draw nothing
// for a series of fewer than two samples.
#include <cstdint>

#include "platform/geometry.h"
#include "platform/surface.h"

struct SeriesHeader;

// The vertical axis at the left and the zero line, with the current pen.
void drawGraphAxes(Surface& surface, const InclusiveRect& graph);
// The series with noise, in blue.
void drawNoisyCurve(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series);
// Every true pulse as its whole etalon, from and back to the zero line, current pen.
void drawTruePulses(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series);
// The kept part of every true pulse, drawn the same way over the whole one.
void drawKeptParts(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series);
// Every found pulse as its whole etalon.
void drawRestoredPulses(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series);
// A 50 % dither between the zero line and the kept part of every true pulse.
void shadeTruePulses(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series);
// A dotted box around each found pulse's window, with dotted bars at the ends of the
// kept part found.
void markFoundPulses(Surface& surface, const InclusiveRect& graph, const SeriesHeader& series);
// Each found tuple in a dotted frame, or on a coloured background, reaching two pixels
// beyond its first and last pulse but never beyond the graph's left edge or right edge − 1.
void frameFoundTuples(Surface& surface, const InclusiveRect& graph, const SeriesHeader& series);
void fillFoundTuples(Surface& surface, const InclusiveRect& graph, const SeriesHeader& series);

// The sample drawn nearest to column x of the graph (n ≥ 2 samples): the inverse of the
// mapping above, within 0 .. n − 1.
int64_t sampleAtColumn(const InclusiveRect& graph, int32_t x, uint32_t n);
// The restored series at sample i as the restored graph draws it: the etalon of every
// found pulse that covers it (0 where none does).
int32_t restoredSample(const SeriesHeader& series, int64_t i);

// Whose pulses a graph labels: the true ones (graph 1) or the found ones (graphs 2, 3).
enum class PulseLabels { True, Found };

// Under the graph, at each pulse: its position, its etalon letter when `letters`, and for
// the cut-off series types its kept part "[first..last] ".
void drawPulseLabels(Surface& surface, const InclusiveRect& graph, uint16_t runSeriesType, PulseLabels whose,
                     bool letters, const SeriesHeader& series);
