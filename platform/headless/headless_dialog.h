#pragma once
// Headless dialogs: a dialog opened on the headless host is answered from a script, step
// by step as a user would (type into an edit control, click a control), through the very
// procedure the window runs. Radio buttons and check boxes behave as on the platform: a
// click checks the radio button and unchecks the rest of its group, or toggles the check
// box, before the procedure hears of it. What each dialog showed when it opened and what
// happened is recorded.
#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"

struct DialogStep {
    enum class Kind { Type, Click } kind;
    int controlId;
    std::string text;  // for Type: the whole new text of the control
};

// The answer to one dialog. Built as  DialogAnswer(kDialogSeriesStructure).type(kCtlPulsesNumber, "40").ok().
struct DialogAnswer {
    explicit DialogAnswer(int id) : dialogId(id) {}
    DialogAnswer& type(int controlId, std::string text);
    DialogAnswer& click(int controlId);
    DialogAnswer& ok() { return click(kDialogOk); }
    DialogAnswer& cancel() { return click(kDialogCancel); }

    int dialogId;
    std::vector<DialogStep> steps;
};

struct RecordedDialog {
    int dialogId = 0;
    // The controls' texts and check marks just after the procedure filled them.
    std::map<int, std::string> shownTexts;
    std::map<int, bool> shownChecks;
    // The controls when the dialog ended.
    std::map<int, std::string> finalTexts;
    // The script had no answer for it (or one for another dialog), or ran out of steps
    // before the procedure ended the dialog: Cancel was pressed for the user.
    bool cancelledForUser = false;
    // Steps naming a control the dialog lacks or of the wrong kind; they are skipped.
    std::vector<std::string> scriptErrors;
};

// Runs one dialog to its end with `answer` (null: no answer, Cancel at once) and
// returns what happened.
RecordedDialog runScriptedDialog(const DialogTemplate& dialog, DialogProcedure& procedure, const DialogAnswer* answer);
