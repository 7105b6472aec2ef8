#pragma once
// Qt backend of the parameter dialogs. Provides: a modal QDialog built from a dialog
// template (labels, line edits, radio buttons exclusive within their group, check boxes,
// group boxes, OK and Cancel), with the controls in the template's tab order; Enter
// presses OK, Escape and the close button press Cancel; the procedure hears of every
// click and ends the dialog itself.
#include <QDialog>
#include <map>

#include "platform/dialog.h"

class QAbstractButton;
class QLineEdit;
class QWidget;

class QtDialog : public QDialog, public DialogControls {
    Q_OBJECT
public:
    QtDialog(const DialogTemplate& dialog, DialogProcedure& procedure, QWidget* parent);

    // Fills the controls through the procedure and runs the dialog until it is ended.
    void run();

    // The widget of a control, or null (for tests that drive the dialog).
    QWidget* control(int controlId) const;

    void setText(int controlId, const std::string& text) override;
    std::string text(int controlId) const override;
    void setChecked(int controlId, bool checked) override;
    bool isChecked(int controlId) const override;
    void endDialog() override;

public slots:
    void reject() override;

private:
    void commandFromUser(int controlId);

    DialogProcedure& procedure_;
    std::map<int, QWidget*> controls_;
    bool ended_ = false;
};
