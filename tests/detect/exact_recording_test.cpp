// The exact search on recordings longer than the program's own series: pulses planted past
// 16-bit positions found where they were planted, a long silence left empty with open
// gaps, what the search refuses, the memory it asks for, and memory running out.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "allocation_failure_loop.h"
#include "detect/exact/exact_search.h"

namespace {

// The samples sum to zero, and the peaks of 1800 stand 18 times above the noise deviation of 100
// used below, so a planted pulse is hard to confuse with noise.
const std::vector<int16_t> kShape = {0, 900, 1800, 900, 0, -900, -1800, -900};

// A recording of `length` samples in noise of about 100 with the shape at `starts`.
struct Planted {
    // The recording points into the struct's own series and into kShape. A copy of the struct
    // would therefore still refer to the samples of the one it was copied from.
    std::vector<int16_t> series;
    Recording recording;

    // Adds the shape on top of the noise, so a planted pulse is not an exact copy of it. Nothing
    // checks the starts: each needs start + 8 <= length. The fixed seed repeats the noise with one
    // standard library, but normal_distribution may give other values with another.
    Planted(int64_t length, const std::vector<int64_t>& starts, uint32_t seed = 5) : series(length) {
        std::mt19937 random(seed);
        std::normal_distribution<double> noise(0, 100);
        for (int16_t& s : series) s = static_cast<int16_t>(std::lround(noise(random)));
        for (const int64_t start : starts)
            for (std::size_t i = 0; i < kShape.size(); ++i) series[start + i] += kShape[i];
        recording = {series.data(), length, kShape.data(), 1, 8, 8};
    }
};

GivenTask detection() {
    GivenTask task;
    task.taskCase = 1;
    return task;
}

TEST(ExactRecording, FindsPulsesPlantedPast16BitPositions) {
    std::vector<int64_t> starts;
    // The steps vary from 700 to 1010: from 300 the next start is 300 + 700 + 300 = 1300, then
    // 1300 + 700 + 56 = 2056. They stay within the 600..1100 searched below and under 1200, so no
    // extra pulse fits between two planted ones.
    for (int64_t p = 300; p < 200000; p += 700 + p % 311) starts.push_back(p);
    // Only 500 samples follow the last start, and the first start is 300. Both are less than tmin
    // 600, so no further pulse fits before or after the planted ones and the expected positions
    // are the whole chain.
    Planted planted(starts.back() + 500, starts);
    for (const std::optional<int64_t>& tmax : {std::optional<int64_t>(1100), std::optional<int64_t>()}) {
        ExactResult found;
        ASSERT_FALSE(checkRecording(planted.recording, {600, tmax, {}}));
        ASSERT_TRUE(findExactChains(planted.recording, {600, tmax, {}}, detection(), found));
        EXPECT_EQ(found.chains[0].positions, starts);
        EXPECT_EQ(found.seeking, static_cast<int64_t>(starts.size()));
        const std::vector<int64_t>& scores = found.chains[0].scores;
        // The initial value is int64_t because accumulate sums in the type of that value; a plain
        // 0 would add the scores up in int.
        EXPECT_EQ(found.chains[0].distance, -std::accumulate(scores.begin(), scores.end(), int64_t{0}));
    }
}

TEST(ExactRecording, OpenGapsPlaceNoPulseInALongSilence) {
    // Pulses in the first and the last 20000 samples, 60000 of silence (a little noise)
    // between: a tmax would force pulses into it, open gaps leave it empty.
    std::vector<int64_t> starts;
    for (int64_t p = 100; p < 20000; p += 900) starts.push_back(p);
    for (int64_t p = 80100; p < 100000; p += 900) starts.push_back(p);
    Planted planted(100000, starts);
    // The same samples are searched twice. The planted starts run to 19900 and resume at 80100.
    // Crossing those 60200 samples in steps of at most 1200 takes at least 51 steps, hence at
    // least 50 pulses between, well above the 40 asked for.
    ExactResult open, bounded;
    ASSERT_TRUE(findExactChains(planted.recording, {600, {}, {}}, detection(), open));
    EXPECT_EQ(open.chains[0].positions, starts);
    // With open gaps a pulse that gains nothing can simply be left out, so each one kept must have
    // a positive score.
    for (const int64_t score : open.chains[0].scores) EXPECT_GT(score, 0);
    ASSERT_TRUE(findExactChains(planted.recording, {600, 1200, {}}, detection(), bounded));
    const auto& forced = bounded.chains[0].positions;
    EXPECT_GT(std::count_if(forced.begin(), forced.end(), [](int64_t p) { return p > 20000 && p < 80000; }), 40);
}

TEST(ExactRecording, OpenGapsOnSilenceFindNoChain) {
    std::vector<int16_t> silence(5000, 0);
    const Recording recording{silence.data(), 5000, kShape.data(), 1, 8, 8};
    GivenTask recognition = detection();
    recognition.taskCase = 2;
    ExactResult found;
    ASSERT_TRUE(findExactChains(recording, {10, {}, {}}, recognition, found));
    EXPECT_TRUE(found.chains[0].positions.empty());
    EXPECT_EQ(found.chains[0].distance, 0);
    EXPECT_EQ(found.result, 0);  // nothing recognised in an empty chain
}

// Each text is compared as a prefix, through rfind at position 0, so a message may say more after
// it. The pulse limits follow from the sizes: with 1000 samples, 8 per etalon and tmin 10, the
// most is (1000 - 8) / 10 + 1 = 100. Without a tmax the least falls from 10 to 1.
TEST(ExactRecording, RefusesWhatItCannotTake) {
    std::vector<int16_t> series(1000, 0);
    const Recording recording{series.data(), 1000, kShape.data(), 1, 8, 8};
    const Recording shortOne{series.data(), 20, kShape.data(), 1, 8, 8};
    const struct {
        Recording recording;
        ChainGeometry geometry;
        GivenValue value;
        const char* text;
    } cases[] = {
        {{series.data(), 0, kShape.data(), 1, 8, 8}, {10, 100, {}}, GivenValue::Series, "the series is empty"},
        {{series.data(), int64_t{1} << 31, kShape.data(), 1, 8, 8},
         {10, 100, {}},
         GivenValue::Series,
         "2147483648 samples; a series holds at most 2147483647"},
        {recording, {0, 100, {}}, GivenValue::Tmin, "0 is out of range 1..2147483647"},
        {recording, {50, 40, {}}, GivenValue::Tmax, "40 is below tmin 50"},
        {recording, {5, 7, {}}, GivenValue::Tmax, "7 is below the etalon length 8"},
        {shortOne, {9, 9, {}}, GivenValue::Series, "20 samples hold no chain of pulses starting 9..9 samples apart"},
        {recording, {10, 100, 5}, GivenValue::Pulses, "5 is outside 10..100, the numbers of pulses 1000 samples hold"},
        {recording, {10, {}, 101}, GivenValue::Pulses, "101 is outside 1..100"},
    };
    // One recording claims 2147483648 samples while its vector holds 1000, so checkRecording has
    // to refuse on the length before it reads any sample.
    for (const auto& c : cases) {
        const GivenProblem problem = checkRecording(c.recording, c.geometry);
        EXPECT_EQ(problem.value, c.value) << c.text;
        EXPECT_EQ(problem.text.rfind(c.text, 0), 0u) << problem.text;
    }
    // The shared recording is accepted with valid values, which shows that the refusals above come
    // from the value changed in each case.
    EXPECT_FALSE(checkRecording(recording, {10, {}, {}}));
}

TEST(ExactRecording, AnUnknownNumberOfWholePulsesOf20EtalonsNeedsAtMost32BytesASample) {
    const int64_t length = 10000000;
    std::vector<int16_t> etalons(20 * 40, 1);
    // The series pointer is null because the estimate works from the sizes alone. For 10 million
    // samples the limit below is 320 million bytes, while a known number of 9000 pulses must come
    // out above 1000 million.
    const Recording recording{nullptr, length, etalons.data(), 20, 40, 40};
    for (const std::optional<int64_t>& tmax : {std::optional<int64_t>(2000), std::optional<int64_t>()})
        EXPECT_LE(exactSearchBytes(recording, {200, tmax, {}}, detection()), 32 * uint64_t(length));
    // A known number keeps every layer's window: far more, for the front ends to refuse.
    EXPECT_GT(exactSearchBytes(recording, {200, 2000, 9000}, detection()), 100 * uint64_t(length));
}

TEST(ExactRecording, RunningOutOfMemoryIsReportedAndLeavesNothing) {
    Planted planted(3000, {100, 900, 1700, 2500});
    for (const std::optional<int64_t>& pulses : {std::optional<int64_t>(), std::optional<int64_t>(4)}) {
        ExactResult expected;
        ASSERT_TRUE(findExactChains(planted.recording, {600, 1000, pulses}, detection(), expected));
        auto attempt = [&](long n) {
            ExactResult found;
            // Armed directly before the search and disarmed directly after it, so that the checks
            // which follow do not meet the failure. An attempt may still succeed, and then its
            // positions must equal those found without a failure.
            failNthAllocation(n);
            const bool done = findExactChains(planted.recording, {600, 1000, pulses}, detection(), found);
            failNthAllocation(0);
            if (done) {
                EXPECT_EQ(found.chains[0].positions, expected.chains[0].positions);
            }
        };
        allocation_failure_loop::run(kFewAllocations, 1, attempt);
    }
}

}  // namespace
