/*
 * Drives menu commands through onCommand and checks the state, dialogs, menu marks and repaint
 * requests they leave. Answers to dialogs are queued beforehand, in the order the command opens
 * them, and the host records what each dialog showed. Most tests use a started shell without
 * painting. The last one opens a whole window, because it depends on what a repaint does to the
 * state.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/series_header.h"
#include "platform/raster/region_painter.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "shell/commands/create_series.h"
#include "shell/window/command_handler.h"
#include "shell_fixture.h"
#include "window_fixture.h"

namespace {

// Reads only the first wRequiredNumber entries; the list may have room for more.
std::vector<uint16_t> requiredList(const AppState& state) {
    return std::vector<uint16_t>(state.lpRequiredList, state.lpRequiredList + state.wRequiredNumber);
}

// The etalons actually placed in the series, in order, which can be fewer than the sequence typed.
std::vector<uint16_t> etalonsOfSeries(const SeriesHeader& series) {
    std::vector<uint16_t> etalons;
    for (uint16_t i = 0; i < series.wImpulseQuantity; ++i) etalons.push_back(uint16_t(series.lpEtalonNumbers[i]));
    return etalons;
}

}  // namespace

TEST(CreateSeries, ProposesTheMiddleAndAnOutOfRangeNumberBecomesItAndSaysSo) {
    StartedShell shell;
    // A task that processes without further choices (alphabet recognition, the start-up
    // task, would first ask for an alphabet).
    onCommand(shell.host, kMenuTaskDetection, shell.state);
    // Accepting the first dialog unchanged keeps the length of 1200 and the default intervals,
    // hence the range from 6 to 30 in the second.
    shell.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesParameters).ok());
    // 40 lies above 30, so the middle, (6 + 30) / 2 = 18, is used instead.
    shell.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesStructure).type(kCtlPulsesNumber, "40").ok());
    onCommand(shell.host, kMenuCreateSeries, shell.state);
    ASSERT_EQ(shell.host.dialogs.size(), 2u);
    EXPECT_EQ(shell.host.dialogs[1].shownTexts.at(kCtlPulsesNumberLabel), "Number of Pulses in Series (from 6 to 30)");
    EXPECT_EQ(shell.host.dialogs[1].shownTexts.at(kCtlPulsesNumber), "18");
    EXPECT_EQ(shell.state.wPulsesNumber, 18);
    // Entering a structure also switches the series type to the user sequence, and the series is
    // made and processed at once.
    EXPECT_EQ(shell.state.wSeriesType, kSeriesFixedUserSequence);
    EXPECT_EQ(shell.state.dwViewMode, kViewResult);
    ASSERT_NE(shell.state.lpSeriesHeader, nullptr);
    EXPECT_EQ(shell.state.lpSeriesHeader->wImpulseQuantity, 18);
    EXPECT_EQ(shell.host.messages.size(), 1u);  // its text: no_op_messages_test.cpp
}

TEST(CreateSeries, OnUnfixedWholePulsesTheSeriesHasExactlyTheNumberEntered) {
    StartedShell shell;
    onCommand(shell.host, kMenuSeriesUnfixedWhole, shell.state);
    onCommand(shell.host, kMenuTaskJoint, shell.state);
    shell.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "600").ok());
    // Nine etalons are typed for four pulses; only the first four reach the series. Halving the
    // length to 600 brings the range down to 3 to 15, so 4 is accepted.
    shell.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesStructure)
                                           .type(kCtlPulsesNumber, "4")
                                           .type(kCtlSequence, "3 5 7 9 2 2 2 2 2")
                                           .type(kCtlNoiseLevel, "35")
                                           .ok());
    onCommand(shell.host, kMenuCreateSeries, shell.state);
    EXPECT_EQ(shell.host.dialogs[1].shownTexts.at(kCtlPulsesNumberLabel), "Number of Pulses in Series (from 3 to 15)");
    EXPECT_EQ(shell.state.wSeriesType, kSeriesUnfixedUserSequence);
    EXPECT_EQ(shell.state.dwSeriesLengthRequested, 600);
    EXPECT_EQ(shell.state.wNoiseLevel, 35);
    ASSERT_NE(shell.state.lpSeriesHeader, nullptr);
    EXPECT_EQ(etalonsOfSeries(*shell.state.lpSeriesHeader), (std::vector<uint16_t>{3, 5, 7, 9}));
    // The three value panels are repainted with the result.
    EXPECT_EQ(shell.state.dwLengthPanelChanged + shell.state.dwNoisePanelChanged, 0);
}

// Both sequence buffers must hold the largest possible series before the typed entries are stored.
// Otherwise a shorter minimum interval, which allows more pulses, would lead to writes past their
// end.
TEST(CreateSeries, ALargerMaximumEnlargesBothSequencesBeforeTheyAreWritten) {
    StartedShell shell;
    shell.host.dialogAnswers.push_back(
        DialogAnswer(kDialogSeriesParameters).type(kCtlTmin, "20").type(kCtlEtalonNumber, "6").ok());
    std::string list;
    // 40 entries running twice from 1 to 20. The trailing comma adds no entry.
    for (int k = 0; k < 40; ++k) list += std::to_string(k % 20 + 1) + ",";
    shell.host.dialogAnswers.push_back(
        DialogAnswer(kDialogSeriesStructure).type(kCtlPulsesNumber, "40").type(kCtlSequence, list).ok());
    onCommand(shell.host, kMenuCreateSeries, shell.state);
    // (1200 - 20 + 20) / 20 = 60 pulses at most, the middle of 7..60 shown.
    EXPECT_EQ(shell.host.dialogs[1].shownTexts.at(kCtlPulsesNumber), "33");
    EXPECT_EQ(shell.state.wMaxPulses, 60);
    // At least 60, the new maximum, and not just the 40 pulses asked for.
    EXPECT_GE(shell.state.wEtalonSequenceSize, 60);
    EXPECT_GE(shell.state.wEtalonSequenceInputSize, 60);
    EXPECT_EQ(shell.state.wPulsesNumber, 40);
    EXPECT_EQ(shell.state.dwEtalonNumber, 6);
    // 33 entries were shown; the 40 typed are read and repeat up to the largest series.
    for (int i : {0, 32, 33, 39, 40, 59}) EXPECT_EQ(shell.state.lpEtalonSequence[i], i % 40 % 20 + 1) << i;
    ASSERT_NE(shell.state.lpSeriesHeader, nullptr);
    EXPECT_EQ(shell.state.lpSeriesHeader->wImpulseQuantity, 40);
}

// The first dialog's values take effect only when the second is accepted too: with 600 accepted
// and the structure cancelled, the requested length is still 1200.
TEST(CreateSeries, CancellingEitherDialogChangesNoSetting) {
    for (bool atStructure : {false, true}) {
        StartedShell shell;
        shell.host.dialogAnswers.push_back(
            atStructure ? DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "600").ok()
                        : DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "600").cancel());
        // Queued in both rounds, but used only when the first dialog was accepted.
        shell.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesStructure).type(kCtlPulsesNumber, "4").cancel());
        const SeriesHeader* before = shell.state.lpSeriesHeader;
        onCommand(shell.host, kMenuCreateSeries, shell.state);
        EXPECT_EQ(shell.host.dialogs.size(), atStructure ? 2u : 1u);
        EXPECT_EQ(shell.state.wPulsesNumber, 18);
        EXPECT_EQ(shell.state.dwSeriesLengthRequested, 1200);
        EXPECT_EQ(shell.state.wSeriesType, kSeriesFixedWhole);
        EXPECT_EQ(shell.state.dwViewMode, kViewAlphabetPanel);
        // The same header pointer alone would not rule out a series made again in place, so the
        // noise level is checked as well.
        EXPECT_EQ(shell.state.lpSeriesHeader, before);
        EXPECT_EQ(shell.state.lpSeriesHeader->wNoiseLevel, 0);  // not made again, no noise added
    }
}

TEST(CreateSeries, TheCurrentEtalonBecomesARequiredOneBeforeTheDialog) {
    StartedShell shell;
    // Etalon 2 is not on the list entered below, so it cannot stay the current one.
    shell.state.dwEtalonNumber = 2;
    shell.host.dialogAnswers.push_back(
        DialogAnswer(kDialogRequiredEtalons).type(kCtlRequiredNumber, "2").type(kCtlRequiredList, "9 5").ok());
    onCommand(shell.host, kMenuNewPulses, shell.state);
    openSeriesParametersDialog(shell.host, shell.state);
    // The dialog already shows the replacement: 5, although 9 was typed first.
    EXPECT_EQ(shell.host.dialogs.back().shownTexts.at(kCtlEtalonNumber), "5");
    EXPECT_EQ(shell.state.dwEtalonNumber, 5);
}

// A list of 3, 0, 25 becomes 3, 2, 3: 0 and 25 name no etalon, so each takes its own position,
// counted from 1. The repair is the same after OK and after Cancel, and it may leave a duplicate.
TEST(NewPulses, EntriesThatNameNoEtalonBecomeTheirPositionAndTheFlagsFollowTheList) {
    for (bool ok : {true, false}) {
        StartedShell shell;
        onCommand(shell.host, kMenuTaskDetection, shell.state);  // flags: etalon 1 alone
        shell.state.wRequiredNumber = 3;
        shell.state.lpRequiredList[0] = 3;
        shell.state.lpRequiredList[1] = 0;
        shell.state.lpRequiredList[2] = 25;
        DialogAnswer answer(kDialogRequiredEtalons);
        // On Cancel nothing is typed, so the bad entries are those written straight into the state
        // above.
        if (ok) answer.type(kCtlRequiredNumber, "3").type(kCtlRequiredList, "3, 0 25");
        shell.host.dialogAnswers.push_back(ok ? answer.ok() : answer.cancel());
        onCommand(shell.host, kMenuNewPulses, shell.state);
        // The dialog shows the list as it stood, before the repair.
        EXPECT_EQ(shell.host.dialogs[0].shownTexts.at(kCtlRequiredList), "3,0,25");
        EXPECT_EQ(requiredList(shell.state), (std::vector<uint16_t>{3, 2, 3})) << ok;
        // Etalon 1, required before and dropped from the list, is no longer marked.
        for (int e = 1; e <= 20; ++e) {
            // The mask leaves the other flag bits out of the comparison. Etalon 3 is on the list
            // twice but has just the one flag.
            EXPECT_EQ(shell.state.EtalonFlags[e - 1] & kEtalonRequired, e == 2 || e == 3 ? kEtalonRequired : 0) << e;
        }
    }
}

// Another task is chosen first, so the check mark has to move away and come back.
TEST(TaskCommands, AlphabetRecognitionCanBeChosenAgainAfterAnotherTask) {
    StartedShell shell;
    onCommand(shell.host, kMenuTaskDetection, shell.state);
    onCommand(shell.host, kMenuTaskAlphabet, shell.state);
    EXPECT_EQ(shell.state.wTaskType, kTaskAlphabet);
    EXPECT_EQ(shell.state.wTaskCase, kTaskAlphabet);
    EXPECT_TRUE(shell.host.menuChecks[kMenuTaskAlphabet]);
    EXPECT_FALSE(shell.host.menuChecks[kMenuTaskDetection]);
}

// Each answer clicks one control before OK, and the setting is then read from the state: 2 for the
// employment, 0 for the shading.
TEST(SettingsCommands, SubsetSettingsStoreTheAssembledSubsetWhateverClosedTheDialog) {
    StartedShell shell;
    shell.host.dialogAnswers.push_back(DialogAnswer(kDialogSubsetSettings).click(kCtlEmploymentSingleFixed).ok());
    onCommand(shell.host, kMenuSubsetSettings, shell.state);
    EXPECT_EQ(shell.state.wSubsetEmployment, 2);
    shell.host.dialogAnswers.push_back(DialogAnswer(kDialogDrawingSettings).click(kCtlShadedOriginalPulses).ok());
    onCommand(shell.host, kMenuDrawingSettings, shell.state);
    EXPECT_EQ(shell.state.dwShadedOriginalPulses, 0);
    EXPECT_TRUE(shell.host.invalidations.empty());  // neither repaints
}

TEST(ViewCommands, ViewSeriesParametersShowsTheParameterPanel) {
    StartedShell shell;
    // The work area is smaller than the client area, which shows that the request covers the whole
    // 1000 by 700 client and not just the work area.
    shell.state.layout.workAreaRect = {0, 20, 500, 400};
    onCommand(shell.host, kMenuViewSeriesParameters, shell.state);
    EXPECT_EQ(shell.state.dwViewMode, kViewParamsPanel);
    ASSERT_EQ(shell.host.invalidations.size(), 1u);
    EXPECT_EQ(shell.host.invalidations[0].rect, (Rect{0, 0, 1000, 700}));
    EXPECT_TRUE(shell.host.invalidations[0].erase);
}

// A repeat command sets the task by itself, so the series type is the only choice made beforehand.
// The two recognition rows show that the type does not alter the outcome for whole or cut-off
// series.
TEST(ProcessingCommands, RepeatCommandsSetTheTaskMoveItsCheckMarkAndProcessANewSeries) {
    struct Case {
        int command;
        uint16_t seriesType, taskType, taskCase;
        int checkedItem;
    };
    for (const Case c :
         {Case{kMenuRepeatDetection, 1, 1, 1, kMenuTaskDetection},
          Case{kMenuRepeatRecognition, 2, 2, 2, kMenuTaskRecognition}, Case{kMenuRepeatJoint, 8, 4, 4, kMenuTaskJoint},
          Case{kMenuRepeatSeriesProcessing, 1, 64, 64, kMenuTaskSeriesProcessing},
          Case{kMenuRepeatRecognition, 4, 2, 2, kMenuTaskRecognition}}) {
        StartedShell shell;
        shell.state.wSeriesType = c.seriesType;
        // Starts on another result view to show that processing goes back to the first.
        shell.state.wResultView = 2;
        const uint32_t generator = shell.state.dwSequenceRandomState;
        // Drops the marks set at the start, so what is found afterwards was set by this command.
        shell.host.menuChecks.clear();
        onCommand(shell.host, c.command, shell.state);
        EXPECT_EQ(shell.state.wTaskType, c.taskType) << c.command;
        EXPECT_EQ(shell.state.wTaskCase, c.taskCase) << c.command;
        EXPECT_EQ(shell.state.wResultView, 1);
        EXPECT_EQ(shell.state.dwViewMode, kViewResult) << c.command;
        EXPECT_NE(shell.state.dwSequenceRandomState, generator);  // a new sequence was drawn
        // Every item the command touched must be unchecked except the one for the new task.
        for (const auto& [item, checked] : shell.host.menuChecks)
            EXPECT_EQ(checked, item == c.checkedItem) << c.command << " item " << item;
        // With the loop above, this shows that the old mark was explicitly removed and not merely
        // left unmentioned.
        EXPECT_EQ(shell.host.menuChecks.count(kMenuTaskAlphabet), 1u);  // the start's mark moved
        EXPECT_TRUE(shell.host.messages.empty());
    }
}

TEST(ProcessingCommands, CaseCommandsMoveTheSeriesTypeCheckMark) {
    for (const auto& [command, checkedItem] :
         {std::pair{kMenuFixedCase, kMenuSeriesFixedWhole}, std::pair{kMenuUnfixedCase, kMenuSeriesUnfixedWhole}}) {
        StartedShell shell;
        // The cut-off type is marked first, so the command has a mark to take away.
        onCommand(shell.host, kMenuSeriesFixedCutOff, shell.state);
        shell.host.menuChecks.clear();
        onCommand(shell.host, command, shell.state);
        // at() throws for an item the command never touched, so a missing update fails the test
        // too.
        EXPECT_TRUE(shell.host.menuChecks.at(checkedItem)) << command;
        EXPECT_FALSE(shell.host.menuChecks.at(kMenuSeriesFixedCutOff)) << command;
    }
}

// The command asks for a repaint without erasing, so new text is added over the present picture.
// The repaint resets the flag, and the next processing erases again.
TEST(ProcessingCommands, TypeMoreDetalesKeepsThePictureForOneRepaintOnly) {
    OpenWindow open;
    ASSERT_TRUE(open.started);
    HeadlessHost& host = open.host;
    // The joint task needs no alphabet, so processing reaches the result view directly.
    onCommand(host, kMenuTaskJoint, open.state);
    onCommand(host, kMenuProcessingNextData, open.state);
    // If processing was refused, the failure shows the message it gave.
    ASSERT_EQ(open.state.dwViewMode, kViewResult) << (host.messages.empty() ? "" : host.messages[0].text);
    repaintHeadless(host);
    // Earlier requests are dropped so that the first entry is the one made by the command under
    // test.
    host.invalidations.clear();
    onCommand(host, kMenuTypeMoreDetails, open.state);
    ASSERT_FALSE(host.invalidations.empty());
    EXPECT_FALSE(host.invalidations[0].erase);
    host.invalidateAll(false);  // the result view is repainted wherever it lies
    repaintHeadless(host);
    // The painting clears the flag, not the command, so without the repaint above it would still
    // be set here.
    EXPECT_EQ(open.state.dwTypeMoreDetails, 0);
    host.invalidations.clear();
    onCommand(host, kMenuProcessingSameData, open.state);
    ASSERT_FALSE(host.invalidations.empty());
    EXPECT_TRUE(host.invalidations[0].erase);
}
