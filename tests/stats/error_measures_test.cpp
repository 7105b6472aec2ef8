/*
 * Checks how a processed series is scored: the restoring error, the detection figure, and the
 * storing of their sums for one combination of pulse count and noise level. The fixture skips
 * generation and processing; place() writes the true pulses and find() the found ones straight
 * into the header. getRestoringError rebuilds a signal from the found pulses and compares it with
 * the pure data, while detectionFigure looks at positions only. storeCombination is tested apart,
 * on a small table of its own.
 */
#include "stats/error_measures.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/series_header.h"
#include "platform/headless/headless_host.h"
#include "stats/rest_error_header.h"

namespace {

// A 40-sample series with etalons of 4 samples; pulses and found pulses set by hand.
struct ScoringFixture : ::testing::Test {
    HeadlessHost host;
    int16_t samplesA[4] = {10, 20, 30, 40};
    int16_t samplesB[4] = {-5, 5, -5, 5};
    // Pulses name their etalon by a number starting at 1, so number 1 is samplesA and number 2 is
    // samplesB.
    PulseHeader etalons[2] = {{4, 4, 1, samplesA}, {4, 4, 2, samplesB}};
    SeriesHeader* series = nullptr;

    void SetUp() override {
        series = getExtSeriesHeader(host, 2, 4, 4, 20, 40, nullptr);
        ASSERT_NE(series, nullptr);
        series->wImpulseSize = 4;
        series->lpPulsesList[0] = &etalons[0];
        series->lpPulsesList[1] = &etalons[1];
    }
    void TearDown() override { freeSeriesHeader(host, series); }

    // The position is where sample 0 of the whole etalon would lie, even if the pulse is cut off:
    // place(1, 2, 17, 1, 2) writes 5 and -5 at samples 18 and 19. Samples are assigned, not added,
    // so an overlapping pulse overwrites the earlier one. Call with p rising from 0, as the pulse
    // count becomes p + 1.
    void place(int p, int etalon, int position, int begin, int end) {
        const int16_t* x = etalons[etalon - 1].lpData;
        for (int i = begin; i <= end; ++i) series->lpPureData[position + i] = x[i];
        series->lpEtalonNumbers[p] = int16_t(etalon);
        series->lpPositions[p] = int16_t(position);
        series->lpBegins[p] = int16_t(begin);
        series->lpEnds[p] = int16_t(end);
        series->wImpulseQuantity = uint16_t(p + 1);
    }
    // Records a found pulse without touching any samples; rebuilding them is left to
    // getRestoringError. The count becomes p + 1 here too.
    void find(int p, int etalon, int position, int begin, int end) {
        series->lpFoundEtalons[p] = int16_t(etalon);
        series->lpFoundPositions[p] = int16_t(position);
        series->lpFoundBegins[p] = int16_t(begin);
        series->lpFoundEnds[p] = int16_t(end);
        series->wFoundPulses = uint16_t(p + 1);
    }
    uint32_t pureEnergy() const {
        uint32_t sum = 0;
        for (int k = 0; k < 40; ++k) sum += uint32_t(series->lpPureData[k] * series->lpPureData[k]);
        return sum;
    }
};

TEST_F(ScoringFixture, ExactChainScoresZeroWhateverTheNoise) {
    place(0, 1, 3, 0, 3);
    place(1, 2, 17, 1, 2);
    place(2, 1, 30, 2, 3);
    // The added offsets run from -9 to 19, so an error measured against the noisy data could not
    // come out as 0.
    for (int k = 0; k < 40; ++k) series->lpNoisyData[k] = int16_t(series->lpPureData[k] + 7 * (k % 5) - 9);
    for (int p = 0; p < 3; ++p)
        find(p, series->lpEtalonNumbers[p], series->lpPositions[p], series->lpBegins[p], series->lpEnds[p]);
    EXPECT_EQ(getRestoringError(*series), 0u);
}

TEST_F(ScoringFixture, NothingFoundScoresThePureEnergy) {
    place(0, 1, 3, 0, 3);
    place(1, 2, 17, 0, 3);
    series->wFoundPulses = 0;
    EXPECT_EQ(getRestoringError(*series), pureEnergy());
    EXPECT_EQ(pureEnergy(), 100u + 400 + 900 + 1600 + 4 * 25);
}

// Where found pulses overlap, the later one starts where the earlier one ended and stops
// at its own nominal end: here pulse 2 (found at 5, nominal end 8) covers sample 8 only.
TEST_F(ScoringFixture, OverlappingFoundPulsesFollowTheRebuildRule) {
    // No pulse is placed, so the pure data stays at zero and the error equals the energy of the
    // rebuilt signal, 3025.
    series->wImpulseQuantity = 1;
    find(0, 1, 4, 0, 3);
    find(1, 2, 5, 0, 3);
    // Rebuilt: 10 20 30 40 at 4..7, then etalon 2's sample 0 (-5) at 8.
    const int expected = 100 + 400 + 900 + 1600 + 25;
    EXPECT_EQ(getRestoringError(*series), uint32_t(expected));
}

// A run that left stale found pulses (etalon 0, position -1) rebuilds them as zeros.
TEST_F(ScoringFixture, FoundEtalonNamingNoEtalonRebuildsAsZeros) {
    place(0, 1, 3, 0, 3);
    find(0, 0, -1, 0, 0);
    find(1, 21, 10, 0, 3);
    EXPECT_EQ(getRestoringError(*series), pureEnergy());
}

struct DetectionCase {
    std::vector<int> positions, found;
    uint16_t sought;
    int64_t figure;
};

// With P pulses sought and H the sum of their squared position errors, the figure is (P + 256 * H)
// / (2 * P) in whole numbers. That is 128 times the mean, rounded; with P = 0 it is 0 and nothing
// is divided.
class DetectionFigure : public ScoringFixture, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectionFigure, RoundedMeanSquaredPositionErrorTimes128) {
    const DetectionCase& c = GetParam();
    for (size_t p = 0; p < c.positions.size(); ++p) {
        series->lpPositions[p] = int16_t(c.positions[p]);
        series->lpFoundPositions[p] = int16_t(c.found[p]);
    }
    series->wImpulseQuantity = uint16_t(c.positions.size());
    EXPECT_EQ(detectionFigure(*series, c.sought), c.figure);
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectionFigure,
                         ::testing::Values(DetectionCase{{3, 17}, {3, 17}, 2, 0},
                                           DetectionCase{{3, 17}, {4, 17}, 2, 64},          // (2 + 256) / 4
                                           DetectionCase{{3, 17, 30}, {4, 17, 30}, 2, 43},  // (3 + 256) / 6
                                           DetectionCase{{3, 17}, {3, 10}, 1, 0},  // only the sought pulses count
                                           DetectionCase{{3, 17}, {3, 10}, 0, 0},
                                           // A pulse missed by 32000 samples: 256·H alone is far beyond 32 bits.
                                           DetectionCase{{32000}, {0}, 1, (1 + 256LL * 32000 * 32000) / 2}));

TEST(StoreCombination, RoundsAndTruncatesAsSpecified) {
    HeadlessHost host;
    RestErrorHeader* table = getRestErrHeader(host, 2, 2, 100, nullptr);
    ASSERT_NE(table, nullptr);
    // The restoring sum is divided by the 100 repeats. The detection sum is only divided by 128,
    // dropping the remainder (767 gives 5), and the recognition count is stored unchanged. The
    // indices are noise level first, then pulse count.
    storeCombination({700, 128 * 5 + 127, 3}, 100, 1, 0, *table);
    EXPECT_EQ(table->lpErrors[1][0], 7);
    EXPECT_EQ(table->lpDetectionErrors[1][0], 5);
    EXPECT_EQ(table->lpRecognitionErrors[1][0], 3);
    storeCombination({150, 0, 0}, 100, 0, 1, *table);
    EXPECT_EQ(table->lpErrors[0][1], 2);  // 1.5 rounds up
    storeCombination({149, 0, 0}, 100, 0, 1, *table);
    EXPECT_EQ(table->lpErrors[0][1], 1);
    // The quotient is 1000 times the largest 32-bit value, so it is held at that limit instead of
    // wrapping.
    storeCombination({0, 1000LL * 128 * 0x7FFFFFFF, 0}, 100, 0, 0, *table);
    EXPECT_EQ(table->lpDetectionErrors[0][0], 0x7FFFFFFF);
    EXPECT_EQ(table->lpErrors[1][1], 0);  // untouched neighbours
    freeRestErrHeader(host, table);
}

}  // namespace
