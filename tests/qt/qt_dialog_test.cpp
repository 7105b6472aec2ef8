/*
 * Drives dialogs built from templates as a user would, by clicks, keys and the focus chain, and
 * checks what reaches the dialog procedure. Each test calls ensureApplication before it builds a
 * dialog, since Qt widgets need a QApplication. The user's steps run inside the dialog's event
 * loop and must end the dialog; the recorded commands are compared once run has returned.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/qt/qt_dialog.h"
#include "qt_application.h"
#include "resources/dialog_templates.h"

namespace {

// Fills one edit and one radio button, records every command, ends on OK or Cancel.
struct RecordingProcedure : DialogProcedure {
    void initDialog(DialogControls& controls) override {
        controls.setText(kCtlSubsetInitPosition, "3");
        controls.setChecked(kCtlEmploymentComplete, true);
        controls.setChecked(kCtlProceedingShifted, true);
    }
    void command(DialogControls& controls, int controlId) override {
        // Recorded before the dialog is ended, so the closing OK or Cancel is in the list as its
        // last entry.
        commands.push_back(controlId);
        if (controlId == kDialogOk || controlId == kDialogCancel) controls.endDialog();
    }
    std::vector<int> commands;
};

// Runs the dialog and, once it shows, what the user does.
void runWith(QtDialog& dialog, const std::function<void()>& user) {
    // Queued before run, which does not return until the dialog ends; the zero timer fires once
    // events are being processed. With the dialog as its context, the call is dropped if the
    // dialog is gone by then.
    QTimer::singleShot(0, &dialog, user);
    dialog.run();
}

void press(QWidget* widget, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &down);
}

}  // namespace

TEST(QtDialog, RadioGroupsAreExclusiveEachAndEnterPressesOk) {
    ensureApplication();
    RecordingProcedure procedure;
    QtDialog dialog(*findDialogTemplate(kDialogSubsetSettings), procedure, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Subset settings");
    EXPECT_FALSE(dialog.control(kCtlSubsetInitPosition)->isEnabled());
    runWith(dialog, [&] {
        EXPECT_EQ(dialog.text(kCtlSubsetInitPosition), "3");
        qobject_cast<QAbstractButton*>(dialog.control(kCtlEmploymentSingleFixed))->click();
        EXPECT_TRUE(dialog.isChecked(kCtlEmploymentSingleFixed));
        EXPECT_FALSE(dialog.isChecked(kCtlEmploymentComplete));
        EXPECT_TRUE(dialog.isChecked(kCtlProceedingShifted));  // the other group is left alone
        // focusWidget is null when no child has the focus; the key then goes to the dialog itself.
        press(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
    });
    // Just the click and OK: neither the setChecked calls in initDialog nor the radio button that
    // the click switched off may report a command.
    EXPECT_EQ(procedure.commands, (std::vector<int>{kCtlEmploymentSingleFixed, kDialogOk}));
}

TEST(QtDialog, EscapePressesCancelAndTheProcedureDecides) {
    ensureApplication();
    RecordingProcedure procedure;
    QtDialog dialog(*findDialogTemplate(kDialogDrawingSettings), procedure, nullptr);
    runWith(dialog, [&] {
        qobject_cast<QAbstractButton*>(dialog.control(kCtlSpecialGraphSize))->click();
        EXPECT_TRUE(dialog.isChecked(kCtlSpecialGraphSize));
        press(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(procedure.commands, (std::vector<int>{kCtlSpecialGraphSize, kDialogCancel}));
}

TEST(QtDialog, TabMovesThroughTheEditsInTheOrderLaidOut) {
    ensureApplication();
    RecordingProcedure procedure;
    QtDialog dialog(*findDialogTemplate(kDialogSeriesParameters), procedure, nullptr);
    std::vector<int> order;
    runWith(dialog, [&] {
        // The focus chain is a ring, so the walk is bounded: 60 steps, skipped widgets included,
        // or seven stops found.
        QWidget* at = dialog.control(kCtlSeriesLength);
        // Every widget is in the chain; Tab stops at those that take focus by it.
        for (int k = 0; k < 60 && order.size() < 7; ++k) {
            if (!(at->focusPolicy() & Qt::TabFocus)) {
                at = at->nextInFocusChain();
                continue;
            }
            // Cancel is looked for too, so it would show as a wrong entry if it came before the
            // seventh stop.
            for (int id : {kCtlSeriesLength, kCtlTmin, kCtlTmax, kCtlSavedEnergyMaking, kCtlEtalonNumber,
                           kCtlSavedEnergyProcessing, kDialogOk, kDialogCancel}) {
                if (dialog.control(id) == at) order.push_back(id);
            }
            at = at->nextInFocusChain();
        }
        dialog.reject();
    });
    EXPECT_EQ(order, (std::vector<int>{kCtlSeriesLength, kCtlTmin, kCtlTmax, kCtlSavedEnergyMaking, kCtlEtalonNumber,
                                       kCtlSavedEnergyProcessing, kDialogOk}));
}
