/*
 * Checks the plain functions that fill and derive settings in AppState, each called directly with
 * no window or host. Pulse bounds come from the series length and intervals, the number of pulses
 * to make is then held within those bounds, and the required list is derived from the etalon
 * flags.
 */
#include <gtest/gtest.h>

#include "state/app_state.h"

// Right after initAppState each requested value equals its current one. The task and series type
// here are not those of a started program, which begins with alphabet recognition.
TEST(AppState, InitDerivesTheRequestedAndCurrentValuesFromTheLoadValues) {
    AppState state;
    initAppState(state);
    EXPECT_EQ(state.dwSeriesLengthRequested, 1200);
    EXPECT_EQ(state.dwSeriesLength, 1200);
    EXPECT_EQ(state.wNoiseLevelRequested, 20);
    EXPECT_EQ(state.wNoiseLevel, 20);
    EXPECT_EQ(state.wLostDataLevelRequested, 25);
    EXPECT_EQ(state.wLostDataLevel, 25);
    EXPECT_EQ(state.wSavedEnergyMakingRequested, 75);
    EXPECT_EQ(state.wSavedEnergyMaking, 75);
    EXPECT_EQ(state.wSavedEnergyProcessingRequested, 75);
    EXPECT_EQ(state.wSavedEnergyProcessing, 75);
    EXPECT_EQ(state.dwEtalonNumber, 1);
    EXPECT_EQ(state.wSeriesType, 8);
    EXPECT_EQ(state.wTaskType, 4);
    EXPECT_EQ(state.dwViewMode, 5);
}

TEST(AppState, PulseBoundsTruncate) {
    struct Case {
        uint32_t length;
        uint16_t tmin, tmax;
        uint16_t min, max;
    };
    for (const Case c : {Case{1200, 40, 181, 6, 30}, Case{600, 40, 181, 3, 15}, Case{200, 40, 181, 1, 5}}) {
        const PulseBounds bounds = computePulseBounds(c.length, 20, c.tmin, c.tmax);
        EXPECT_EQ(bounds.wMin, c.min) << c.length;
        EXPECT_EQ(bounds.wMax, c.max) << c.length;
    }
}

TEST(AppState, PulseBoundsWithAZeroIntervalDoNotDivide) {
    EXPECT_EQ(computePulseBounds(1200, 20, 0, 181).wMax, 0);
    EXPECT_EQ(computePulseBounds(1200, 20, 40, 0).wMin, 0);
}

TEST(AppState, TaskCaseSeparatesTupleDetectionAndRecognition) {
    struct Case {
        uint16_t task, series, expected;
    };
    // Only tasks 1 and 2 on series types 36 and 40 change: task 1 gives 36 and task 2 gives 40 on
    // either type. The other pairs return the task itself.
    for (const Case c : {Case{1, 40, 36}, Case{1, 36, 36}, Case{2, 36, 40}, Case{2, 40, 40}, Case{4, 36, 4},
                         Case{48, 1, 48}, Case{1, 1, 1}, Case{2, 8, 2}, Case{64, 40, 64}}) {
        EXPECT_EQ(computeTaskCase(c.task, c.series), c.expected) << c.task << " on " << c.series;
    }
}

TEST(AppState, ClampTakesTheMiddleOfTheBoundsWhenOutside) {
    AppState state;
    state.wMinPulses = 6;
    state.wMaxPulses = 30;
    // The bounds are inclusive, so 6 and 30 stay. Outside them the result is (6 + 30) / 2 = 18,
    // not the nearer bound.
    for (const auto& [requested, made] : {std::pair{18, 18}, std::pair{6, 6}, std::pair{30, 30}, std::pair{5, 18},
                                          std::pair{31, 18}, std::pair{40, 18}}) {
        state.wPulsesNumber = static_cast<uint16_t>(requested);
        clampPulsesToMake(state);
        EXPECT_EQ(state.wPulsesToMake, made) << requested;
    }
}

TEST(AppState, RequiredListIsRebuiltAscendingWithinItsCapacity) {
    AppState state;
    uint16_t list[3] = {};
    state.lpRequiredList = list;
    state.wRequiredCapacity = 3;
    // Etalon e has its flags at index e - 1. Of the required 2, 5, 9 and 17 the three places take
    // the lowest, and 17 is dropped.
    for (int e : {17, 2, 9, 5}) state.EtalonFlags[e - 1] = kEtalonRequired;
    state.EtalonFlags[11] = kEtalonInAlphabet;  // bit 1 alone does not make an etalon required
    rebuildRequiredList(state);
    EXPECT_EQ(state.wRequiredNumber, 3);
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[1], 5);
    EXPECT_EQ(list[2], 9);

    state.lpRequiredList = nullptr;
    rebuildRequiredList(state);
    EXPECT_EQ(state.wRequiredNumber, 0);
}
