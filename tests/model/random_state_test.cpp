#include <gtest/gtest.h>

#include <cstdlib>

#include "model/random_state.h"

TEST(RandomState, StepsFromAKnownState) {
    RandomState state = 123;
    EXPECT_EQ(getRandom15(state), 16948);
    EXPECT_EQ(getRandom15(state), 6929);
    EXPECT_EQ(getRandom15(state), 14498);
    EXPECT_EQ(getRandom15(state), 695);
    EXPECT_EQ(state, 695);
}

TEST(RandomState, FullPeriodFromAnySixteenBitStart) {
    RandomState state = 0xFFFF;
    const uint16_t first = getRandom15(state);
    int period = 1;
    while (getRandom15(state) != first) ++period;
    EXPECT_EQ(period, 32768);
}

TEST(RandomState, NoiseSampleFromAKnownState) {
    RandomState state = 123;
    EXPECT_EQ(getNoiseSample(state, 0, 64), -55);
    EXPECT_EQ(state, 24047);
    EXPECT_EQ(getNoiseSample(state, 0, 64), 66);
}

TEST(RandomState, LevelZeroGivesTheOffsetAndStillAdvancesTwelveSteps) {
    RandomState state = 123;
    RandomState stepped = 123;
    for (int k = 0; k < 12; ++k) getRandom15(stepped);
    EXPECT_EQ(getNoiseSample(state, 17, 0), 17);
    EXPECT_EQ(state, stepped);
}

TEST(RandomState, SamplesStayWithinSixLevelsOfTheOffset) {
    // Levels above 10922 would overflow a 32-bit product; they must still stay in range.
    for (int16_t level : {int16_t{1}, int16_t{20}, int16_t{64}, int16_t{10922}, int16_t{20000}, int16_t{32767}}) {
        RandomState state = 10597;
        for (int k = 0; k < 5000; ++k) {
            const int32_t value = getNoiseSample(state, -100, level);
            ASSERT_GE(value, -100 - 6 * level) << level;
            ASSERT_LE(value, -100 + 6 * level) << level;
        }
    }
}

TEST(RandomState, LargeLevelsScaleLikeSmallOnes) {
    // The same draws at level 2L give twice the deviation of level L, up to the rounding
    // of the shift, also where the 32-bit product would have overflowed.
    RandomState small = 777;
    RandomState large = 777;
    for (int k = 0; k < 1000; ++k) {
        const int32_t a = getNoiseSample(small, 0, 16000);
        const int32_t b = getNoiseSample(large, 0, 32000);
        ASSERT_LE(std::abs(b - 2 * a), 1);
    }
}

TEST(RandomState, EqualStartsGiveEqualSequences) {
    RandomState offsetSeed = 11357;
    RandomState gapSeed = 11357;
    for (int k = 0; k < 100; ++k) ASSERT_EQ(getRandom15(offsetSeed), getRandom15(gapSeed));
}
