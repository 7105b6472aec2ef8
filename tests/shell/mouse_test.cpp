/*
 * Drives the main window with simulated clicks and checks the application state, the repaint
 * requests and the messages that follow. A test opens its own OpenWindow, chooses a task by menu
 * command, shows a view and clicks a rectangle taken from state.layout. Those rectangles are
 * filled by a repaint, so a view has to be shown before its buttons can be clicked. Checks on
 * host.invalidations concern the latest click, not the setup before it.
 */
#include <gtest/gtest.h>

#include "detect/chains_header.h"
#include "model/series_header.h"
#include "resources/command_ids.h"
#include "shell/commands/panel_commands.h"
#include "state/selection_panels.h"
#include "window_fixture.h"

namespace {

// Counts from the flags themselves, so a test can compare the result with wRequiredNumber, which
// is kept separately.
int requiredCount(const AppState& state) {
    int count = 0;
    for (uint16_t flags : state.EtalonFlags) count += (flags & kEtalonRequired) != 0;
    return count;
}

// Requires etalons 1 to count and overwrites the whole flag words, so other bits are lost too. The
// rebuild afterwards brings the required list in step with the flags; without it the list would
// still describe the earlier choice.
void requireOnly(AppState& state, int count) {
    for (int k = 0; k < kEtalonSetSize; ++k) state.EtalonFlags[k] = k < count ? kEtalonRequired : 0;
    rebuildRequiredList(state);
}

bool processed(const AppState& state) {
    return state.lpChainsHeader->wDescribed > 1;
}

// A series type and task chosen from the menu, and the view where that task picks its
// etalons.
struct TaskView {
    int seriesCommand;
    int taskCommand;
    int32_t view;
};

// The result view of the task, as a run would leave it.
void showResultOfTask(const TaskView& c, OpenWindow& open) {
    open.command(c.seriesCommand);
    open.command(c.taskCommand);
    // No series is processed here, so the task case is computed by hand. It depends on the types
    // the two commands have just set and therefore has to follow them.
    open.state.wTaskCase = computeTaskCase(open.state.wTaskType, open.state.wSeriesType);
    open.show(kViewResult);
}

}  // namespace

TEST(Mouse, ExitPictureEndsTheProgramInEveryView) {
    for (int32_t view : {kViewEtalonSet, kViewResult, kViewSubsetPanel, kViewAlphabetPanel}) {
        // A new window for each view, because the exit closes the host and releases the series.
        OpenWindow open;
        open.show(view);
        open.click(open.state.layout.exitButtonRect);
        EXPECT_TRUE(open.host.closed) << view;
        EXPECT_EQ(open.state.lpSeriesHeader, nullptr) << view;  // released on the way out
    }
}

TEST(Mouse, NothingIsOnScreenToBeClickedBeforeTheFirstRepaint) {
    OpenWindow open({0, 0, 1280, 1024}, OpenWindow::NotStarted{});
    ASSERT_TRUE(open.window.create(open.host));
    open.state.dwViewMode = kViewEtalonSet;
    // Edges count as inside an InclusiveRect, so an all-zero rectangle would contain the point (0,
    // 0). The press must be ignored although it falls on every button's empty rectangle at once.
    open.window.buttonDown(open.host, 0, 0, kMouseLeftButton);  // every rectangle is still (0, 0, 0, 0)
    EXPECT_FALSE(open.host.closed);
    EXPECT_TRUE(open.host.invalidations.empty());
}

TEST(Mouse, DetectionCellMakesItsEtalonTheOnlyRequiredOne) {
    OpenWindow open;
    open.command(kMenuTaskDetection);  // etalon 1 alone is required
    open.show(kViewEtalonSet);
    ASSERT_EQ(open.state.wRequiredNumber, 1);

    open.click(open.state.layout.etalonCellRect[0]);  // the required one: only the current etalon
    EXPECT_EQ(open.state.wRequiredNumber, 1);
    EXPECT_EQ(open.state.lpRequiredList[0], 1);
    EXPECT_EQ(open.state.dwEtalonNumber, 1);

    // Cells are indexed from 0 and etalons numbered from 1, so cell 6 is etalon 7. It replaces
    // etalon 1 in the list, and the flag of etalon 1 at index 0 is cleared.
    open.click(open.state.layout.etalonCellRect[6]);
    EXPECT_EQ(open.state.wRequiredNumber, 1);
    EXPECT_EQ(open.state.lpRequiredList[0], 7);
    EXPECT_EQ(open.state.EtalonFlags[0], 0);
    EXPECT_EQ(open.state.dwEtalonNumber, 7);
    EXPECT_EQ(open.state.dwPreviousEtalonNumber, 1);
    EXPECT_EQ(open.state.dwViewMode, kViewEtalonSet);
    // The etalon set is repainted whole: a curve may reach past its cell.
    ASSERT_EQ(open.host.invalidations.size(), 1u);
    EXPECT_EQ(open.host.invalidations[0].rect, open.host.clientRect());
}

TEST(Mouse, RecognitionCellTogglesAndNextWithoutRequiredEtalonsStaysOnTheSet) {
    OpenWindow open;
    open.command(kMenuTaskRecognition);
    open.show(kViewEtalonSet);
    requireOnly(open.state, 1);

    // Starting from etalon 1 alone, cell 4 adds etalon 5 for a count of 2. A second click on it
    // and one on cell 0 take both away, which leaves nothing for Next to work with.
    open.click(open.state.layout.etalonCellRect[4]);
    EXPECT_EQ(open.state.wRequiredNumber, 2);
    EXPECT_EQ(open.state.lpRequiredList[1], 5);
    open.click(open.state.layout.etalonCellRect[4]);
    open.click(open.state.layout.etalonCellRect[0]);
    EXPECT_EQ(open.state.wRequiredNumber, 0);

    open.click(open.state.layout.nextButtonRect);
    EXPECT_EQ(open.state.dwViewMode, kViewEtalonSet);
    EXPECT_FALSE(processed(open.state));
    EXPECT_TRUE(open.host.messages.empty());
}

TEST(Mouse, NextProcessesTheNextSeriesForEveryPlainTask) {
    for (int task : {kMenuTaskDetection, kMenuTaskRecognition, kMenuTaskJoint, kMenuTaskSeriesProcessing}) {
        OpenWindow open;
        open.command(task);
        open.show(kViewEtalonSet);
        open.click(open.state.layout.nextButtonRect);
        // The rest reads the processed series, so the test stops if the result view did not come
        // up.
        ASSERT_EQ(open.state.dwViewMode, kViewResult) << task;
        EXPECT_TRUE(processed(open.state)) << task;
        EXPECT_EQ(open.state.lpChainsHeader->wTaskType, open.state.wTaskCase) << task;

        // Next again from the result view: a new series of the same kind.
        const int16_t firstPosition = open.state.lpSeriesHeader->lpPositions[0];
        // Position and generator state are copied before the second click, as that click replaces
        // the series they are compared with.
        const uint32_t sequenceState = open.state.dwSequenceRandomState;
        open.click(open.state.layout.nextButtonRect);
        EXPECT_EQ(open.state.dwViewMode, kViewResult) << task;
        EXPECT_NE(open.state.dwSequenceRandomState, sequenceState) << task;
        EXPECT_NE(open.state.lpSeriesHeader->lpPositions[0], firstPosition) << task;
        EXPECT_TRUE(open.host.messages.empty()) << task;
    }
}

TEST(Mouse, SelectionButtonOffersSelectAllUpToHalfTheEtalons) {
    struct Case {
        int required;
        int expectedAfter;
    };
    // The set has 20 etalons, so 10 required is still half and the button selects all 20. With 11
    // it clears them instead, and 0 counts as below half.
    for (const Case c : {Case{10, 20}, Case{11, 0}, Case{0, 20}}) {
        OpenWindow open;
        open.command(kMenuTaskRecognition);
        // Set before the view is shown, so the button is laid out and drawn for this count.
        requireOnly(open.state, c.required);
        open.show(kViewResult);
        const InclusiveRect slot = open.state.layout.selectAllButtonRect;
        open.click(slot);
        EXPECT_EQ(requiredCount(open.state), c.expectedAfter) << c.required;
        EXPECT_EQ(open.state.wRequiredNumber, c.expectedAfter) << c.required;
        EXPECT_EQ(open.state.dwViewMode, kViewEtalonSet) << c.required;
        // The result view also repaints the button band (213 clears the flag as it does).
        EXPECT_EQ(open.state.dwButtonBandChanged, 0) << c.required;
        EXPECT_FALSE(open.host.invalidations.empty());
    }
}

TEST(Mouse, SelectionSlotOfAnEarlierLayoutIsOutOfReach) {
    OpenWindow open;
    open.command(kMenuTaskRecognition);
    open.show(kViewEtalonSet);
    // Copied while the button exists, because the next task's layout no longer offers it.
    const InclusiveRect slot = open.state.layout.selectAllButtonRect;
    open.command(kMenuTaskDetection);
    open.show(kViewEtalonSet);  // Detection has no selection button; Restart is not drawn here
    open.click(slot);
    // Detection leaves one etalon required. Had the old slot still worked, 1 is below half and the
    // click would have selected all 20.
    EXPECT_EQ(open.state.wRequiredNumber, 1);
    EXPECT_TRUE(open.host.invalidations.empty());
}

TEST(Mouse, ValuePanelInResultViewMakesTheNextSeriesWithTheNewValue) {
    OpenWindow open;
    open.command(kMenuTaskJoint);
    open.show(kViewEtalonSet);
    open.click(open.state.layout.nextButtonRect);
    ASSERT_EQ(open.state.dwViewMode, kViewResult);

    // Choices count from 1, so item 0 becomes choice 1. The header is checked as well as the
    // state, which proves that a new series was made with the value.
    open.click(open.state.layout.seriesLengthItemRect[0]);  // 200
    EXPECT_EQ(open.state.dwSeriesLengthChoice, 1);
    EXPECT_EQ(open.state.dwSeriesLength, 200);
    EXPECT_EQ(open.state.lpSeriesHeader->dwSeriesSize, 200u);
    EXPECT_TRUE(processed(open.state));

    open.click(open.state.layout.noiseLevelItemRect[2]);  // 50
    EXPECT_EQ(open.state.wNoiseLevel, 50);
    EXPECT_EQ(open.state.lpSeriesHeader->wNoiseLevel, 50);
    EXPECT_EQ(open.state.dwViewMode, kViewResult);
}

TEST(Mouse, ValuePanelInEtalonSetWithoutRequiredEtalonsOnlyRepaints) {
    OpenWindow open;
    open.command(kMenuTaskRecognition);
    requireOnly(open.state, 0);
    open.show(kViewEtalonSet);
    const uint32_t sequenceState = open.state.dwSequenceRandomState;
    // Item 0 would make the choice 1 if it were taken; the 3 expected below is the value from
    // before the click.
    open.click(open.state.layout.seriesLengthItemRect[0]);
    EXPECT_EQ(open.state.dwViewMode, kViewEtalonSet);
    EXPECT_EQ(open.state.dwSeriesLengthChoice, 3);  // the choice waits for a series to make
    EXPECT_EQ(open.state.dwSequenceRandomState, sequenceState);
    ASSERT_EQ(open.host.invalidations.size(), 1u);
    EXPECT_FALSE(open.host.invalidations[0].rect.has_value());  // 211: the whole window
}

TEST(Mouse, LostDataPanelAnswersOnlyForCutOffSeries) {
    OpenWindow open;
    open.command(kMenuTaskJoint);
    open.command(kMenuSeriesFixedCutOff);
    open.show(kViewResult);
    // Kept by value, so the same spot can be clicked again after the panel has gone.
    const InclusiveRect fifty = open.state.layout.lostDataItemRect[2];
    open.click(fifty);
    EXPECT_EQ(open.state.dwLostDataLevelChoice, 3);
    EXPECT_EQ(open.state.wSavedEnergyMaking, 50);
    EXPECT_EQ(open.state.lpChainsHeader->wMakingEnergyLevel, 50);
    EXPECT_EQ(open.state.dwViewMode, kViewResult);

    open.command(kMenuSeriesFixedWhole);  // lost data back to 0; its panel goes
    open.show(kViewResult);
    // If the vanished panel still answered, the choice would become 3 and the level 50 again.
    open.click(fifty);
    EXPECT_EQ(open.state.dwLostDataLevelChoice, 1);
    EXPECT_EQ(open.state.wLostDataLevelRequested, 0);
}

TEST(Mouse, RestartGoesBackToWhereTheTaskChoosesItsEtalons) {
    for (const TaskView c : {TaskView{kMenuSeriesFixedWhole, kMenuTaskJoint, kViewEtalonSet},
                             TaskView{kMenuSeriesFixedTuples, kMenuTaskDetection, kViewSubsetPanel},
                             TaskView{kMenuSeriesUnfixedTuples, kMenuTaskRecognition, kViewSubsetPanel},
                             TaskView{kMenuSeriesFixedWhole, kMenuTaskAlphabet, kViewAlphabetPanel}}) {
        OpenWindow open;
        showResultOfTask(c, open);
        // The result view was set up without a selection, so Restart has to find the view from the
        // task and series type alone.
        open.click(open.state.layout.restartButtonRect);
        EXPECT_EQ(open.state.dwViewMode, c.view) << c.taskCommand;
        EXPECT_FALSE(open.host.invalidations.empty()) << c.taskCommand;
    }
}

TEST(Mouse, NextWithoutASelectionShowsThePanelThatMakesOne) {
    for (const TaskView c : {TaskView{kMenuSeriesFixedWhole, kMenuTaskAlphabet, kViewAlphabetPanel},
                             TaskView{kMenuSeriesFixedTuples, kMenuTaskDetection, kViewSubsetPanel},
                             TaskView{kMenuSeriesUnfixedTuples, kMenuTaskRecognition, kViewSubsetPanel}}) {
        OpenWindow open;
        showResultOfTask(c, open);
        // Nothing is stored in the alphabet or subset panel, so Next turns to that panel and
        // leaves the chains unprocessed.
        open.click(open.state.layout.nextButtonRect);
        EXPECT_EQ(open.state.dwViewMode, c.view) << c.taskCommand;
        EXPECT_FALSE(processed(open.state)) << c.taskCommand;
    }
}

TEST(Mouse, NextOnTheAlphabetPanelStoresTheAlphabetsAndRecognisesOne) {
    OpenWindow open;  // starts on the alphabet panel, prepared by the first repaint
    // The selection calls take etalon numbers from 1, unlike the cell rectangles, which are
    // indexed from 0.
    for (int etalon : {1, 2, 3})
        ASSERT_TRUE(addEtalonToSelection(open.host, etalon, open.state.alphabetPanel, open.state));
    // Stores {1, 2, 3} as the first alphabet and empties the selection. Without it etalons 4 and 5
    // would join the same alphabet.
    acceptSelection(open.state.alphabetPanel);
    for (int etalon : {4, 5})
        ASSERT_TRUE(addEtalonToSelection(open.host, etalon, open.state.alphabetPanel, open.state));
    acceptSelection(open.state.alphabetPanel);
    open.click(open.state.layout.nextButtonRect);
    ASSERT_EQ(open.state.dwViewMode, kViewResult);
    EXPECT_TRUE(processed(open.state));
    const SeriesHeader& series = *open.state.lpSeriesHeader;
    EXPECT_EQ(series.wAlphabets, 2);
    EXPECT_EQ(series.wAlphabetNumber, 2);  // the last accepted is current
    // Alphabet 2 is {4, 5}, so a pulse with etalon 1, 2 or 3 would mean the series was drawn from
    // the wrong alphabet. The check after the loop is on the recognition result and must name the
    // same alphabet.
    for (int p = 0; p < series.wImpulseQuantity; ++p) {
        EXPECT_TRUE(series.lpEtalonNumbers[p] == 4 || series.lpEtalonNumbers[p] == 5);
    }
    EXPECT_EQ(series.wFoundAlphabet, 2);
}
