#include "stats/series_walk.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/random_jump.h"
#include "model/subset_placement.h"
#include "model/task_codes.h"
#include "stats/placement_orbits.h"
#include "stats/rest_error_header.h"

namespace {
// Selected subset e (1-based) becomes the current subset, cut to the series' maximum.
void placeSelectedSubset(SeriesWalk& walk, uint16_t e) {
    const int32_t size = std::min<int32_t>(walk.subsetSizes[e - 1], walk.maxPulses);
    for (int32_t i = 0; i < size; ++i) walk.subset.lpSubset[i] = int16_t(walk.subsetRows[e - 1][i]);
    walk.subset.wSubsetSize = uint16_t(size);
}

// How many places the subset can be put at in `pulses` pulses; none to draw among when 0
// or less.
int32_t placementRoom(const SeriesHeader& subset, uint16_t pulses) {
    const int32_t first = subset.wSubsetPosition > 0 ? subset.wSubsetPosition - 1 : 0;
    return int32_t(pulses) - first - int32_t(subset.wSubsetSize) + 1;
}

// The offset draws of one placement of the subset into `pulses` pulses: the same for every
// series that places it.
uint64_t offsetDraws(const SeriesHeader& subset, uint16_t pulses) {
    if (subset.wSubsetSize == 0) return 0;
    if (subset.wSubsetMode == 5) return 1;
    return subset.wSubsetMode == 1 && placementRoom(subset, pulses) > 0 ? 1 : 0;
}

// Whether a placement of the subset draws gaps, as many as it takes to fill the sequence.
bool drawsGaps(const SeriesHeader& subset, uint16_t pulses) {
    return subset.wSubsetMode == 3 && subset.wSubsetSize > 0 && placementRoom(subset, pulses) > 0;
}

// The multiple random placements a skip passes, by subset and pulse count, each made one
// by one until it has been passed as often as tabulating its orbits costs, and read off
// the table from then on: a short skip builds nothing, a long one a table per shape.
class GapPlacements {
public:
    RandomState pass(const SeriesHeader& subset, uint16_t pulses, RandomState state, uint64_t count) {
        // Pulse counts rise along a skipped order: the shapes of smaller ones do not come back.
        std::erase_if(shapes_, [&](const Shape& shape) { return shape.pulses != pulses; });
        auto shape = std::find_if(shapes_.begin(), shapes_.end(), [&](const Shape& known) {
            return known.size == subset.wSubsetSize && known.position == subset.wSubsetPosition;
        });
        if (shape == shapes_.end())
            shape = shapes_.insert(shapes_.end(), {pulses, subset.wSubsetSize, subset.wSubsetPosition, 0, nullptr});
        shape->passed += count;
        if (!shape->orbits && shape->passed >= uint64_t(PlacementOrbits::kStates))
            shape->orbits = std::make_unique<PlacementOrbits>(subset, pulses);
        if (shape->orbits) return shape->orbits->after(state, count);
        for (uint64_t i = 0; i < count; ++i) state = afterPlacement(subset, pulses, state);
        return state;
    }

private:
    struct Shape {
        uint16_t pulses, size, position;
        uint64_t passed;
        std::unique_ptr<PlacementOrbits> orbits;
    };
    std::vector<Shape> shapes_;
};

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

// The sequence, and the subset the combination's series start with.
void startOfCombination(SeriesWalk& walk) {
    SequenceVariation& v = walk.variation;
    startCombination(walkPulses(walk), walk.repeats, v);
    if (v.taskType == kTaskDetection || v.taskType == kTaskRecognition) walk.subset.wSubsetSize = 0;
    if (v.taskType == kTaskCaseTupleRecognition) placeSelectedSubset(walk, v.subset);
}

// What `series` series placing the current subset do to the subset generators.
void passPlacements(SeriesWalk& walk, uint64_t series, PendingSteps& steps, GapPlacements& gaps) {
    const uint16_t pulses = walkPulses(walk);
    steps.offset += series * offsetDraws(walk.subset, pulses);
    if (drawsGaps(walk.subset, pulses))
        walk.seeds.wSubsetGapSeed = gaps.pass(walk.subset, pulses, walk.seeds.wSubsetGapSeed, series);
}

// Passes the combination from its first series: the generators whose draws the pulse
// count fixes in one jump each, the subset generators by the placements of each subset
// the combination places in turn. Tuple recognition steps through its subsets at fixed
// repeats, whatever is drawn, so only those steps are replayed; each subset leaves its
// entries in the current one, as the series one by one do.
void passCombination(SeriesWalk& walk, PendingSteps& steps, GapPlacements& gaps) {
    const uint64_t r = walk.repeats;
    const uint64_t pulses = walkPulses(walk);
    steps.position += r * (pulses + 1);
    steps.begin += r * pulses;
    steps.end += r * pulses;
    steps.noise += r * 12 * uint64_t(walk.seriesLength);
    startOfCombination(walk);
    SequenceVariation& v = walk.variation;
    if (v.taskType != kTaskCaseTupleRecognition)
        passPlacements(walk, r, steps, gaps);
    else
        for (long l = 0; l < walk.repeats;) {
            if (varySequence(uint16_t(l), v)) placeSelectedSubset(walk, v.subset);
            const long next = std::clamp<long>(v.nextStep, l + 1, walk.repeats);
            passPlacements(walk, uint64_t(next - l), steps, gaps);
            l = next;
        }
    walk.index += long(r);
    nextCombination(walk);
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
    if (walk.l == 0) startOfCombination(walk);
    if (varySequence(walk.l, walk.variation)) placeSelectedSubset(walk, walk.variation.subset);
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
    // Whole combinations in one step: a combination starts its sequence and subset afresh,
    // so only the generators carry over. That holds while the pulse counts rise along the
    // order: a combination then rewrites every entry of the sequence an earlier one wrote,
    // and the entries past its pulses (which task 2 reads as candidates) are still as the
    // run began. The others are replayed series by series.
    const RestErrorHeader& table = *walk.table;
    const bool rising = std::is_sorted(table.wPulseValues, table.wPulseValues + table.wVariousPulses);
    PendingSteps steps;
    GapPlacements gaps;
    while (count > 0) {
        if (rising && walk.l == 0 && count >= walk.repeats) {
            passCombination(walk, steps, gaps);
            count -= walk.repeats;
            continue;
        }
        steps.takeOn(walk);
        beginSeries(walk);
        endSeries(walk);
        --count;
    }
    steps.takeOn(walk);
}
