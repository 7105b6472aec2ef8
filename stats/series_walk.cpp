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

// The draws each series of the combination the walk stands at takes from the subset
// offset generator when they are the same for every one of them whatever is drawn, else
// -1: a multiple random placement draws until the sequence is full, and tuple
// recognition steps through subsets of other lengths, each leaving its entries behind
// in the current subset for the series after it.
int offsetDrawsPerSeries(const SeriesWalk& walk) {
    const SeriesHeader& subset = walk.subset;
    const uint16_t task = walk.variation.taskType;
    // These place no subset: the combination starts without one.
    if (task == kTaskDetection || task == kTaskRecognition) return 0;
    if (task == kTaskCaseTupleRecognition) return -1;
    const uint16_t mode = subset.wSubsetMode;
    if (mode != 1 && mode != 3 && mode != 5) return 0;
    if (subset.wSubsetSize == 0) return 0;
    const int32_t first = subset.wSubsetPosition > 0 ? subset.wSubsetPosition - 1 : 0;
    const int32_t room = int32_t(walkPulses(walk)) - first - int32_t(subset.wSubsetSize) + 1;
    if (mode == 5) return 1;
    if (room <= 0) return 0;
    return mode == 1 ? 1 : -1;
}

// Generator steps of many series, taken in one jump each. The generators run modulo
// 2^15, so counts that wrap around 2^64 still land where the steps one by one would.
struct PendingSteps {
    uint64_t position = 0, begin = 0, end = 0, noise = 0, offset = 0;

    void takeOn(SeriesWalk& walk) {
        SignalSeeds& seeds = walk.seeds;
        seeds.wPositionSeed = jumpRandomState(seeds.wPositionSeed, position);
        seeds.wBeginSeed = jumpRandomState(seeds.wBeginSeed, begin);
        seeds.wEndSeed = jumpRandomState(seeds.wEndSeed, end);
        seeds.wSubsetOffsetSeed = jumpRandomState(seeds.wSubsetOffsetSeed, offset);
        walk.noise = jumpRandomState(walk.noise, noise);
        *this = {};
    }
};

// Moves on to the next combination of pulse count and noise level.
void nextCombination(SeriesWalk& walk) {
    walk.l = 0;
    if (++walk.k < walk.table->wNoiseLevels) return;
    walk.k = 0;
    ++walk.j;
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
    nextCombination(walk);
}

void skipSeries(SeriesWalk& walk, long count) {
    // Whole combinations in one step where their series move the generators alike: a
    // combination starts its sequence and subset afresh, so only the generators carry
    // over. That holds while the pulse counts rise along the order: a combination then
    // rewrites every entry of the sequence an earlier one wrote, and the entries past
    // its pulses (which task 2 reads as candidates) are still as the run began. The
    // others are replayed series by series.
    const RestErrorHeader& table = *walk.table;
    const bool rising = std::is_sorted(table.wPulseValues, table.wPulseValues + table.wVariousPulses);
    PendingSteps steps;
    while (count > 0) {
        const int draws = rising && walk.l == 0 && count >= walk.repeats ? offsetDrawsPerSeries(walk) : -1;
        if (draws >= 0) {
            const uint64_t r = walk.repeats;
            const uint64_t pulses = walkPulses(walk);
            steps.position += r * (pulses + 1);
            steps.begin += r * pulses;
            steps.end += r * pulses;
            steps.noise += r * 12 * uint64_t(walk.seriesLength);
            steps.offset += r * uint64_t(draws);
            walk.index += long(r);
            count -= long(r);
            nextCombination(walk);
            continue;
        }
        steps.takeOn(walk);
        beginSeries(walk);
        endSeries(walk);
        --count;
    }
    steps.takeOn(walk);
}
