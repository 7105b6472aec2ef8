/*
 * Runs the shell's parameter dialogs on a scripted host and checks both what a dialog displayed on
 * opening and what it left in the application state. A dialog test starts a shell, queues an
 * answer made of typed texts, clicks and a closing button, and calls the dialog function, which
 * plays the answer before it returns. Acceptance shows in `dwDialogAccepted`, and a refusal shows
 * as a message recorded by the host. The series dialogs write to separate input fields and leave
 * the committed values alone, while others, such as the subset and drawing settings, write
 * straight to the values they display. The host's lists of dialogs and messages grow across calls,
 * so a test that opens several dialogs on one shell must index or clear them with care.
 */
#include <gtest/gtest.h>

#include <string>

#include "resources/dialog_templates.h"
#include "shell/dialogs/series_dialogs.h"
#include "shell/dialogs/settings_dialogs.h"
#include "shell/dialogs/simulation_dialogs.h"
#include "shell/rules/noise_level.h"
#include "shell_fixture.h"

namespace {

// The answer to the one dialog the test opens, and what the dialog recorded.
const RecordedDialog& answerWith(StartedShell& shell, DialogAnswer answer, void (*dialog)(Host&, AppState&)) {
    // The answer has to be queued before the call, because the dialog runs from opening to closing
    // inside it.
    shell.host.dialogAnswers.push_back(std::move(answer));
    dialog(shell.host, shell.state);
    // An answer still in the queue would mean that the dialog did not take it, and the caller's
    // checks would then describe some other run.
    EXPECT_TRUE(shell.host.dialogAnswers.empty());
    // The reference points into the host's own list: read it before that list is cleared or
    // another dialog is opened on the same shell.
    return shell.host.dialogs.back();
}

}  // namespace

TEST(DialogTemplates, EveryDialogHasItsTitleAndOkAndCancel) {
    // The titles are compared exactly, including the leading space that two of them carry. Two
    // dialogs share "Create Series", so a title alone does not identify a template.
    const std::pair<int, const char*> titles[] = {{kDialogSeriesParameters, "Create Series"},
                                                  {kDialogSeriesStructure, "Create Series"},
                                                  {kDialogRequiredEtalons, "List of Required Etalons"},
                                                  {kDialogLocationParameters, " Location Parameters"},
                                                  {kDialogSubsetSettings, "Subset settings"},
                                                  {kDialogDrawingSettings, "Drawing settings"},
                                                  {kDialogStatistics, " Show Statistical Simulation parameters"},
                                                  {kDialogStatisticsRecognition, "Show Statistical Simulation"}};
    // Ties the table above to the templates: adding a ninth template fails here until the table
    // gets its row and the count is raised.
    ASSERT_EQ(kDialogTemplateCount, 8u);
    for (const auto& [id, title] : titles) {
        const DialogTemplate* dialog = findDialogTemplate(id);
        // This one is an ASSERT because the lines below dereference the pointer.
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_STREQ(dialog->title, title);
        int buttons = 0;
        for (std::size_t k = 0; k < dialog->controlCount; ++k) {
            const DialogControl& c = dialog->controls[k];
            // The comparison adds 1 or 0, so an OK button with another caption or of another
            // control kind leaves the total short of 2. For Cancel only the kind is compared, not
            // the caption.
            if (c.id == kDialogOk) buttons += c.kind == ControlKind::PushButton && std::string(c.text) == "OK";
            if (c.id == kDialogCancel) buttons += c.kind == ControlKind::PushButton;
            // Every control lies inside its dialog.
            EXPECT_LE(c.x + c.width, dialog->width) << id << " control " << c.id;
            EXPECT_LE(c.y + c.height, dialog->height) << id << " control " << c.id;
        }
        EXPECT_EQ(buttons, 2) << id;
    }
    EXPECT_EQ(findDialogTemplate(108), nullptr);  // between the numbers in use
}

TEST(SeriesParametersDialog, ShowsTheCurrentValuesAndOkWritesOnlyTheInputs) {
    StartedShell shell;
    // Set away from the other numbers in the dialog, so that the 4 expected below can be traced to
    // this field.
    shell.state.dwEtalonNumber = 4;
    const RecordedDialog& shown =
        answerWith(shell, DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "600").type(kCtlTmin, "30").ok(),
                   seriesParametersDialog);
    // `shownTexts` holds the texts from the opening of the dialog, before the script typed: the
    // series length is expected as 1200 although 600 is entered.
    const std::map<int, std::string> expected = {{kCtlSeriesLength, "1200"}, {kCtlTmin, "40"},
                                                 {kCtlTmax, "181"},          {kCtlSavedEnergyMaking, "100"},
                                                 {kCtlEtalonNumber, "4"},    {kCtlSavedEnergyProcessing, "100"}};
    for (const auto& [id, text] : expected) EXPECT_EQ(shown.shownTexts.at(id), text) << id;
    EXPECT_FALSE(shown.cancelledForUser);
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    // 600 and 30 were typed, while 181, 4 and 100 come from fields the script never touched: OK
    // reads back the untouched fields too, not just the edited ones.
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
    // Preset to accepted, so that the 0 below proves that Cancel resets the outcome and does not
    // merely leave it alone.
    shell.state.dwDialogAccepted = 1;
    answerWith(shell, DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "600").cancel(),
               seriesParametersDialog);
    EXPECT_EQ(shell.state.dwDialogAccepted, 0);
    // The input field keeps its starting 0; the typed 600 is dropped.
    EXPECT_EQ(shell.state.dwSeriesLengthInput, 0);
}

TEST(SeriesParametersDialog, ValuesThatMakeNoSeriesAreRefusedAndTheDialogStaysOpen) {
    struct Case {
        int control;
        std::string text;
        const char* named;  // what the message names
    };
    // Each case spoils one field and leaves the others at their shown values, so Tmax 30 fails
    // against the shown Tmin of 40. The value 70000 does not fit in 16 bits and would turn into
    // 4464 if it were cut before the check. The last text has 100 digits, one more than the 99
    // characters named in the message.
    const Case cases[] = {
        {kCtlTmin, "0", "Min Length of Interval"},
        {kCtlTmax, "30", "Max Length of Interval"},
        {kCtlSeriesLength, "0", "Samples Length"},
        {kCtlSeriesLength, "40000", "Samples Length"},
        {kCtlSeriesLength, "10", "shorter than the etalon length"},
        {kCtlEtalonNumber, "0", "Etalon Number"},
        {kCtlEtalonNumber, "21", "Etalon Number"},
        {kCtlSavedEnergyMaking, "101", "Saved Energy"},
        {kCtlSavedEnergyProcessing, "-1", "Saved Energy"},
        {kCtlTmin, "70000", "Min Length of Interval"},
        {kCtlSeriesLength, std::string(100, '1'), "more than the 99"},
    };
    for (const Case& c : cases) {
        StartedShell shell;
        const RecordedDialog& shown = answerWith(
            shell, DialogAnswer(kDialogSeriesParameters).type(c.control, c.text).ok(), seriesParametersDialog);
        // Stops the test if there is no message, since `messages[0]` is read next.
        ASSERT_EQ(shell.host.messages.size(), 1u) << c.text;
        EXPECT_NE(shell.host.messages[0].text.find(c.named), std::string::npos)
            << c.text << ": " << shell.host.messages[0].text;
        EXPECT_EQ(shell.host.messages[0].icon, MessageIcon::Warning);
        // The script has nothing left after the refused OK, so the host cancels the dialog on its
        // own. Had OK closed it, this flag would be false, as in the accepting test above.
        EXPECT_TRUE(shown.cancelledForUser) << c.text;  // OK did not close it
        EXPECT_EQ(shell.state.dwDialogAccepted, 0);
        EXPECT_EQ(shell.state.dwSeriesLengthInput, 0);
        EXPECT_EQ(shell.state.wTminInput, 0);
    }
}

TEST(SeriesParametersDialog, ACorrectedValueIsAcceptedOnTheNextOk) {
    StartedShell shell;
    answerWith(
        shell,
        DialogAnswer(kDialogSeriesParameters).type(kCtlTmin, "10").type(kCtlTmax, "19").ok().type(kCtlTmax, "25").ok(),
        seriesParametersDialog);
    // The first OK fails because Tmax 19 is below the etalon length of 20; the second passes with
    // 25. Exactly one message shows that the second OK raised no complaint.
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_NE(shell.host.messages[0].text.find("etalon length 20"), std::string::npos);
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    // The 10 was typed before the refusal and not again, so a refused OK must leave the fields as
    // the user filled them.
    EXPECT_EQ(shell.state.wTminInput, 10);
    EXPECT_EQ(shell.state.wTmaxInput, 25);
}

TEST(SeriesStructureDialog, AListShorterThanTheSeriesRepeats) {
    StartedShell shell;
    // The displayed sequence has one entry per pulse, hence the "1,1,1" expected below.
    shell.state.wPulsesNumber = 3;
    shell.state.wMinPulsesInput = 6;
    shell.state.wMaxPulsesInput = 30;
    const RecordedDialog& shown = answerWith(shell,
                                             DialogAnswer(kDialogSeriesStructure)
                                                 .type(kCtlPulsesNumber, "5")
                                                 .type(kCtlSequence, "2 3,4 ")
                                                 .type(kCtlNoiseLevel, "35")
                                                 .ok(),
                                             seriesStructureDialog);
    EXPECT_EQ(shown.shownTexts.at(kCtlPulsesNumberLabel), "Number of Pulses in Series (from 6 to 30)");
    EXPECT_EQ(shown.shownTexts.at(kCtlSequenceLabel),
              "Sequence of Etalons in Series (values from 1 to 20; a shorter list repeats)");
    EXPECT_EQ(shown.shownTexts.at(kCtlSequence), "1,1,1");
    EXPECT_EQ(shown.shownTexts.at(kCtlNoiseLevel), "20");
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    EXPECT_TRUE(shell.host.messages.empty());
    // The typed 5 lies below the 6 named in the label, and it is still taken without a message.
    EXPECT_EQ(shell.state.wPulsesNumberInput, 5);
    // The typed list mixes blanks and a comma as separators, and its trailing blank adds no entry.
    // It is repeated over the whole input array, not just the five pulses: indexes 0, 1 and 2 hold
    // 2, 3 and 4, and index 3 starts again with 2.
    for (uint16_t i = 0; i < shell.state.wEtalonSequenceInputSize; ++i)
        EXPECT_EQ(shell.state.lpEtalonSequenceInput[i], i % 3 + 2) << i;
    EXPECT_EQ(shell.state.wNoiseLevelInput, 35);
}

// The noise level is taken by its rule, the same as brimolax-cli's --noise takes
// (tests/cli/setting_rules_test.cpp): a changed rule changes both front ends.
TEST(SeriesStructureDialog, TheNoiseLevelIsTakenWithinTheNoiseRuleAndRefusedJustOutside) {
    // The edges are derived from the rule itself, so the cases move with it when its limits
    // change.
    const SettingRange range = kNoiseLevelRange;
    const struct {
        int64_t noise;
        bool taken;
    } cases[] = {{range.least - 1, false}, {range.least, true}, {range.most, true}, {range.most + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noise);
        StartedShell shell;
        shell.state.wPulsesNumber = 3;
        answerWith(shell, DialogAnswer(kDialogSeriesStructure).type(kCtlNoiseLevel, std::to_string(c.noise)).ok(),
                   seriesStructureDialog);
        EXPECT_EQ(shell.state.dwDialogAccepted, c.taken ? 1 : 0);
        ASSERT_EQ(shell.host.messages.size(), c.taken ? 0u : 1u);
        if (c.taken) {
            EXPECT_EQ(shell.state.wNoiseLevelInput, c.noise);
        } else {
            // The whole text is compared, so the message must quote the number as typed and both
            // limits of the rule.
            EXPECT_EQ(shell.host.messages[0].text, "\"Noise Level\": " + std::to_string(c.noise) + " is outside " +
                                                       std::to_string(range.least) + ".." + std::to_string(range.most) +
                                                       ".");
        }
    }
}

TEST(SeriesStructureDialog, AnEntryThatNamesNoEtalonOrAnEmptyListIsRefused) {
    // Entries are counted from 1 in the messages. Text that is not a number reads as 0, which
    // names no etalon. A lone comma still makes a first entry, again 0, while blanks alone make no
    // entry and get the message about an empty list.
    const struct {
        const char* list;
        const char* message;
    } cases[] = {
        {"2,21,4", "\"Sequence of Etalons in Series\": entry 2 is 21, which names no etalon (1 to 20)."},
        {"2,x,4", "\"Sequence of Etalons in Series\": entry 2 is 0, which names no etalon (1 to 20)."},
        {" , ", "\"Sequence of Etalons in Series\": entry 1 is 0, which names no etalon (1 to 20)."},
        {"  ", "\"Sequence of Etalons in Series\": the list is empty."},
    };
    for (const auto& [list, message] : cases) {
        StartedShell shell;
        shell.state.wPulsesNumber = 3;
        answerWith(shell, DialogAnswer(kDialogSeriesStructure).type(kCtlSequence, list).ok(), seriesStructureDialog);
        ASSERT_EQ(shell.host.messages.size(), 1u) << list;
        EXPECT_EQ(shell.host.messages[0].text, message);
        EXPECT_EQ(shell.state.dwDialogAccepted, 0);
        // The sequence still starts with 1, although two of the refused lists begin with a valid
        // 2: nothing is written until the whole list has passed.
        EXPECT_EQ(shell.state.lpEtalonSequenceInput[0], 1);
    }
}

TEST(RequiredEtalonsDialog, ANumberOutsideTheCapacityKeepsTheCountButTheListIsRead) {
    // The capacity is 20, so these are the values just below and just above the range, and a
    // negative one.
    for (const char* number : {"0", "-3", "21"}) {
        StartedShell shell;
        shell.state.wRequiredNumber = 3;
        const RecordedDialog& shown = answerWith(
            shell,
            DialogAnswer(kDialogRequiredEtalons).type(kCtlRequiredNumber, number).type(kCtlRequiredList, "5 6 7").ok(),
            requiredEtalonsDialog);
        EXPECT_EQ(shown.shownTexts.at(kCtlRequiredNumber), "3");
        EXPECT_EQ(shown.shownTexts.at(kCtlRequiredListLabel), "List of Required Etalons (from 1 to 20)");
        EXPECT_EQ(shown.shownTexts.at(kCtlRequiredList), "1,2,3");
        // The number and the list are handled independently: the bad number is dropped and the old
        // 3 stays, while the typed list is stored and the dialog closes as accepted.
        EXPECT_EQ(shell.state.wRequiredNumber, 3) << number;
        EXPECT_EQ(shell.state.lpRequiredList[0], 5);
        EXPECT_EQ(shell.state.lpRequiredList[2], 7);
        EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    }
}

TEST(RequiredEtalonsDialog, AListLongerThanItsFieldIsRefusedNotCut) {
    StartedShell shell;
    std::string list;
    // Forty times three characters make a text of 120.
    for (int k = 0; k < 40; ++k) list += "1, ";
    answerWith(shell, DialogAnswer(kDialogRequiredEtalons).type(kCtlRequiredList, list).ok(), requiredEtalonsDialog);
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_NE(shell.host.messages[0].text.find("List of Required Etalons"), std::string::npos);
    // The list starts as 1,2,3. Index 1 is the telling one, because a shortened list of ones would
    // have put 1 there, whereas index 0 would look the same either way.
    EXPECT_EQ(shell.state.lpRequiredList[1], 2);
}

TEST(SubsetSettingsDialog, UnknownEmploymentShowsCompleteAndClicksAreKeptOnOkOnly) {
    StartedShell shell;
    // 7 matches none of the employment choices, so the dialog falls back to displaying "complete".
    shell.state.wSubsetEmployment = 7;
    shell.state.wSubsetProceeding = 2;
    const RecordedDialog& shown = answerWith(
        shell, DialogAnswer(kDialogSubsetSettings).click(kCtlEmploymentSingleFixed).click(kCtlProceedingComplete).ok(),
        subsetSettingsDialog);
    EXPECT_TRUE(shown.shownChecks.at(kCtlEmploymentComplete));
    EXPECT_TRUE(shown.shownChecks.at(kCtlProceedingShifted));
    EXPECT_FALSE(shown.shownChecks.at(kCtlProceedingComplete));
    EXPECT_EQ(shown.shownTexts.at(kCtlSubsetInitPosition), "1");
    // The clicked choices replace the old values: 7 becomes 2 for single fixed, and the proceeding
    // goes from 2 for shifted to 1 for complete.
    EXPECT_EQ(shell.state.wSubsetEmployment, 2);
    EXPECT_EQ(shell.state.wSubsetProceeding, 1);

    answerWith(
        shell,
        DialogAnswer(kDialogSubsetSettings).click(kCtlEmploymentShiftedComplete).click(kCtlProceedingShifted).cancel(),
        subsetSettingsDialog);
    // The second run clicked other choices and cancelled, so the values stored by the first run
    // must still stand.
    EXPECT_EQ(shell.state.wSubsetEmployment, 2);
    EXPECT_EQ(shell.state.wSubsetProceeding, 1);
}

TEST(DrawingSettingsDialog, OkWithoutClicksKeepsAllAndCancelAfterClicksRestores) {
    StartedShell shell;
    shell.state.wTuplesHighlight = 7;  // shown as "coloured background", kept as it is
    const RecordedDialog& shown = answerWith(shell, DialogAnswer(kDialogDrawingSettings).ok(), drawingSettingsDialog);
    EXPECT_TRUE(shown.shownChecks.at(kCtlFrameGraphFields));
    EXPECT_FALSE(shown.shownChecks.at(kCtlSpecialGraphSize));
    EXPECT_TRUE(shown.shownChecks.at(kCtlTuplesColouredBackground));
    // Storing the displayed button on OK would overwrite the 7; without a click on that group the
    // old number has to survive.
    EXPECT_EQ(shell.state.wTuplesHighlight, 7);
    EXPECT_EQ(shell.state.dwFrameGraphFields, 1);

    answerWith(shell,
               DialogAnswer(kDialogDrawingSettings)
                   .click(kCtlFrameGraphFields)
                   .click(kCtlSpecialGraphSize)
                   .click(kCtlTuplesNone)
                   .cancel(),
               drawingSettingsDialog);
    // The clicks had switched both check boxes and the highlight inside the dialog, and Cancel
    // must bring back the values from before, including the 7.
    EXPECT_EQ(shell.state.dwFrameGraphFields, 1);
    EXPECT_EQ(shell.state.dwSpecialGraphSize, 0);
    EXPECT_EQ(shell.state.wTuplesHighlight, 7);

    answerWith(shell,
               DialogAnswer(kDialogDrawingSettings)
                   .click(kCtlFrameGraphFields)
                   .click(kCtlSpecialGraphSize)
                   .click(kCtlTuplesNone)
                   .ok(),
               drawingSettingsDialog);
    // The clicks are the same three as in the cancelled run, so the closing button alone makes the
    // difference: the boxes flip from 1 to 0 and from 0 to 1.
    EXPECT_EQ(shell.state.dwFrameGraphFields, 0);
    EXPECT_EQ(shell.state.dwSpecialGraphSize, 1);
    EXPECT_EQ(shell.state.wTuplesHighlight, 0);
}

TEST(LocationParametersDialog, ShowsAndReadsBackEveryField) {
    StartedShell shell;
    // The series dialog is not run first here, so the input values that this dialog builds on are
    // filled in by hand.
    shell.state.dwSeriesLengthInput = 1200;
    shell.state.wTminInput = 40;
    shell.state.wTmaxInput = 181;
    shell.state.wSavedEnergyMakingInput = shell.state.wSavedEnergyProcessingInput = 100;
    shell.state.wMinPulsesInput = 6;
    shell.state.wMaxPulsesInput = 30;
    const RecordedDialog& shown = answerWith(shell,
                                             DialogAnswer(kDialogLocationParameters)
                                                 .type(kCtlPulsesFrom, "10")
                                                 .type(kCtlPulsesTo, "20")
                                                 .type(kCtlPulsesIncrement, "5")
                                                 .type(kCtlRepeats, "7")
                                                 .ok(),
                                             locationParametersDialog);
    // 6 and 30 come from the pulse inputs set above; the remaining texts are the values a started
    // shell holds.
    const std::map<int, std::string> expected = {
        {kCtlPulsesFrom, "6"},  {kCtlPulsesTo, "30"},      {kCtlPulsesIncrement, "1"}, {kCtlNoiseInitialLevel, "0"},
        {kCtlNoiseSteps, "29"}, {kCtlNoiseIncrement, "5"}, {kCtlRepeats, "100"}};
    for (const auto& [id, text] : expected) EXPECT_EQ(shown.shownTexts.at(id), text) << id;
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
    // The dialog displays and overwrites the same pulse inputs, so the typed range 10 to 20
    // replaces 6 to 30.
    EXPECT_EQ(shell.state.wMinPulsesInput, 10);
    EXPECT_EQ(shell.state.wMaxPulsesInput, 20);
    EXPECT_EQ(shell.state.wPulsesIncrement, 5);
    EXPECT_EQ(shell.state.wRepeats, 7);
}

TEST(LocationParametersDialog, ValuesTheSimulationCannotRunWithAreRefused) {
    // With the range displayed as 6 to 30, an upper end of 5 or a lower end of 31 turns it upside
    // down, and zero repeats or zero noise steps leave nothing to run.
    for (const auto& [control, text] : {std::pair{kCtlPulsesTo, "5"}, std::pair{kCtlRepeats, "0"},
                                        std::pair{kCtlNoiseSteps, "0"}, std::pair{kCtlPulsesFrom, "31"}}) {
        StartedShell shell;
        shell.state.dwSeriesLengthInput = 1200;
        shell.state.wTminInput = 40;
        shell.state.wTmaxInput = 181;
        shell.state.wMinPulsesInput = 6;
        shell.state.wMaxPulsesInput = 30;
        answerWith(shell, DialogAnswer(kDialogLocationParameters).type(control, text).ok(), locationParametersDialog);
        EXPECT_EQ(shell.host.messages.size(), 1u) << control;
        EXPECT_EQ(shell.state.dwDialogAccepted, 0);
        // Both values keep what they held before the dialog, so a refused entry does not reach the
        // state.
        EXPECT_EQ(shell.state.wMaxPulsesInput, 30);
        EXPECT_EQ(shell.state.wRepeats, 100);
    }
}

TEST(StatisticsDialog, RecognitionErrorIsShownAsRestoringInTheShortDialogAndKept) {
    StartedShell shell;
    // 3 is the recognition error, a choice the short dialog has no button for.
    shell.state.dwHandlingCase = 3;
    const RecordedDialog& shown = answerWith(shell, DialogAnswer(kDialogStatistics).ok(), statisticsDialog);
    EXPECT_TRUE(shown.shownChecks.at(kCtlRestoringError));
    EXPECT_FALSE(shown.shownChecks.at(kCtlDetectionError));
    // `count` is used because `at` would throw for a control that was never displayed.
    EXPECT_EQ(shown.shownChecks.count(kCtlRecognitionError), 0u);
    EXPECT_EQ(shown.shownTexts.at(kCtlUpperBound), "0.25");
    // The restoring button was checked for display only; OK without a click must not store it in
    // place of the 3.
    EXPECT_EQ(shell.state.dwHandlingCase, 3);
}

TEST(StatisticsDialog, AFixedBoundIsTakenOnlyWhileFixedIsChecked) {
    StartedShell shell;
    answerWith(shell,
               DialogAnswer(kDialogStatisticsRecognition)
                   .click(kCtlFixedUpperBound)
                   .type(kCtlUpperBound, "0.5")
                   .click(kCtlRecognitionError)
                   .click(kCtlSummaryView)
                   .click(kCtlBoundsIncluded)
                   .ok(),
               statisticsRecognitionDialog);
    // The first click switches the fixed bound on, so the 0.5 typed afterwards is read.
    EXPECT_EQ(shell.state.UpperBound, 0.5);
    EXPECT_EQ(shell.state.dwFixedUpperBound, 1);
    EXPECT_EQ(shell.state.dwHandlingCase, 3);
    EXPECT_EQ(shell.state.dwViewCase, 2);
    // The included bounds start switched on, so a single click turns them off.
    EXPECT_EQ(shell.state.dwBoundsIncluded, 0);

    shell.host.dialogs.clear();
    answerWith(shell,
               DialogAnswer(kDialogStatisticsRecognition).click(kCtlFixedUpperBound).type(kCtlUpperBound, "0.9").ok(),
               statisticsRecognitionDialog);
    // The box was left checked by the first run, so this click clears it. The typed 0.9 is then
    // ignored and the earlier 0.5 stays.
    EXPECT_EQ(shell.state.dwFixedUpperBound, 0);
    EXPECT_EQ(shell.state.UpperBound, 0.5);

    shell.host.dialogs.clear();
    // The graphs' top is a thousand times the bound in 32 bits: 0.001..1000.
    for (const char* refused : {"0", "0.0009", "1001", "1e300", "nan"}) {
        SCOPED_TRACE(refused);
        shell.host.dialogs.clear();
        // The count of one message below is per value, so the messages of the previous round have
        // to go first.
        shell.host.messages.clear();
        // The box is off at the start of every round, since a refused value stores nothing, so the
        // click switches it on and the bound is read.
        answerWith(shell, DialogAnswer(kDialogStatistics).click(kCtlFixedUpperBound).type(kCtlUpperBound, refused).ok(),
                   statisticsDialog);
        EXPECT_EQ(shell.host.messages.size(), 1u);
        EXPECT_EQ(shell.state.dwFixedUpperBound, 0);
        EXPECT_EQ(shell.state.UpperBound, 0.5);
    }
    shell.host.dialogs.clear();
    answerWith(shell, DialogAnswer(kDialogStatistics).click(kCtlFixedUpperBound).type(kCtlUpperBound, "1000").ok(),
               statisticsDialog);
    EXPECT_EQ(shell.state.UpperBound, kCtlSeriesLength);
}

TEST(StatisticsDialog, CancelAfterClicksRestoresEverything) {
    StartedShell shell;
    answerWith(shell,
               DialogAnswer(kDialogStatisticsRecognition)
                   .click(kCtlDetectionError)
                   .click(kCtlSummaryView)
                   .click(kCtlFixedUpperBound)
                   .type(kCtlUpperBound, "3")
                   .cancel(),
               statisticsRecognitionDialog);
    // These are the starting values. The typed 3 lies within the accepted range, so it is Cancel,
    // not a refusal, that keeps it out.
    EXPECT_EQ(shell.state.dwHandlingCase, 1);
    EXPECT_EQ(shell.state.dwViewCase, 1);
    EXPECT_EQ(shell.state.dwFixedUpperBound, 0);
    EXPECT_EQ(shell.state.UpperBound, 0.25);
}

TEST(ScriptedDialogs, AnUnansweredDialogIsCancelledAndAWrongControlIsReported) {
    StartedShell shell;
    // Called directly, because `answerWith` would queue an answer and this case needs an empty
    // queue.
    seriesParametersDialog(shell.host, shell.state);
    ASSERT_EQ(shell.host.dialogs.size(), 1u);
    EXPECT_TRUE(shell.host.dialogs[0].cancelledForUser);
    EXPECT_EQ(shell.state.dwDialogAccepted, 0);

    // A field of another dialog, and a click on an edit field.
    shell.host.dialogAnswers.push_back(
        DialogAnswer(kDialogSeriesParameters).type(kCtlUpperBound, "5").click(kCtlSeriesLength).ok());
    seriesParametersDialog(shell.host, shell.state);
    // The cancelled dialog is still entry 0, so this run is entry 1. Both unfit steps are recorded
    // as errors, and the script carries on to its OK, which is why the dialog ends as accepted.
    EXPECT_EQ(shell.host.dialogs[1].scriptErrors.size(), 2u);
    EXPECT_EQ(shell.state.dwDialogAccepted, 1);
}
