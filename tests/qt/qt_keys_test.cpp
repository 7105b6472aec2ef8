// The Qt window from the keyboard and between runs: the menu's mnemonics and shortcuts as
// typed, F10, Enter on a drawn button, the About box, and what is remembered after a
// restart (the geometry, each file dialog's folder).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>

#include "platform/qt/qt_main_window.h"
#include "qt_application.h"
#include "resources/command_ids.h"
#include "resources/menu_template.h"
#include "shell/window/main_window.h"
#include "state/selection_panels.h"

namespace {

// An event handled in one pass may post others, so the queue is run several times. No pass waits
// for a timer that is not yet due.
void settle() {
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
}

// Made after ensureApplication().
struct StartedWindow {
    // The checks are EXPECT because googletest's ASSERT macros cannot be used in a constructor, so
    // a failed start still runs on into the test body. The window is activated because Qt matches
    // shortcuts and mnemonics only for the active window.
    StartedWindow() {
        EXPECT_TRUE(window.start());
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The layout the mouse is tested against is the one of the final size.
        for (int k = 0; k < 50 && !window.waitingRepaint().empty(); ++k) QTest::qWait(10);
        settle();
    }
    // Closed as the program is, from within its loop: a close outside the loop would
    // leave the next modal dialog's loop ending at once.
    ~StartedWindow() {
        // A test that has already closed the window has also ended its loop; exec() here would
        // wait for a close that is over.
        if (!window.isVisible()) return;
        // Queued before exec(), which returns only once closeWindow() has ended the loop.
        QTimer::singleShot(0, &window, [this] { window.closeWindow(); });
        QCoreApplication::exec();
    }

    // Declared before the window, which is built on a reference to it. Members are destroyed in
    // reverse order, so the window goes first.
    MainWindow procedure;
    QtMainWindow window{procedure, mainMenuTemplate()};
};

// Null when no popup is open, and also when the open popup is not a QMenu.
QMenu* openPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

TEST(QtKeys, TheMenuShowsTheTemplateTextsWithTheirMnemonicsAndShortcuts) {
    ensureApplication();
    StartedWindow w;
    for (const MenuEntry& entry : mainMenuTemplate()) {
        if (entry.kind != MenuEntryKind::Item) continue;
        const QAction* action = w.window.menuAction(entry.commandId);
        ASSERT_NE(action, nullptr) << entry.text;
        EXPECT_EQ(action->text(), QString::fromStdString(markedMenuText(entry)));
        // Every '&' is removed, so a template text that holds one of its own would fail here.
        EXPECT_EQ(QString(action->text()).remove('&'), entry.text) << "what the menu shows is the text as it is";
        // An entry without a shortcut is compared with an empty key sequence: its action must have
        // none.
        EXPECT_EQ(action->shortcut(), QKeySequence(entry.shortcut ? entry.shortcut : "")) << entry.text;
    }
    // The loop compares the window with the template; this line pins one shortcut to a literal.
    // The portable form reads the same on every platform and in every language.
    EXPECT_EQ(w.window.menuAction(kMenuSaveImageAs)->shortcut().toString(QKeySequence::PortableText), "Ctrl+S");
}

TEST(QtKeys, F10AndAltLetterOpenTheMenus) {
    ensureApplication();
    StartedWindow w;
    const QList<QAction*> bar = w.window.menuBar()->actions();
    const struct {
        QKeyCombination key;
        // Index of the expected menu in the bar, counted from 0: Alt+P must open the second menu
        // and Alt+H the fifth. Moving a menu in the template changes these numbers.
        int popup;
    } cases[] = {{Qt::Key_F10, 0}, {Qt::ALT | Qt::Key_P, 1}, {Qt::ALT | Qt::Key_H, 4}};
    for (const auto& c : cases) {
        QTest::keyClick(&w.window, c.key.key(), c.key.keyboardModifiers());
        settle();
        QMenu* popup = openPopup();
        ASSERT_NE(popup, nullptr) << c.popup;
        EXPECT_EQ(popup, bar[c.popup]->menu());
        // Closed before the next case, or activePopupWidget() could still report this menu.
        popup->close();
        settle();
    }
}

TEST(QtKeys, AShortcutRunsItsCommandAndCtrlQQuits) {
    ensureApplication();
    StartedWindow w;
    w.window.menuAction(kMenuTaskJoint)->trigger();  // the next series needs no alphabet
    w.window.clientArea()->setFocus();
    QTest::keyClick(w.window.clientArea(), Qt::Key_F5);
    EXPECT_EQ(w.procedure.state.dwViewMode, kViewResult);
    ASSERT_NE(w.procedure.state.lpSeriesHeader, nullptr);

    // Queued so that the key arrives inside exec(), the loop that quitting has to end.
    QTimer::singleShot(0, [&] { QTest::keyClick(w.window.clientArea(), Qt::Key_Q, Qt::ControlModifier); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // The hidden window also tells the destructor of StartedWindow that nothing is left to close.
    EXPECT_FALSE(w.window.isVisible());
}

// With nothing stored the panel's OK says why in a box, and so does Enter.
TEST(QtKeys, EnterInTheClientAreaPressesThePanelsOk) {
    ensureApplication();
    StartedWindow w;
    const AppState& state = w.procedure.state;
    // These two preconditions make OK fail with a box: the panel is showing and holds no rows.
    ASSERT_EQ(state.dwViewMode, kViewAlphabetPanel);
    ASSERT_EQ(state.alphabetPanel.rows, 0);
    QStringList boxes;
    // The box runs its own loop inside keyClick(), which returns only when the box is answered.
    // The timer repeats, so a second box would be closed and counted too instead of hanging the
    // test.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    answer.start(20);
    QTest::keyClick(w.window.clientArea(), Qt::Key_Return);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(state.dwViewMode, kViewAlphabetPanel);
}

TEST(QtKeys, AboutNamesTheVersionAndQt) {
    ensureApplication();
    StartedWindow w;
    QString title;
    QString text;
    // trigger() does not return while the box is up, so the look at it is queued first. A failed
    // ASSERT leaves only this lambda; the checks on the title and text then fail on empty strings.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    w.window.menuAction(kMenuAbout)->trigger();
    EXPECT_EQ(title, "About Brimolax");
    EXPECT_TRUE(text.startsWith("Brimolax 1.")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("Qt ") + qVersion())) << text.toStdString();
}

// Each save dialog opens where it was last left, after a restart too; a folder that is
// gone gives way to the working folder.
TEST(QtKeys, EachFileDialogRemembersItsFolderBetweenRuns) {
    ensureApplication();
    QTemporaryDir top;
    const QString figures = top.path() + "/figures";
    QDir().mkpath(figures);
    const SaveFileRequest snapshot{"Snapshot File Name", {{"PNG Files", "*.png"}}, "png"};
    const SaveFileRequest table{"Chain Table", {{"CSV Files", "*.csv"}}, "csv"};
    QString openedIn;
    // Arms one reply for the next dialog, so it must be called before each chooseSaveFile(), which
    // blocks until then. The path is captured by value because the timer fires after this call has
    // returned. An empty path means Cancel.
    auto answer = [&](const QString& path) {
        QTimer::singleShot(0, [&, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            openedIn = dialog->directory().absolutePath();
            if (path.isEmpty()) return dialog->reject();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    const QString working = QDir::current().absolutePath();
    {
        // This scope is the first run. Both objects are gone before the second pair is made, so
        // the folder seen there cannot come from a live window.
        MainWindow procedure;
        QtMainWindow window(procedure, mainMenuTemplate());
        // Accepting a file in another folder is what moves the remembered folder from the working
        // one to figures.
        answer(figures + "/shot.png");
        EXPECT_EQ(window.chooseSaveFile(snapshot), (figures + "/shot.png").toStdString());
        EXPECT_EQ(openedIn, working);
    }
    MainWindow procedure;
    QtMainWindow restarted(procedure, mainMenuTemplate());
    answer("");
    EXPECT_EQ(restarted.chooseSaveFile(snapshot), std::nullopt);
    EXPECT_EQ(openedIn, figures);
    answer("");
    restarted.chooseSaveFile(table);
    EXPECT_EQ(openedIn, working) << "another dialog keeps its own folder";
    // The folder goes only after the snapshot dialog has been seen to open in it, so the last call
    // meets a remembered path that no longer exists.
    QDir(figures).removeRecursively();
    answer("");
    restarted.chooseSaveFile(snapshot);
    EXPECT_EQ(openedIn, working);
}

TEST(QtKeys, TheFirstRunOpensMaximisedALaterOneAsTheLastWasLeft) {
    ensureApplication();
    QRect left;
    {
        StartedWindow first;
        EXPECT_TRUE(first.window.windowState() & Qt::WindowMaximized);
        // Leaves the maximised state first, so that the geometry set next is that of a normal
        // window.
        first.window.showNormal();
        first.window.setGeometry(40, 60, 700, 500);
        settle();
        // Read back rather than assumed, since the window system may adjust the size or position
        // asked for. It is taken before the scope closes the window.
        left = first.window.geometry();
    }
    StartedWindow second;
    EXPECT_FALSE(second.window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(second.window.geometry(), left);
}
