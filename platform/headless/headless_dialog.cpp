/*
 * Plays a dialog without a window by feeding scripted steps to its procedure. The controls' state
 * lives in two maps keyed by identifier, built from the template, filled by the procedure's
 * initDialog and then changed by both the steps and the procedure. The runner copies both maps
 * after initDialog and the texts again at the end, and sends Cancel if nothing has ended the
 * dialog by then.
 */
#include "platform/headless/headless_dialog.h"

DialogAnswer& DialogAnswer::type(int controlId, std::string text) {
    steps.push_back({DialogStep::Kind::Type, controlId, std::move(text)});
    return *this;
}

DialogAnswer& DialogAnswer::click(int controlId) {
    steps.push_back({DialogStep::Kind::Click, controlId, {}});
    return *this;
}

namespace {

class ScriptedControls : public DialogControls {
public:
    explicit ScriptedControls(const DialogTemplate& dialog) : dialog_(dialog) {
        for (std::size_t k = 0; k < dialog.controlCount; ++k) {
            const DialogControl& control = dialog.controls[k];
            if (control.id == kNoControlId) continue;
            // Edit controls start empty whatever text the template gives them; the other kinds
            // start with their template text.
            texts_[control.id] = control.kind == ControlKind::Edit ? "" : control.text;
            checks_[control.id] = false;
        }
    }

    void setText(int controlId, const std::string& text) override {
        // Identifiers the template lacks are ignored, since indexing the map would add an entry
        // that would then show up in the recorded texts.
        if (has(controlId)) texts_[controlId] = text;
    }
    std::string text(int controlId) const override {
        const auto found = texts_.find(controlId);
        return found == texts_.end() ? std::string() : found->second;
    }
    void setChecked(int controlId, bool checked) override {
        if (has(controlId)) checks_[controlId] = checked;
    }
    bool isChecked(int controlId) const override {
        const auto found = checks_.find(controlId);
        return found != checks_.end() && found->second;
    }
    void endDialog() override { ended = true; }

    const DialogControl* find(int controlId) const {
        for (std::size_t k = 0; k < dialog_.controlCount; ++k) {
            if (dialog_.controls[k].id == controlId) return &dialog_.controls[k];
        }
        return nullptr;
    }

    // What the platform does to a control on a click before the procedure hears of it.
    void clickControl(const DialogControl& control) {
        if (control.kind == ControlKind::CheckBox) checks_[control.id] = !checks_[control.id];
        if (control.kind != ControlKind::RadioButton) return;
        // The clicked button belongs to its own group and is cleared with the rest, so its check
        // must come after the loop. With 10, 11 and 12 in one group and 10 checked, clicking 12
        // clears all three, then checks 12.
        for (std::size_t k = 0; k < dialog_.controlCount; ++k) {
            const DialogControl& other = dialog_.controls[k];
            if (other.kind == ControlKind::RadioButton && other.radioGroup == control.radioGroup)
                checks_[other.id] = false;
        }
        checks_[control.id] = true;
    }

    const std::map<int, std::string>& texts() const { return texts_; }
    const std::map<int, bool>& checks() const { return checks_; }

    bool ended = false;

private:
    bool has(int controlId) const { return texts_.count(controlId) != 0; }

    const DialogTemplate& dialog_;
    std::map<int, std::string> texts_;
    std::map<int, bool> checks_;
};

bool clickable(const DialogControl& control) {
    return control.kind == ControlKind::PushButton || control.kind == ControlKind::RadioButton ||
           control.kind == ControlKind::CheckBox;
}

}  // namespace

RecordedDialog runScriptedDialog(const DialogTemplate& dialog, DialogProcedure& procedure, const DialogAnswer* answer) {
    RecordedDialog record;
    record.dialogId = dialog.dialogId;
    ScriptedControls controls(dialog);
    procedure.initDialog(controls);
    record.shownTexts = controls.texts();
    record.shownChecks = controls.checks();
    if (answer != nullptr) {
        for (const DialogStep& step : answer->steps) {
            // Steps left over after the procedure ended the dialog are dropped without a script
            // error.
            if (controls.ended) break;
            const DialogControl* control = controls.find(step.controlId);
            const bool fits =
                control != nullptr && !control->disabled &&
                (step.kind == DialogStep::Kind::Type ? control->kind == ControlKind::Edit : clickable(*control));
            if (!fits) {
                record.scriptErrors.push_back("dialog " + std::to_string(dialog.dialogId) + ": no usable control " +
                                              std::to_string(step.controlId));
                continue;
            }
            if (step.kind == DialogStep::Kind::Type) {
                // Typing replaces the text without calling the procedure, which can read it on a
                // later click.
                controls.setText(step.controlId, step.text);
            } else {
                controls.clickControl(*control);
                procedure.command(controls, step.controlId);
            }
        }
    }
    // Also reached with a null answer. cancelledForUser stays false when the script itself clicked
    // Cancel and the procedure ended the dialog on it.
    if (!controls.ended) {
        record.cancelledForUser = true;
        procedure.command(controls, kDialogCancel);
    }
    record.finalTexts = controls.texts();
    return record;
}
