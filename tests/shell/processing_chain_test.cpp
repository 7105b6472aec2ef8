/*
 * Runs the steps from a drawn etalon sequence to a processed result on a started shell, by direct
 * calls and through onCommand. In order, newEtalonSequence draws from the choice list,
 * commitSeriesParameters turns requests into settings, makeSeries builds the pulses, addNoise
 * disturbs them, and processSeries describes chains and shows the result. processNextData runs the
 * whole way, and an outcome without a value means that it stopped before processing. The steps
 * share everything through AppState, so the tests set requests there and read the series and chain
 * headers back from it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "allocation_failure_loop.h"
#include "detect/chains_header.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "resources/command_ids.h"
#include "shell/commands/panel_commands.h"
#include "shell/commands/processing_chain.h"
#include "shell/window/command_handler.h"
#include "shell_fixture.h"
#include "state/selection_panels.h"

namespace {
// Returns a copy, so a later draw into the same array does not change what a test has kept for
// comparison.
std::vector<uint16_t> sequenceStart(const AppState& state, int n) {
    return std::vector<uint16_t>(state.lpEtalonSequence, state.lpEtalonSequence + n);
}
}  // namespace

TEST(ProcessingChain, NextDataDrawsTheSequenceFromTheRequiredList) {
    StartedShell shell;
    shell.state.wTaskType = kTaskJoint;
    const ChainOutcome outcome = processNextData(shell.host, shell.state);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, ProcessingStatus::Ran);
    // (41 >> 3) % 20 = 5, (18467 >> 3) % 20 = 8, (6334 >> 3) % 20 = 11, (26500 >> 3) % 20 = 12.
    EXPECT_EQ(sequenceStart(shell.state, 4), (std::vector<uint16_t>{6, 9, 12, 13}));
    const SeriesHeader* series = shell.state.lpSeriesHeader;
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->lpEtalonNumbers[0], 6);
    EXPECT_EQ(series->wNoiseLevel, 20);
    EXPECT_EQ(shell.state.dwViewMode, kViewResult);
    EXPECT_EQ(shell.state.lpChainsHeader->wDescribed, 2);
    EXPECT_EQ(shell.state.lpChainsHeader->wTaskType, 4);
    EXPECT_TRUE(shell.host.messages.empty());
}

TEST(ProcessingChain, DetectionMakesEveryPulseTheFirstDrawnEtalon) {
    StartedShell shell;
    onCommand(shell.host, kMenuRepeatDetection, shell.state);
    EXPECT_EQ(shell.state.wTaskCase, 1);
    const SeriesHeader* series = shell.state.lpSeriesHeader;
    ASSERT_NE(series, nullptr);
    // Detection looks for one etalon, so the whole series repeats a single draw: 6, the same first
    // draw as in the joint task.
    for (int p = 0; p < series->wImpulseQuantity; ++p) EXPECT_EQ(series->lpEtalonNumbers[p], 6) << p;
    EXPECT_EQ(shell.state.dwViewMode, kViewResult);
}

TEST(ProcessingChain, AlphabetRecognitionDrawsFromTheCurrentAlphabet) {
    StartedShell shell;
    AppState& s = shell.state;
    ASSERT_EQ(prepareSelectionPanel(shell.host, s.alphabetPanel, s), 1);
    for (const std::vector<int32_t>& alphabet : {std::vector<int32_t>{3, 4}, std::vector<int32_t>{7, 8, 9}}) {
        for (int32_t etalon : alphabet) ASSERT_TRUE(addEtalonToSelection(shell.host, etalon, s.alphabetPanel, s));
        acceptSelection(s.alphabetPanel);
    }
    // Rows count from 1, so this makes {3, 4}, the first alphabet accepted, the current one; its
    // two etalons are the wChoiceNumber checked below.
    s.alphabetPanel.currentRow = 1;
    ASSERT_EQ(storeAlphabets(shell.host, s), 1);
    newEtalonSequence(shell.host, s);
    EXPECT_EQ(s.wChoiceNumber, 2);
    for (int i = 0; i < s.wMaxPulses; ++i) {
        EXPECT_TRUE(s.lpEtalonSequence[i] == 3 || s.lpEtalonSequence[i] == 4) << i;
    }
}

TEST(ProcessingChain, AlphabetRecognitionWithoutAlphabetDrawsFromTheRequiredList) {
    StartedShell shell;
    newEtalonSequence(shell.host, shell.state);
    // Compares pointers: the choice list is the required list itself, not a copy of it.
    EXPECT_EQ(shell.state.lpChoiceList, shell.state.lpRequiredList);
    EXPECT_EQ(shell.state.wChoiceNumber, 20);
}

TEST(ProcessingChain, AnEmptyChoiceListIsReportedInsteadOfDividingByZero) {
    StartedShell shell;
    shell.state.wTaskType = kTaskRecognition;
    for (uint16_t& flags : shell.state.EtalonFlags) flags = 0;
    // Clearing the flags does not touch the list built from them; it must be rebuilt before it is
    // empty.
    rebuildRequiredList(shell.state);
    // Kept to show that the refused draw wrote nothing into the sequence.
    const std::vector<uint16_t> before = sequenceStart(shell.state, 30);
    EXPECT_FALSE(processNextData(shell.host, shell.state).has_value());  // stopped before processing
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_EQ(shell.host.messages[0].text, "Нет эталонов для выбора!");
    EXPECT_EQ(sequenceStart(shell.state, 30), before);
    EXPECT_EQ(shell.state.dwViewMode, kViewAlphabetPanel);
}

TEST(ProcessingChain, TupleDetectionWithoutSubsetShowsTheSubsetPanelAndProcessesNothing) {
    StartedShell shell;
    onCommand(shell.host, kMenuSeriesFixedTuples, shell.state);
    onCommand(shell.host, kMenuTaskDetection, shell.state);
    // Read after the two set-up commands, so the comparison below covers Processing Same Data
    // alone.
    const uint16_t noiseBefore = shell.state.lpSeriesHeader->wNoiseLevel;
    onCommand(shell.host, kMenuProcessingSameData, shell.state);
    EXPECT_EQ(shell.state.dwViewMode, kViewSubsetPanel);
    EXPECT_EQ(shell.state.lpChainsHeader->wDescribed, 0);
    EXPECT_EQ(shell.state.lpSeriesHeader->wNoiseLevel, noiseBefore);
    EXPECT_TRUE(shell.host.messages.empty());
}

// Each step does its own part and goes on to no other: the settings committed make no
// series, a series made carries no noise and is not processed until asked.
TEST(ProcessingChain, EachStepRunsAloneAndGoesOnToNoOther) {
    StartedShell shell;
    AppState& s = shell.state;
    s.wTaskType = kTaskJoint;
    s.dwSeriesLengthRequested = 600;
    ASSERT_TRUE(newEtalonSequence(shell.host, s));
    commitSeriesParameters(shell.host, s);
    // The committed length is already 600 while the header still describes the old series of 1200
    // samples; only makeSeries brings the two together.
    EXPECT_EQ(s.dwSeriesLength, 600);
    EXPECT_EQ(s.lpSeriesHeader->dwSeriesSize, 1200u);
    ASSERT_TRUE(makeSeries(shell.host, s));
    EXPECT_EQ(s.lpSeriesHeader->dwSeriesSize, 600u);
    EXPECT_EQ(s.lpSeriesHeader->wNoiseLevel, 0);
    EXPECT_EQ(s.lpChainsHeader->wDescribed, 0);
    addNoise(shell.host, s);
    EXPECT_EQ(s.lpSeriesHeader->wNoiseLevel, 20);
    EXPECT_EQ(s.lpChainsHeader->wDescribed, 0);
    // Noise alone must not bring up the result view, since nothing has been processed yet.
    EXPECT_NE(s.dwViewMode, kViewResult);
    const ChainOutcome outcome = processSeries(shell.host, s);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, ProcessingStatus::Ran);
    EXPECT_EQ(s.lpChainsHeader->wDescribed, 2);
    EXPECT_EQ(s.dwViewMode, kViewResult);
    EXPECT_TRUE(shell.host.messages.empty());
}

// Length 20 holds one pulse at most and the least number 0 is raised to 1 first, so a
// request of 2 is clamped to 1, not to the middle of 0..1 (a series of no pulses).
TEST(ProcessingChain, TheClampUsesTheLeastNumberRaisedToOne) {
    StartedShell shell;
    AppState& s = shell.state;
    s.wTaskType = kTaskJoint;
    s.dwSeriesLengthRequested = 20;
    s.wPulsesNumber = 2;
    const ChainOutcome outcome = processNextData(shell.host, s);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, ProcessingStatus::Ran);
    EXPECT_EQ(s.wMinPulses, 1);
    // The most is (20 - 20) / 40 + 1 = 1 and the least is 1 as well, so one pulse, which fills all
    // 20 samples, is the only choice.
    EXPECT_EQ(s.wPulsesToMake, 1);
    ASSERT_NE(s.lpSeriesHeader, nullptr);
    EXPECT_EQ(s.lpSeriesHeader->dwSeriesSize, 20u);
    EXPECT_EQ(s.lpSeriesHeader->wImpulseQuantity, 1);
    EXPECT_TRUE(shell.host.messages.empty());
}

// A make that is refused stops the chain with its messages; neither the chain nor a
// later Processing Same Data processes the earlier series still in the header.
TEST(ProcessingChain, ASeriesThatCouldNotBeMadeIsNeverProcessed) {
    StartedShell shell;
    AppState& s = shell.state;
    s.wTaskType = kTaskJoint;
    // Puts a good series into the header first; without it there would be no earlier series that
    // could be processed by mistake.
    ASSERT_EQ(processNextData(shell.host, s).value().status, ProcessingStatus::Ran);
    shell.host.messages.clear();
    // No count of pulses fits: 25 samples need 2 pulses 20 apart but hold 1.
    s.dwSeriesLengthRequested = 25;
    // The most is (25 - 20) / 20 + 1 = 1 pulse, but the least is (5 + 19) / 20 + 1 = 2, so the
    // range is empty.
    s.wTmin = s.wTmax = 20;
    // A view that no step here asks for, so any processing would show by replacing it.
    s.dwViewMode = kViewEtalonSet;
    EXPECT_FALSE(processNextData(shell.host, s).has_value());
    ASSERT_FALSE(shell.host.messages.empty());
    EXPECT_EQ(shell.host.messages.back().text, "Не могу создать ряд!");
    EXPECT_EQ(s.dwViewMode, kViewEtalonSet) << "processing would show its result";
    // The failed make has already reported itself; the command that follows must be refused
    // without adding a message.
    const std::size_t messages = shell.host.messages.size();
    onCommand(shell.host, kMenuProcessingSameData, s);
    EXPECT_EQ(s.dwViewMode, kViewEtalonSet);
    EXPECT_EQ(shell.host.messages.size(), messages);
}

TEST(ProcessingChain, TypeMoreDetailsRepaintsWithoutErasingAndClearsTheChangedPanels) {
    StartedShell shell;
    shell.state.layout.workAreaRect = {0, 20, 500, 400};
    shell.state.layout.noiseLevelPanelRect = {600, 100, 700, 150};
    shell.state.layout.upperButtonsRect = {600, 10, 744, 90};
    shell.state.dwNoisePanelChanged = 1;
    shell.state.dwButtonBandChanged = 1;
    onCommand(shell.host, kMenuTypeMoreDetails, shell.state);
    ASSERT_EQ(shell.host.invalidations.size(), 3u);
    // The whole window is invalidated, not just workAreaRect. The panel rectangles include their
    // last pixel while an invalidated one does not, so right and bottom grow by one: 700, 150
    // becomes 701, 151.
    EXPECT_EQ(shell.host.invalidations[0].rect, (Rect{0, 0, 1000, 700}));
    EXPECT_FALSE(shell.host.invalidations[0].erase);
    EXPECT_EQ(shell.host.invalidations[1].rect, (Rect{600, 100, 701, 151}));
    EXPECT_EQ(shell.host.invalidations[2].rect, (Rect{600, 10, 745, 91}));
    EXPECT_EQ(shell.state.dwNoisePanelChanged, 0);
    EXPECT_EQ(shell.state.dwButtonBandChanged, 0);
}

TEST(ProcessingChain, CaseCommandsSetTheSeriesTypeAndGoOnWithANewSequence) {
    StartedShell shell;
    shell.state.wTaskType = kTaskJoint;
    onCommand(shell.host, kMenuUnfixedCase, shell.state);
    EXPECT_EQ(shell.state.wSeriesType, 4);
    const SeriesHeader* series = shell.state.lpSeriesHeader;
    ASSERT_NE(series, nullptr);
    // The number of pulses for this type is not fixed in the test, only that the state and the
    // series made agree on it.
    EXPECT_EQ(shell.state.wPulsesToMake, series->wImpulseQuantity);
    onCommand(shell.host, kMenuFixedCase, shell.state);
    EXPECT_EQ(shell.state.wSeriesType, 1);
    EXPECT_EQ(shell.state.lpSeriesHeader->wImpulseQuantity, 18);
}

TEST(ProcessingChain, EveryAllocationFailureIsReportedAndLeavesNoLeak) {
    forEachAllocationFailure(kFewAllocations, [](long n) {
        // Built before the failure is armed, so n counts the allocations of the chain and not
        // those of the start.
        StartedShell shell;
        shell.state.wTaskType = kTaskJoint;
        // The next series must grow the header, so the chain allocates.
        shell.state.dwSeriesLengthRequested = 1500;
        failNthAllocation(n);
        processNextData(shell.host, shell.state);
        // Asked before the next line disarms the injection. When n is beyond the last allocation
        // the failure stays pending, and then no message is demanded.
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        if (fired) {
            EXPECT_FALSE(shell.host.messages.empty()) << "failing allocation " << n;
        }
    });
}

TEST(ProcessingChain, AMissingOrShortChainListIsMadeForTheNewMaximum) {
    StartedShell shell;
    AppState& s = shell.state;
    s.wTaskType = kTaskJoint;
    freeChainsHeader(shell.host, s.lpChainsHeader);
    // The freed pointer must not stay in the state; null is what tells the chain to make a new
    // list.
    s.lpChainsHeader = nullptr;
    processNextData(shell.host, s);
    ASSERT_NE(s.lpChainsHeader, nullptr);
    // 1180 / 40 + 1 = 30 pulses at most for Tmin 40. With Tmin 20 below it becomes 1180 / 20 + 1 =
    // 60, more than this list holds, so a larger one is needed.
    EXPECT_EQ(s.lpChainsHeader->wMaxPulses, 30);
    EXPECT_EQ(s.lpChainsHeader->wDescribed, 2);

    s.wTmin = 20;  // a simulation set-up may leave a larger maximum behind
    processNextData(shell.host, s);
    EXPECT_EQ(s.wMaxPulses, 60);
    EXPECT_EQ(s.lpChainsHeader->wMaxPulses, 60);
    EXPECT_EQ(s.wChainsPulsesCapacity, 60);
    EXPECT_GE(s.lpChainsHeader->wPretenders, 1);
    EXPECT_TRUE(shell.host.messages.empty());
}

// Subsets {1 2} and {3 4 5} stored under a tuple series type, the first current. Placement
// mode 4 (complete) fills a whole sequence with the current subset.
void storeTwoSubsets(StartedShell& shell) {
    AppState& s = shell.state;
    onCommand(shell.host, kMenuSeriesFixedTuples, s);
    ASSERT_EQ(prepareSelectionPanel(shell.host, s.subsetPanel, s), 1);
    for (const std::vector<int32_t>& subset : {std::vector<int32_t>{1, 2}, std::vector<int32_t>{3, 4, 5}}) {
        // The panel keeps the etalons after acceptance, so without this the second subset would
        // start with 1 and 2 in it.
        clearSelection(shell.host, s.subsetPanel, s);
        for (int32_t etalon : subset) ASSERT_TRUE(addEtalonToSelection(shell.host, etalon, s.subsetPanel, s));
        acceptSelection(s.subsetPanel);
    }
    // Set after both are accepted, so that {1 2} is current when they are stored and wSubsetSize
    // becomes 2.
    s.subsetPanel.currentRow = 1;
    s.wSubsetEmployment = 4;
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(storeAllSubsets(shell.host, s), 1);
    ASSERT_EQ(s.lpSeriesHeader->wSubsetSize, 2);
}

TEST(ProcessingChain, StoredSubsetsDoNotShapeASeriesOfAnotherType) {
    StartedShell shell;
    storeTwoSubsets(shell);
    AppState& s = shell.state;
    onCommand(shell.host, kMenuSeriesFixedWhole, s);
    // Comes after the menu command, so that the command cannot replace this type with its own.
    s.wSeriesType = kSeriesFixedUserSequence;  // as Create series leaves it
    for (uint16_t i = 0; i < s.wEtalonSequenceSize; ++i) s.lpEtalonSequence[i] = uint16_t(i % 20 + 1);
    ASSERT_TRUE(makeSeries(shell.host, s));
    const SeriesHeader& series = *s.lpSeriesHeader;
    // Pulse 2 tells the cases apart: the sequence gives etalon 3, while the stored subset {1 2}
    // would give 1 again.
    for (int p = 0; p < series.wImpulseQuantity; ++p) EXPECT_EQ(series.lpEtalonNumbers[p], p % 20 + 1) << p;
    // The subsets stay stored for the tuple types.
    EXPECT_EQ(series.wSubsetSize, 2);
    EXPECT_EQ(series.wSubsets, 2);
}

TEST(ProcessingChain, TupleDetectionSearchesTheSubsetTheSeriesWasBuiltFrom) {
    StartedShell shell;
    storeTwoSubsets(shell);
    AppState& s = shell.state;
    onCommand(shell.host, kMenuTaskDetection, s);
    ASSERT_EQ(s.wTaskCase, kTaskCaseTupleDetection);
    // Without noise the pulses found depend on the subset searched and not on chance.
    s.wNoiseLevelRequested = 0;
    ASSERT_TRUE(makeAndProcessSeries(shell.host, s).has_value());
    const SeriesHeader& series = *s.lpSeriesHeader;
    for (int p = 0; p < series.wImpulseQuantity; ++p) ASSERT_EQ(series.lpEtalonNumbers[p], p % 2 + 1) << p;
    // The panel's assembly now reads {3 4 5}; the series was built from {1 2}.
    ASSERT_EQ(s.subsetPanel.length, 3);
    // Needed because the loop below would pass without checking anything if no pulse were found.
    ASSERT_GT(series.wFoundPulses, 0);
    for (int p = 0; p < series.wFoundPulses; ++p) {
        const int etalon = series.lpFoundEtalons[p];
        // A 3, 4 or 5 here would mean that the search used the panel's etalons and not those the
        // series was built from.
        EXPECT_TRUE(etalon == 1 || etalon == 2) << "found pulse " << p << " is etalon " << etalon;
    }
}
