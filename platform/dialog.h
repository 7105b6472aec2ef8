#pragma once
// Modal dialogs as data plus logic. A template (resources/) describes the controls with
// their identifiers, kinds, texts and places; a dialog procedure (shell/) fills and reads
// them by identifier through DialogControls; the backend shows the template and calls the
// procedure: the Qt backend as a real QDialog, the headless one from a script of answers.
#include <cstddef>
#include <string>

enum class ControlKind { Label, Edit, RadioButton, CheckBox, GroupBox, PushButton };

// Identifiers of the two buttons every dialog has.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;
// A label or group box nobody addresses.
constexpr int kNoControlId = -1;

struct DialogControl {
    ControlKind kind;
    int id;
    const char* text;
    // Place in the dialog, in pixels at the platform's ordinary font size.
    int x, y, width, height;
    // Radio buttons with the same nonzero group exclude each other; the platform checks
    // the one clicked and unchecks the rest of its group.
    int radioGroup = 0;
    bool disabled = false;
};

// The controls in tab order: the order a user moves through them is the order listed.
struct DialogTemplate {
    int dialogId;
    const char* title;
    int width, height;
    const DialogControl* controls;
    std::size_t controlCount;
};

// The open dialog as its procedure sees it.
class DialogControls {
public:
    virtual ~DialogControls() = default;
    virtual void setText(int controlId, const std::string& text) = 0;
    virtual std::string text(int controlId) const = 0;
    virtual void setChecked(int controlId, bool checked) = 0;
    virtual bool isChecked(int controlId) const = 0;
    // The dialog closes when the procedure's current call returns.
    virtual void endDialog() = 0;
};

class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    // The dialog is about to show: fill its controls.
    virtual void initDialog(DialogControls& controls) = 0;
    // OK (Enter), Cancel (Escape, closing the dialog), or a click on a radio button or
    // check box, which the platform has already checked or toggled.
    virtual void command(DialogControls& controls, int controlId) = 0;
};
