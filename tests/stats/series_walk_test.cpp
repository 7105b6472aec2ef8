#include "stats/series_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/task_codes.h"
#include "platform/message_recorder.h"
#include "stats/rest_error_header.h"

namespace {

// Everything of a walk the series it stands at is made from.
struct WalkState {
    long index;
    uint16_t j, k, l, subset, subsetSize;
    std::vector<uint16_t> seeds;
    std::vector<uint16_t> sequence;
    std::vector<int16_t> placed;
    bool operator==(const WalkState&) const = default;
};

// A walk over 2..4 pulses, 3 noise levels and R repeats (4 unless given), with the subset
// and placement of the case, and the selected subsets (3,5), (7,1,9,2), (4) for tuple
// recognition.
struct Walk {
    MessageRecorder host;
    RestErrorHeader* table = nullptr;
    uint16_t required[6] = {2, 4, 6, 8, 10, 12};
    std::vector<uint16_t> sequence = std::vector<uint16_t>(6, 1);
    std::vector<uint16_t> counters = std::vector<uint16_t>(6, 1);
    std::vector<int16_t> subset = std::vector<int16_t>(6, 0);
    const int32_t a[2] = {3, 5}, b[4] = {7, 1, 9, 2}, c[1] = {4};
    const int32_t sizes[3] = {2, 4, 1};
    const int32_t* rows[3] = {a, b, c};
    SeriesWalk walk;

    // Pulse counts 2, 3, 4 from `first` on by `step` (65535 makes them fall: 4, 3, 2).
    Walk(uint16_t task, uint16_t mode, uint16_t position, uint16_t size, uint16_t first, uint16_t step,
         uint16_t repeats = 4) {
        table = getRestErrHeader(host, 3, 3, repeats, nullptr);
        EXPECT_EQ(initRestErrHeader(host, 3, first, step, 3, 0, 20, repeats, table), 1);
        walk.table = table;
        walk.repeats = repeats;
        walk.etalonsNumber = 20;
        walk.seriesLength = 300;
        walk.maxPulses = 4;
        walk.subsetSizes = sizes;
        walk.subsetRows = rows;
        walk.variation = {task, 6, required, 3, sequence.data(), counters.data()};
        for (uint16_t i = 0; i < size; ++i) subset[i] = int16_t(3 + 2 * i);
        walk.subset.lpSubset = subset.data();
        walk.subset.wReservedQuantity = 6;
        walk.subset.wSubsetSize = size;
        walk.subset.wSubsetMode = mode;
        walk.subset.wSubsetPosition = position;
        walk.seeds.wSubsetOffsetSeed = 1234;
        walk.seeds.wSubsetGapSeed = 4321;
        walk.noise = 10597;
    }
    ~Walk() { freeRestErrHeader(host, table); }

    // The state the next series starts from.
    WalkState next() {
        beginSeries(walk);
        const SignalSeeds& s = walk.seeds;
        return {walk.index,
                walk.j,
                walk.k,
                walk.l,
                walk.variation.subset,
                walk.subset.wSubsetSize,
                {s.wShapeSeed, s.wCountSeed, s.wPositionSeed, s.wBeginSeed, s.wEndSeed, s.wSubsetOffsetSeed,
                 s.wSubsetGapSeed, walk.noise},
                sequence,
                subset};
    }
};

// Skipping n series lands where making them one by one does, for every n of the order,
// whatever the task, the subset placement and the order of the pulse counts (including
// what is replayed series by series).
TEST(SeriesWalk, SkippingLandsWhereTheSeriesOneByOneDo) {
    for (const uint16_t task : {kTaskDetection, kTaskRecognition, kTaskJoint, kTaskCaseTupleDetection,
                                kTaskCaseTupleRecognition, kTaskSeriesProcessing})
        for (uint16_t mode = 0; mode <= 5; ++mode)
            for (const auto& [position, size] : {std::pair{1, 2}, {0, 1}, {2, 3}, {4, 2}, {1, 0}})
                for (const auto& [first, step] : {std::pair{2, 1}, {4, 65535}}) {
                    SCOPED_TRACE(testing::Message() << "task " << task << ", mode " << mode << ", position " << position
                                                    << ", subset size " << size << ", pulses from " << first);
                    Walk stepped(task, mode, uint16_t(position), uint16_t(size), uint16_t(first), uint16_t(step));
                    const long total = seriesInOrder(stepped.walk);
                    ASSERT_EQ(total, 36);
                    for (long n = 0; n < total; ++n) {
                        Walk skipped(task, mode, uint16_t(position), uint16_t(size), uint16_t(first), uint16_t(step));
                        skipSeries(skipped.walk, n);
                        const WalkState expected = stepped.next();
                        ASSERT_EQ(skipped.next(), expected) << n << " series skipped";
                        endSeries(stepped.walk);
                    }
                }
}

// Long skips pass the multiple random placements and the subsets of tuple recognition
// by the orbits of the gap generator and the subset steps alone; they land where the
// series one by one do, at the start of every combination and within one.
TEST(SeriesWalk, LongSkipsLandWhereTheSeriesOneByOneDo) {
    constexpr uint16_t kRepeats = 36000;  // a shape is placed more often than the generator has states
    const struct {
        uint16_t task, mode, position, size;
    } cases[] = {
        {kTaskSeriesProcessing, 3, 1, 2},     {kTaskCaseTupleDetection, 3, 2, 1},
        {kTaskCaseTupleRecognition, 3, 1, 0}, {kTaskCaseTupleRecognition, 1, 2, 0},
        {kTaskCaseTupleRecognition, 5, 1, 0}, {kTaskJoint, 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "task " << c.task << ", mode " << c.mode);
        Walk stepped(c.task, c.mode, c.position, c.size, 2, 1, kRepeats);
        const long total = seriesInOrder(stepped.walk);
        std::vector<long> targets;
        for (long combination = 0; combination < 9; ++combination)
            targets.insert(targets.end(), {combination * kRepeats, combination * kRepeats + 12345});
        targets.push_back(total - 1);
        long at = 0;
        for (const long n : targets) {
            for (; at < n; ++at) {
                beginSeries(stepped.walk);
                endSeries(stepped.walk);
            }
            Walk skipped(c.task, c.mode, c.position, c.size, 2, 1, kRepeats);
            skipSeries(skipped.walk, n);
            ASSERT_EQ(skipped.next(), stepped.next()) << n << " series skipped";
            endSeries(stepped.walk);
            ++at;
        }
    }
}

}  // namespace
