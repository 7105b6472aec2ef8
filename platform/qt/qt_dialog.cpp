/*
 * Builds a modal Qt dialog from a template and passes its clicks to a dialog procedure by control
 * id. The procedure fills and reads the controls through the id lookups here, and decides when the
 * dialog closes by calling endDialog. The ended_ flag ties these together: once it is set, run()
 * does not open the dialog and further commands are dropped.
 */
#include "platform/qt/qt_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QtDialog::QtDialog(const DialogTemplate& dialog, DialogProcedure& procedure, QWidget* parent)
    : QDialog(parent), procedure_(procedure) {
    setWindowTitle(QString::fromUtf8(dialog.title));
    setFixedSize(dialog.width, dialog.height);
    std::map<int, QButtonGroup*> radioGroups;
    std::vector<QGroupBox*> frames;
    for (std::size_t k = 0; k < dialog.controlCount; ++k) {
        const DialogControl& c = dialog.controls[k];
        const QString text = QString::fromUtf8(c.text);
        QWidget* widget = nullptr;
        switch (c.kind) {
            case ControlKind::Label:
                widget = new QLabel(text, this);
                break;
            case ControlKind::Edit:
                widget = new QLineEdit(this);
                break;
            case ControlKind::GroupBox: {
                auto* frame = new QGroupBox(text, this);
                frames.push_back(frame);
                widget = frame;
                break;
            }
            case ControlKind::RadioButton: {
                auto* button = new QRadioButton(text, this);
                // A reference into the map, so the group made for the first button of a number is
                // found by the later ones. The buttons all share the dialog as parent, and without
                // groups Qt would make them exclusive across the whole dialog.
                QButtonGroup*& group = radioGroups[c.radioGroup];
                if (!group) group = new QButtonGroup(this);
                group->addButton(button);
                widget = button;
                break;
            }
            case ControlKind::CheckBox:
                widget = new QCheckBox(text, this);
                break;
            case ControlKind::PushButton: {
                auto* button = new QPushButton(text, this);
                if (c.id == kDialogOk) button->setDefault(true);
                // Push buttons in a QDialog are auto-default unless told otherwise, and one with
                // the focus would then take Enter from OK.
                button->setAutoDefault(c.id == kDialogOk);
                widget = button;
                break;
            }
        }
        widget->setGeometry(c.x, c.y, c.width, c.height);
        widget->setEnabled(!c.disabled);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int id = c.id;
            // clicked comes from a click, not from setChecked, so filling in the controls does not
            // call the procedure back.
            connect(button, &QAbstractButton::clicked, this, [this, id] { commandFromUser(id); });
        }
        // Controls without an id stay out of the map: the procedure cannot reach them.
        if (c.id != kNoControlId) controls_[c.id] = widget;
    }
    // Frames behind the controls they hold; the tab order stays the order of creation.
    for (QGroupBox* frame : frames) frame->lower();
}

void QtDialog::run() {
    procedure_.initDialog(*this);
    // The procedure may end the dialog while filling it; exec() would then show it all the same.
    if (ended_) return;
    exec();
}

QWidget* QtDialog::control(int controlId) const {
    const auto found = controls_.find(controlId);
    return found == controls_.end() ? nullptr : found->second;
}

void QtDialog::setText(int controlId, const std::string& text) {
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // An unknown id gives null, on which each cast also gives null, so the call does nothing. The
    // three types are unrelated, so at most one cast succeeds.
    QWidget* widget = control(controlId);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setText(value);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(value);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(value);
}

std::string QtDialog::text(int controlId) const {
    QWidget* widget = control(controlId);
    QString value;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) value = line->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) value = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) value = button->text();
    return value.toStdString();
}

void QtDialog::setChecked(int controlId, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(control(controlId))) button->setChecked(checked);
}

bool QtDialog::isChecked(int controlId) const {
    const auto* button = qobject_cast<QAbstractButton*>(control(controlId));
    return button != nullptr && button->isChecked();
}

void QtDialog::endDialog() {
    // Set before done(), so a command arriving while the dialog closes is ignored. The result 1 is
    // not read by run(); the outcome is what the procedure stored.
    ended_ = true;
    done(1);
}

void QtDialog::reject() {
    // Escape and the close button are the Cancel button: the procedure decides.
    commandFromUser(kDialogCancel);
}

void QtDialog::commandFromUser(int controlId) {
    if (ended_) return;
    procedure_.command(*this, controlId);
}
