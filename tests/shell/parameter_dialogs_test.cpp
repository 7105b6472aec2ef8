#include <gtest/gtest.h>

#include <string>

#include "resources/dialog_templates.h"
#include "shell/rules/noise_level.h"
#include "shell/series_dialogs.h"
#include "shell/settings_dialogs.h"
#include "shell/simulation_dialogs.h"
#include "shell_fixture.h"

namespace {

// The answer to the one dialog the test opens, and what the dialog recorded.
const RecordedDialog& answerWith(StartedShell& shell, DialogAnswer answer, void (*dialog)(Host&, AppState&)) {
    shell.host.dialogAnswers.push_back(std::move(answer));
    dialog(shell.host, shell.state);
    EXPECT_TRUE(shell.host.dialogAnswers.empty());
    return shell.host.dialogs.back();
}

}  // namespace

TEST(DialogTemplates, EveryDialogHasItsTitleAndOkAndCancel) {
    const std::pair<int, const char*> titles[] = {{105, "Create Series"},
                                                  {106, "Create Series"},
                                                  {107, "List of Required Etalons"},
                                                  {110, " Location Parameters"},
                                                  {111, "Subset settings"},
                                                  {112, "Drawing settings"},
                                                  {113, " Show Statistical Simulation parameters"},
                                                  {114, "Show Statistical Simulation"}};
    ASSERT_EQ(kDialogTemplateCount, 8u);
    for (const auto& [id, title] : titles) {
        const DialogTemplate* dialog = findDialogTemplate(id);
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_STREQ(dialog->title, title);
        int buttons = 0;
        for (std::size_t k = 0; k < dialog->controlCount; ++k) {
            const DialogControl& c = dialog->controls[k];
            if (c.id == kDialogOk) buttons += c.kind == ControlKind::PushButton && std::string(c.text) == "OK";
            if (c.id == kDialogCancel) buttons += c.kind == ControlKind::PushButton;
            // Every control lies inside its dialog.
            EXPECT_LE(c.x + c.width, dialog->width) << id << " control " << c.id;
            EXPECT_LE(c.y + c.height, dialog->height) << id << " control " << c.id;
        }
        EXPECT_EQ(buttons, 2) << id;
    }
    EXPECT_EQ(findDialogTemplate(108), nullptr);
}

TEST(SeriesParametersDialog, ShowsTheCurrentValuesAndOkWritesOnlyTheInputs) {
    StartedShell shell;
    shell.state.dwEtalonNumber = 4;
    const RecordedDialog& shown =
        answerWith(shell, DialogAnswer(105).type(1000, "600").type(1001, "30").ok(), seriesParametersDialog);
    const std::map<int, std::string> expected = {{1000, "1200"}, {1001, "40"}, {1003, "181"},
                                                 {1005, "100"},  {1004, "4"},  {1006, "100"}};
    for (const auto& [id, text] : expected) EXPECT_EQ(shown.shownTexts.at(id), text) << id;
    EXPECT_FALSE(shown.cancelledForUser);
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    EXPECT_EQ(shell.state.dwSeriesLengthInput, 600);
    EXPECT_EQ(shell.state.wTminInput, 30);
    EXPECT_EQ(shell.state.wTmaxInput, 181);
    EXPECT_EQ(shell.state.dwEtalonNumberInput, 4);
    EXPECT_EQ(shell.state.wSavedEnergyMakingInput, 100);
    // Nothing committed.
    EXPECT_EQ(shell.state.dwSeriesLengthRequested, 1200);
    EXPECT_EQ(shell.state.wTmin, 40);
    EXPECT_TRUE(shell.host.messages.empty());
}

TEST(SeriesParametersDialog, CancelWritesNothingButTheOutcome) {
    StartedShell shell;
    shell.state.dwDialogAccepted = 1;
    answerWith(shell, DialogAnswer(105).type(1000, "600").cancel(), seriesParametersDialog);
    EXPECT_EQ(shell.state.dwDialogAccepted, 0);
    EXPECT_EQ(shell.state.dwSeriesLengthInput, 0);
}

TEST(SeriesParametersDialog, ValuesThatMakeNoSeriesAreRefusedAndTheDialogStaysOpen) {
    struct Case {
        int control;
        std::string text;
        const char* named;  // what the message names
    };
    const Case cases[] = {
        {1001, "0", "Min Length of Interval"},
        {1003, "30", "Max Length of Interval"},
        {1000, "0", "Samples Length"},
        {1000, "40000", "Samples Length"},
        {1000, "10", "shorter than the etalon length"},
        {1004, "0", "Etalon Number"},
        {1004, "21", "Etalon Number"},
        {1005, "101", "Saved Energy"},
        {1006, "-1", "Saved Energy"},
        {1001, "70000", "Min Length of Interval"},
        {1000, std::string(100, '1'), "more than the 99"},
    };
    for (const Case& c : cases) {
        StartedShell shell;
        const RecordedDialog& shown =
            answerWith(shell, DialogAnswer(105).type(c.control, c.text).ok(), seriesParametersDialog);
        ASSERT_EQ(shell.host.messages.size(), 1u) << c.text;
        EXPECT_NE(shell.host.messages[0].text.find(c.named), std::string::npos)
            << c.text << ": " << shell.host.messages[0].text;
        EXPECT_EQ(shell.host.messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(shown.cancelledForUser) << c.text;  // OK did not close it
        EXPECT_EQ(shell.state.dwDialogAccepted, 0);
        EXPECT_EQ(shell.state.dwSeriesLengthInput, 0);
        EXPECT_EQ(shell.state.wTminInput, 0);
    }
}

TEST(SeriesParametersDialog, ACorrectedValueIsAcceptedOnTheNextOk) {
    StartedShell shell;
    answerWith(shell, DialogAnswer(105).type(1001, "10").type(1003, "19").ok().type(1003, "25").ok(),
               seriesParametersDialog);
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_NE(shell.host.messages[0].text.find("etalon length 20"), std::string::npos);
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    EXPECT_EQ(shell.state.wTminInput, 10);
    EXPECT_EQ(shell.state.wTmaxInput, 25);
}

TEST(SeriesStructureDialog, BlankAndCommaSeparatedListFillsTheShownEntries) {
    StartedShell shell;
    shell.state.wPulsesNumber = 3;
    shell.state.wMinPulsesInput = 6;
    shell.state.wMaxPulsesInput = 30;
    const RecordedDialog& shown = answerWith(
        shell, DialogAnswer(106).type(1007, "5").type(1010, "2 3,4").type(1011, "35").ok(), seriesStructureDialog);
    EXPECT_EQ(shown.shownTexts.at(1008), "Number of Pulses in Series (from 6 to 30)");
    EXPECT_EQ(shown.shownTexts.at(1009), "Sequence of Etalons in Series (values from 1 to 20)");
    EXPECT_EQ(shown.shownTexts.at(1010), "1,1,1");
    EXPECT_EQ(shown.shownTexts.at(1011), "20");
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    EXPECT_EQ(shell.state.wPulsesNumberInput, 5);
    EXPECT_EQ(shell.state.lpEtalonSequenceInput[0], 2);
    EXPECT_EQ(shell.state.lpEtalonSequenceInput[1], 3);
    EXPECT_EQ(shell.state.lpEtalonSequenceInput[2], 4);
    EXPECT_EQ(shell.state.lpEtalonSequenceInput[3], 1);  // not shown, not read
    EXPECT_EQ(shell.state.wNoiseLevelInput, 35);
}

// The noise level is taken by its rule, the same as brimolax-cli's --noise takes
// (tests/cli/setting_rules_test.cpp): a changed rule changes both front ends.
TEST(SeriesStructureDialog, TheNoiseLevelIsTakenWithinTheNoiseRuleAndRefusedJustOutside) {
    const SettingRange range = kNoiseLevelRange;
    const struct {
        int64_t noise;
        bool taken;
    } cases[] = {{range.least - 1, false}, {range.least, true}, {range.most, true}, {range.most + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noise);
        StartedShell shell;
        shell.state.wPulsesNumber = 3;
        answerWith(shell, DialogAnswer(106).type(1011, std::to_string(c.noise)).ok(), seriesStructureDialog);
        EXPECT_EQ(shell.state.dwDialogAccepted, c.taken ? 1 : 0);
        ASSERT_EQ(shell.host.messages.size(), c.taken ? 0u : 1u);
        if (c.taken) {
            EXPECT_EQ(shell.state.wNoiseLevelInput, c.noise);
        } else {
            EXPECT_EQ(shell.host.messages[0].text, "\"Noise Level\": " + std::to_string(c.noise) + " is outside " +
                                                       std::to_string(range.least) + ".." + std::to_string(range.most) +
                                                       ".");
        }
    }
}

TEST(SeriesStructureDialog, AnEntryThatNamesNoEtalonIsRefused) {
    const struct {
        const char* list;
        const char* message;
    } cases[] = {
        {"2,3",
         "\"Sequence of Etalons in Series\": entry 3 is 0, which names no etalon (1 to 20); is the list too short?"},
        {"2,21,4", "\"Sequence of Etalons in Series\": entry 2 is 21, which names no etalon (1 to 20)."},
        {"2,x,4",
         "\"Sequence of Etalons in Series\": entry 2 is 0, which names no etalon (1 to 20); is the list too short?"},
    };
    for (const auto& [list, message] : cases) {
        StartedShell shell;
        shell.state.wPulsesNumber = 3;
        answerWith(shell, DialogAnswer(106).type(1010, list).ok(), seriesStructureDialog);
        ASSERT_EQ(shell.host.messages.size(), 1u) << list;
        EXPECT_EQ(shell.host.messages[0].text, message);
        EXPECT_EQ(shell.state.dwDialogAccepted, 0);
        EXPECT_EQ(shell.state.lpEtalonSequenceInput[0], 1);
    }
}

TEST(RequiredEtalonsDialog, ANumberOutsideTheCapacityKeepsTheCountButTheListIsRead) {
    for (const char* number : {"0", "-3", "21"}) {
        StartedShell shell;
        shell.state.wRequiredNumber = 3;
        const RecordedDialog& shown =
            answerWith(shell, DialogAnswer(107).type(1014, number).type(1013, "5 6 7").ok(), requiredEtalonsDialog);
        EXPECT_EQ(shown.shownTexts.at(1014), "3");
        EXPECT_EQ(shown.shownTexts.at(1012), "List of Required Etalons (from 1 to 20)");
        EXPECT_EQ(shown.shownTexts.at(1013), "1,2,3");
        EXPECT_EQ(shell.state.wRequiredNumber, 3) << number;
        EXPECT_EQ(shell.state.lpRequiredList[0], 5);
        EXPECT_EQ(shell.state.lpRequiredList[2], 7);
        EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    }
}

TEST(RequiredEtalonsDialog, AListLongerThanItsFieldIsRefusedNotCut) {
    StartedShell shell;
    std::string list;
    for (int k = 0; k < 40; ++k) list += "1, ";
    answerWith(shell, DialogAnswer(107).type(1013, list).ok(), requiredEtalonsDialog);
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_NE(shell.host.messages[0].text.find("List of Required Etalons"), std::string::npos);
    EXPECT_EQ(shell.state.lpRequiredList[1], 2);
}

TEST(SubsetSettingsDialog, UnknownEmploymentShowsCompleteAndClicksAreKeptOnOkOnly) {
    StartedShell shell;
    shell.state.wSubsetEmployment = 7;
    shell.state.wSubsetProceeding = 2;
    const RecordedDialog& shown =
        answerWith(shell, DialogAnswer(111).click(1016).click(1021).ok(), subsetSettingsDialog);
    EXPECT_TRUE(shown.shownChecks.at(1018));
    EXPECT_TRUE(shown.shownChecks.at(1022));
    EXPECT_FALSE(shown.shownChecks.at(1021));
    EXPECT_EQ(shown.shownTexts.at(1020), "1");
    EXPECT_EQ(shell.state.wSubsetEmployment, 2);
    EXPECT_EQ(shell.state.wSubsetProceeding, 1);

    answerWith(shell, DialogAnswer(111).click(1019).click(1022).cancel(), subsetSettingsDialog);
    EXPECT_EQ(shell.state.wSubsetEmployment, 2);
    EXPECT_EQ(shell.state.wSubsetProceeding, 1);
}

TEST(DrawingSettingsDialog, OkWithoutClicksKeepsAllAndCancelAfterClicksRestores) {
    StartedShell shell;
    shell.state.wTuplesHighlight = 7;  // shown as "coloured background", kept as it is
    const RecordedDialog& shown = answerWith(shell, DialogAnswer(112).ok(), drawingSettingsDialog);
    EXPECT_TRUE(shown.shownChecks.at(1044));
    EXPECT_FALSE(shown.shownChecks.at(1043));
    EXPECT_TRUE(shown.shownChecks.at(1026));
    EXPECT_EQ(shell.state.wTuplesHighlight, 7);
    EXPECT_EQ(shell.state.dwFrameGraphFields, 1);

    answerWith(shell, DialogAnswer(112).click(1044).click(1043).click(1027).cancel(), drawingSettingsDialog);
    EXPECT_EQ(shell.state.dwFrameGraphFields, 1);
    EXPECT_EQ(shell.state.dwSpecialGraphSize, 0);
    EXPECT_EQ(shell.state.wTuplesHighlight, 7);

    answerWith(shell, DialogAnswer(112).click(1044).click(1043).click(1027).ok(), drawingSettingsDialog);
    EXPECT_EQ(shell.state.dwFrameGraphFields, 0);
    EXPECT_EQ(shell.state.dwSpecialGraphSize, 1);
    EXPECT_EQ(shell.state.wTuplesHighlight, 0);
}

TEST(LocationParametersDialog, ShowsAndReadsBackEveryField) {
    StartedShell shell;
    shell.state.dwSeriesLengthInput = 1200;
    shell.state.wTminInput = 40;
    shell.state.wTmaxInput = 181;
    shell.state.wSavedEnergyMakingInput = shell.state.wSavedEnergyProcessingInput = 100;
    shell.state.wMinPulsesInput = 6;
    shell.state.wMaxPulsesInput = 30;
    const RecordedDialog& shown =
        answerWith(shell, DialogAnswer(110).type(1015, "10").type(1016, "20").type(1017, "5").type(1021, "7").ok(),
                   locationParametersDialog);
    const std::map<int, std::string> expected = {{1015, "6"},  {1016, "30"}, {1017, "1"},  {1019, "0"},
                                                 {1018, "29"}, {1020, "5"},  {1021, "100"}};
    for (const auto& [id, text] : expected) EXPECT_EQ(shown.shownTexts.at(id), text) << id;
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    EXPECT_EQ(shell.state.wMinPulsesInput, 10);
    EXPECT_EQ(shell.state.wMaxPulsesInput, 20);
    EXPECT_EQ(shell.state.wPulsesIncrement, 5);
    EXPECT_EQ(shell.state.wRepeats, 7);
}

TEST(LocationParametersDialog, ValuesTheSimulationCannotRunWithAreRefused) {
    for (const auto& [control, text] :
         {std::pair{1016, "5"}, std::pair{1021, "0"}, std::pair{1018, "0"}, std::pair{1015, "31"}}) {
        StartedShell shell;
        shell.state.dwSeriesLengthInput = 1200;
        shell.state.wTminInput = 40;
        shell.state.wTmaxInput = 181;
        shell.state.wMinPulsesInput = 6;
        shell.state.wMaxPulsesInput = 30;
        answerWith(shell, DialogAnswer(110).type(control, text).ok(), locationParametersDialog);
        EXPECT_EQ(shell.host.messages.size(), 1u) << control;
        EXPECT_EQ(shell.state.dwDialogAccepted, 0);
        EXPECT_EQ(shell.state.wMaxPulsesInput, 30);
        EXPECT_EQ(shell.state.wRepeats, 100);
    }
}

TEST(StatisticsDialog, RecognitionErrorIsShownAsRestoringInTheShortDialogAndKept) {
    StartedShell shell;
    shell.state.dwHandlingCase = 3;
    const RecordedDialog& shown = answerWith(shell, DialogAnswer(113).ok(), statisticsDialog);
    EXPECT_TRUE(shown.shownChecks.at(1028));
    EXPECT_FALSE(shown.shownChecks.at(1029));
    EXPECT_EQ(shown.shownChecks.count(1034), 0u);
    EXPECT_EQ(shown.shownTexts.at(1033), "0.25");
    EXPECT_EQ(shell.state.dwHandlingCase, 3);
}

TEST(StatisticsDialog, AFixedBoundIsTakenOnlyWhileFixedIsChecked) {
    StartedShell shell;
    answerWith(shell, DialogAnswer(114).click(1032).type(1033, "0.5").click(1034).click(1031).click(1042).ok(),
               statisticsRecognitionDialog);
    EXPECT_EQ(shell.state.UpperBound, 0.5);
    EXPECT_EQ(shell.state.dwFixedUpperBound, 1);
    EXPECT_EQ(shell.state.dwHandlingCase, 3);
    EXPECT_EQ(shell.state.dwViewCase, 2);
    EXPECT_EQ(shell.state.dwBoundsIncluded, 0);

    shell.host.dialogs.clear();
    answerWith(shell, DialogAnswer(114).click(1032).type(1033, "0.9").ok(), statisticsRecognitionDialog);
    EXPECT_EQ(shell.state.dwFixedUpperBound, 0);
    EXPECT_EQ(shell.state.UpperBound, 0.5);

    shell.host.dialogs.clear();
    // The graphs' top is a thousand times the bound in 32 bits: 0.001..1000.
    for (const char* refused : {"0", "0.0009", "1001", "1e300", "nan"}) {
        SCOPED_TRACE(refused);
        shell.host.dialogs.clear();
        shell.host.messages.clear();
        answerWith(shell, DialogAnswer(113).click(1032).type(1033, refused).ok(), statisticsDialog);
        EXPECT_EQ(shell.host.messages.size(), 1u);
        EXPECT_EQ(shell.state.dwFixedUpperBound, 0);
        EXPECT_EQ(shell.state.UpperBound, 0.5);
    }
    shell.host.dialogs.clear();
    answerWith(shell, DialogAnswer(113).click(1032).type(1033, "1000").ok(), statisticsDialog);
    EXPECT_EQ(shell.state.UpperBound, 1000);
}

TEST(StatisticsDialog, CancelAfterClicksRestoresEverything) {
    StartedShell shell;
    answerWith(shell, DialogAnswer(114).click(1029).click(1031).click(1032).type(1033, "3").cancel(),
               statisticsRecognitionDialog);
    EXPECT_EQ(shell.state.dwHandlingCase, 1);
    EXPECT_EQ(shell.state.dwViewCase, 1);
    EXPECT_EQ(shell.state.dwFixedUpperBound, 0);
    EXPECT_EQ(shell.state.UpperBound, 0.25);
}

TEST(ScriptedDialogs, AnUnansweredDialogIsCancelledAndAWrongControlIsReported) {
    StartedShell shell;
    seriesParametersDialog(shell.host, shell.state);
    ASSERT_EQ(shell.host.dialogs.size(), 1u);
    EXPECT_TRUE(shell.host.dialogs[0].cancelledForUser);
    EXPECT_EQ(shell.state.dwDialogAccepted, 0);

    shell.host.dialogAnswers.push_back(DialogAnswer(105).type(1033, "5").click(1000).ok());
    seriesParametersDialog(shell.host, shell.state);
    EXPECT_EQ(shell.host.dialogs[1].scriptErrors.size(), 2u);
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
}
