/*
 * Pins what start-up leaves behind: the default field values, the menu checks, the first series,
 * and the behaviour when an allocation fails. Most tests read a StartedShell, whose state and
 * headless host are ready once it is constructed. The allocation test instead walks through init,
 * start and release by hand, because it has to arm a failure between the first two. The exact
 * numbers depend on one another, so a changed default can show up in several tests here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "allocation_failure_loop.h"
#include "detect/chains_header.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "resources/command_ids.h"
#include "shell/window/command_handler.h"
#include "shell_fixture.h"

TEST(StartUp, LeavesTheDefaultState) {
    StartedShell shell;
    const AppState& s = shell.state;
    EXPECT_EQ(s.dwEtalonsReady, 1);
    EXPECT_EQ(s.wSeriesType, 1);
    EXPECT_EQ(s.wTaskType, 48);
    EXPECT_EQ(s.wTaskCase, 48);
    EXPECT_EQ(s.dwViewMode, 11);
    EXPECT_EQ(s.wResultView, 1);
    ASSERT_NE(s.lpRequiredList, nullptr);
    EXPECT_EQ(s.wRequiredNumber, 20);
    // Etalon numbers count from 1 while the arrays count from 0: entry 0 holds etalon 1 and entry
    // 19 holds etalon 20.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(s.lpRequiredList[i], i + 1);
        EXPECT_EQ(s.EtalonFlags[i], kEtalonRequired);
    }
    // Compares pointers, not contents: after start both names share one array, so a write through
    // one is seen through the other.
    EXPECT_EQ(s.lpChoiceList, s.lpRequiredList);
    EXPECT_EQ(s.wChoiceNumber, 20);
    EXPECT_EQ(s.dwSeriesLengthChoice, 3);
    EXPECT_EQ(s.dwSeriesLength, 1200);
    EXPECT_EQ(s.wMinPulses, 6);
    EXPECT_EQ(s.wMaxPulses, 30);
    EXPECT_EQ(s.wPulsesNumber, 18);
    EXPECT_EQ(s.wPulsesToMake, 18);
    EXPECT_EQ(s.wNoiseLevel, 20);
    EXPECT_EQ(s.wLostDataLevel, 0);
    EXPECT_EQ(s.dwLostDataLevelChoice, 1);
    for (int16_t level : {s.wSavedEnergyMakingRequested, s.wSavedEnergyMaking, s.wSavedEnergyProcessingRequested,
                          s.wSavedEnergyProcessing, s.wSavedEnergyMakingInput, s.wSavedEnergyProcessingInput}) {
        EXPECT_EQ(level, 100);
    }
    EXPECT_EQ(s.wEtalonSequenceSize, 30);
    EXPECT_EQ(s.wEtalonSequenceInputSize, 30);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(s.lpEtalonSequence[i], 1);
        EXPECT_EQ(s.lpEtalonSequenceInput[i], 1);
    }
    ASSERT_NE(s.lpChainsHeader, nullptr);
    EXPECT_EQ(s.lpChainsHeader->wMaxSize, 10);
    EXPECT_EQ(s.lpChainsHeader->wMaxPulses, 30);
    EXPECT_EQ(s.wChainsPulsesCapacity, 30);
    EXPECT_TRUE(shell.host.messages.empty());
}

TEST(StartUp, ChecksTheDefaultSeriesTypeAndTask) {
    StartedShell shell;
    std::map<int, bool> expected;
    for (int item : {kMenuSeriesFixedWhole, kMenuSeriesUnfixedWhole, kMenuSeriesFixedCutOff, kMenuSeriesUnfixedCutOff,
                     kMenuSeriesFixedTuples, kMenuSeriesUnfixedTuples, kMenuTaskDetection, kMenuTaskRecognition,
                     kMenuTaskJoint, kMenuTaskSeriesProcessing, kMenuTaskAlphabet}) {
        // The whole map is compared, so unchecked items must be present as false, and an item
        // outside this list fails the test too.
        expected[item] = item == kMenuSeriesFixedWhole || item == kMenuTaskAlphabet;
    }
    EXPECT_EQ(shell.host.menuChecks, expected);
}

TEST(StartUp, MakesTheFirstSeriesWithoutNoise) {
    StartedShell shell;
    const SeriesHeader* series = shell.state.lpSeriesHeader;
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->dwSeriesSize, 1200u);
    EXPECT_EQ(series->wImpulseQuantity, 18);
    // The first series is clean although the state already holds noise level 20 for later ones.
    EXPECT_EQ(series->wNoiseLevel, 0);
    // Exact starts pin the random draws as well as the layout: the first twelve pulses lie 40
    // samples apart, then the gaps become 41, 40, 47, 159, 148 and 157.
    const std::vector<int16_t> starts = {0,   40,  80,  120, 160, 200, 240, 280, 320,
                                         360, 400, 440, 481, 521, 568, 727, 875, 1032};
    EXPECT_EQ(std::vector<int16_t>(series->lpPositions, series->lpPositions + 18), starts);
    for (uint32_t i = 0; i < series->dwSeriesSize; ++i) {
        ASSERT_EQ(series->lpNoisyData[i], series->lpPureData[i]) << i;
    }
    for (int p = 0; p < 18; ++p) {
        EXPECT_EQ(series->lpEtalonNumbers[p], 1);
        EXPECT_EQ(series->lpBegins[p], 0);
        EXPECT_EQ(series->lpEnds[p], 19);
    }
}

TEST(StartUp, EveryAllocationFailureIsReportedAndReleasedWithoutLeak) {
    forEachAllocationFailure(kFewAllocations, [](long n) {
        HeadlessHost host;
        AppState state;
        // Done before the failure is armed, so that n counts from the first allocation of
        // startAppState.
        initAppState(state);
        failNthAllocation(n);
        startAppState(host, state);
        // Must be read before the next line disarms the injection, and disarming must come before
        // the release, which has to run undisturbed.
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        releaseAppState(host, state);
        // Start-up made fewer than n allocations, so nothing failed and there is no message to
        // expect. The release above has already run on this path.
        if (!fired) return;
        EXPECT_FALSE(host.messages.empty()) << "failing allocation " << n;
        // Start-up goes on: the state holds what could be made, and the objects after
        // the failing one are there.
        EXPECT_EQ(state.wTaskCase, 48) << n;
    });
}

TEST(StartUp, EveryStateDrawsFromItsOwnGenerators) {
    StartedShell first;
    StartedShell second;
    // The same command goes to both states. With a shared generator the second would continue
    // where the first stopped, and the two series would differ.
    onCommand(first.host, kMenuProcessingNextData, first.state);
    onCommand(second.host, kMenuProcessingNextData, second.state);
    const SeriesHeader& a = *first.state.lpSeriesHeader;
    const SeriesHeader& b = *second.state.lpSeriesHeader;
    // The sizes must agree first, since std::equal below reads the second array for the length of
    // the first.
    ASSERT_EQ(a.dwSeriesSize, b.dwSeriesSize);
    ASSERT_EQ(a.wImpulseQuantity, b.wImpulseQuantity);
    EXPECT_TRUE(std::equal(a.lpNoisyData, a.lpNoisyData + a.dwSeriesSize, b.lpNoisyData));
    EXPECT_TRUE(std::equal(a.lpPositions, a.lpPositions + a.wImpulseQuantity, b.lpPositions));
}
