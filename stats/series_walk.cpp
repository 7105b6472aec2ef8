#include "stats/series_walk.h"

#include <algorithm>

#include "model/random_jump.h"
#include "model/subset_placement.h"
#include "model/task_codes.h"
#include "stats/rest_error_header.h"

namespace {
// Selected subset e (1-based) becomes the current subset, cut to the series' maximum.
void placeSelectedSubset(SeriesWalk& walk, uint16_t e) {
    const int32_t size = std::min<int32_t>(walk.subsetSizes[e - 1], walk.maxPulses);
    for (int32_t i = 0; i < size; ++i) walk.subset.lpSubset[i] = int16_t(walk.subsetRows[e - 1][i]);
    walk.subset.wSubsetSize = uint16_t(size);
}
}  // namespace

long seriesInOrder(const SeriesWalk& walk) {
    return long(walk.table->wVariousPulses) * walk.table->wNoiseLevels * walk.repeats;
}

SeriesRange sliceOfSeriesOrder(long total, long slice, long slices) {
    // 128-bit: a long order times many slices overflows 64 bits.
    auto bound = [&](long i) { return long(__int128(total) * i / slices); };
    return {bound(slice - 1), bound(slice)};
}

uint16_t walkPulses(const SeriesWalk& walk) {
    return uint16_t(walk.table->wPulseValues[walk.j]);
}

int16_t walkNoiseLevel(const SeriesWalk& walk) {
    return walk.table->lpNoiseLevel[walk.k];
}

void beginSeries(SeriesWalk& walk) {
    SequenceVariation& v = walk.variation;
    if (walk.l == 0) {
        startCombination(walkPulses(walk), walk.repeats, v);
        if (v.taskType == kTaskDetection || v.taskType == kTaskRecognition) walk.subset.wSubsetSize = 0;
        if (v.taskType == kTaskCaseTupleRecognition) placeSelectedSubset(walk, v.subset);
    }
    if (varySequence(walk.l, v)) placeSelectedSubset(walk, v.subset);
}

void endSeries(SeriesWalk& walk) {
    const uint16_t pulses = walkPulses(walk);
    placeSubset(walk.subset, pulses, walk.variation.sequence, walk.seeds);
    for (uint16_t p = 0; p < pulses; ++p) {
        const int16_t e = int16_t(walk.variation.sequence[p]);
        if (e < 1 || e > walk.etalonsNumber) walk.variation.sequence[p] = 1;
    }
    // Per pulse one start, one first and one last kept sample; one more draw of the
    // starting pulse; twelve noise draws per sample.
    walk.seeds.wPositionSeed = jumpRandomState(walk.seeds.wPositionSeed, uint64_t(pulses) + 1);
    walk.seeds.wBeginSeed = jumpRandomState(walk.seeds.wBeginSeed, pulses);
    walk.seeds.wEndSeed = jumpRandomState(walk.seeds.wEndSeed, pulses);
    walk.noise = jumpRandomState(walk.noise, 12 * uint64_t(walk.seriesLength));

    ++walk.index;
    if (++walk.l < walk.repeats) return;
    walk.l = 0;
    if (++walk.k < walk.table->wNoiseLevels) return;
    walk.k = 0;
    ++walk.j;
}

void skipSeries(SeriesWalk& walk, long count) {
    for (long i = 0; i < count; ++i) {
        beginSeries(walk);
        endSeries(walk);
    }
}
