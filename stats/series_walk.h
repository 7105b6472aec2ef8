#pragma once
// Where each series of a simulation starts, had without making it: the etalon sequence
// and the current subset it is made with, and the generator states its making and its
// noise start from. The sequence variation and the subset placement of every series are
// replayed (placement draws depend on the sequence), the generators whose number of draws
// the pulse count fixes are jumped ahead. A step costs O(M) small operations, nothing of
// the series' length or of its processing, so any series can be reached from the inputs
// alone: a worker takes the next series, a slice of the order skips to its first one.
#include <cstdint>

#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "stats/sequence_variation.h"

struct RestErrorHeader;

struct SeriesWalk {
    // Fixed for the walk.
    const RestErrorHeader* table = nullptr;  // pulse counts, noise levels, repeats
    uint16_t repeats = 0;                    // R, > 0
    uint16_t etalonsNumber = 0;
    uint32_t seriesLength = 0;             // L: every series draws 12·L noise values
    uint16_t maxPulses = 0;                // a placed selected subset is cut to this
    const int32_t* subsetSizes = nullptr;  // the selected subsets (task 40)
    const int32_t* const* subsetRows = nullptr;

    // Where the walk stands: the start of series `index` once beginSeries has run.
    long index = 0;               // place in the series order: (j·K + k)·R + l
    uint16_t j = 0;               // pulse count column
    uint16_t k = 0;               // noise level row
    uint16_t l = 0;               // repeat
    SequenceVariation variation;  // its sequence is the one the series is made with
    SeriesHeader subset{};        // wSubsetSize, lpSubset, wSubsetMode, wSubsetPosition only
    SignalSeeds seeds;            // before the series is made
    RandomState noise = 0;        // where its noise starts
};

// Series count of the whole order: P·K·R.
long seriesInOrder(const SeriesWalk& walk);

// The series first..end-1 of the slice-th (1-based) of `slices` contiguous slices of an
// order of `total` series: first = total·(slice-1)/slices, end = total·slice/slices.
// 1 <= slice <= slices.
struct SeriesRange {
    long first = 0;
    long end = 0;
};
SeriesRange sliceOfSeriesOrder(long total, long slice, long slices);

// The pulse count and noise level of the series the walk stands at.
uint16_t walkPulses(const SeriesWalk& walk);
int16_t walkNoiseLevel(const SeriesWalk& walk);

// Brings the walk to the start of series `index`: a new combination starts at repeat 0,
// then the sequence (or, for task 40, the subset) is varied for the repeat.
void beginSeries(SeriesWalk& walk);

// Replays what making and noising the series does to the sequence and the generators,
// and moves on to the next series. beginSeries must have run for this series.
void endSeries(SeriesWalk& walk);

// Passes over `count` series without making them. Whole combinations are passed at once:
// the generators whose draws the pulse count fixes in one jump each, a multiple random
// placement's gaps by the orbits of its generator (stats/placement_orbits.h), tuple
// recognition by its subset steps alone. The time grows with the combinations passed,
// not with their series.
void skipSeries(SeriesWalk& walk, long count);
