/*
 * Drives a real QtMainWindow and checks what it draws, what it routes to its WindowProcedure and
 * what its dialogs show and return. Some tests pair it with the real MainWindow and look at the
 * state and the framebuffer; the others use a procedure that logs the input it gets as strings, so
 * that routing is compared as a list. Message boxes, file dialogs and the application loop block
 * their caller, so the answer or the close is queued on a zero timer before the blocking call.
 * Each test calls ensureApplication() before it makes a window.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <string>
#include <vector>

#include "detect/chain_table_csv.h"
#include "platform/allocation.h"
#include "platform/qt/qt_main_window.h"
#include "qt_application.h"
#include "resources/command_ids.h"
#include "resources/menu_template.h"
#include "shell/window/main_window.h"

namespace {

// Lets queued resizes and paints reach the window before a test reads the framebuffer or a size.
void settle() {
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
}

// Records what the window routes to its procedure.
struct RecordingProcedure : WindowProcedure {
    bool create(Host&) override { return createResult; }
    // Counted rather than flagged, so that a second release would show.
    void destroy(Host&) override { ++destroyed; }
    void paint(Host&, Surface& surface) override {
        ++paints;
        surface.selectBrush(rgb(0, 0, 255));
        surface.rectangle(0, 0, 4000, 4000);
    }
    void command(Host&, int commandId) override { events.push_back("command " + std::to_string(commandId)); }
    void mouseMove(Host&, int x, int y, unsigned keys) override { record("move", x, y, keys); }
    void buttonDown(Host&, int x, int y, unsigned keys) override { record("down", x, y, keys); }
    void buttonUp(Host&, int x, int y, unsigned keys) override { record("up", x, y, keys); }
    void keyDown(Host&, int keyCode) override { events.push_back("key " + std::to_string(keyCode)); }
    // Signed coordinates are written as they come: a press at 30,40 with keys 1 becomes "down
    // 30,40 1". The tests compare these strings exactly.
    void record(const char* what, int x, int y, unsigned keys) {
        events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                         std::to_string(keys));
    }

    bool createResult = true;
    int destroyed = 0;
    int paints = 0;
    std::vector<std::string> events;
};

// Delivered at once by sendEvent(), without the event queue. As in Qt, `button` is the one that
// changed and `buttons` those held afterwards, so a left release passes LeftButton and NoButton,
// and a move passes NoButton first.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// What a menu entry shows: its text without the mnemonic's mark.
QString shown(const QAction* action) {
    // text() returns a copy, so the action keeps its mnemonic.
    return action->text().remove('&');
}

QStringList menuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* action : bar->actions()) titles << shown(action);
    return titles;
}

}  // namespace

TEST(QtMainWindow, StartsMaximisedPaintsRepaintsOnKeyZeroAndExitsThroughTheMenu) {
    ensureApplication();
    // Taken before the procedure and the window exist, so that whatever they allocate counts
    // against it.
    const long before = liveAllocationCount();
    MainWindow procedure;
    {
        QtMainWindow window(procedure, mainMenuTemplate());
        ASSERT_TRUE(window.start());
        EXPECT_EQ(window.windowTitle(), "Brimolax");
        EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
        settle();

        const PixelBuffer& frame = window.framebuffer();
        const WindowLayout& layout = procedure.state.layout;
        // Column 300 is written to directly below, so the frame has to be wider than that.
        ASSERT_GT(frame.width, 400);
        // The button hangs from the right edge: in a frame 1000 wide its left side is at 846.
        EXPECT_EQ(layout.exitButtonRect.left, frame.width - 154);
        // Three pixels inside the corner lies the grey face; the corner itself, checked next,
        // belongs to the black outline.
        EXPECT_EQ(frame.colorAt(layout.exitButtonRect.left + 3, layout.exitButtonRect.top + 3), rgb(192, 192, 192));
        EXPECT_EQ(frame.colorAt(layout.exitButtonRect.left, layout.exitButtonRect.top), rgb(0, 0, 0));

        EXPECT_EQ(menuTitles(window.menuBar()),
                  (QStringList{" File", " Processing", " Settings", " Else One", " Help"}));
        // Compared letter for letter, leading space included; only the mnemonic's mark is taken
        // out.
        EXPECT_EQ(shown(window.menuAction(kMenuSeriesUnfixedCutOff)), " Unfuxed Number of Cutoffs Pulses");
        EXPECT_TRUE(window.menuAction(kMenuTaskAlphabet)->isChecked());
        EXPECT_TRUE(window.menuAction(kMenuSeriesFixedWhole)->isChecked());
        EXPECT_FALSE(window.menuAction(kMenuTaskDetection)->isChecked());
        ASSERT_NE(window.clientArea()->findChild<QLineEdit*>(), nullptr);
        EXPECT_EQ(window.clientArea()->findChild<QLineEdit*>()->text(), "Tmin Text");

        // Damage one pixel of the work area; key 0 repaints everything, erasing first.
        const_cast<PixelBuffer&>(frame).pixels[5 * frame.width + 300] = rgb(255, 0, 0) | kOpaquePixel;
        // The damaged pixel has index 5 * width + 300, which is column 300 of row 5, the point
        // read back below. Nothing has invalidated it, so only a full repaint can turn it white
        // again.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0");
        QCoreApplication::sendEvent(window.clientArea(), &press);
        settle();
        EXPECT_EQ(window.framebuffer().colorAt(300, 5), rgb(255, 255, 255));

        // Exit has to run inside the loop it ends, so it is queued before exec().
        QTimer::singleShot(0, [&] { window.menuAction(kMenuExit)->trigger(); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(window.isVisible());
        // The procedure is still alive here, so it was the closing of the window that released the
        // series.
        EXPECT_EQ(procedure.state.lpSeriesHeader, nullptr);
    }
    // The window is destroyed by now but the procedure is not: the count must balance without the
    // help of the procedure's destructor.
    EXPECT_EQ(liveAllocationCount(), before);
}

TEST(QtMainWindow, TheClientAreaKeepsItsLeastSizeUnlessTheScreenIsSmaller) {
    ensureApplication();
    RecordingProcedure procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    window.setLeastClientSize(300, 200);
    ASSERT_TRUE(window.start());
    // The first start is maximised; the resize below is meant for a normal window.
    window.showNormal();
    window.resize(120, 90);
    settle();
    EXPECT_GE(window.clientArea()->width(), 300);
    EXPECT_GE(window.clientArea()->height(), 200);
    // The framebuffer follows the size the client area really got, not the 120 by 90 asked for.
    EXPECT_EQ(window.framebuffer().width, window.clientArea()->width());

    ASSERT_NE(window.screen(), nullptr);
    const QSize screen = window.screen()->availableGeometry().size();
    // Asks for 500 more than the screen has each way. On a screen 800 wide the request is 1300 and
    // the minimum becomes 800; the height is cut further, to leave room for the bars.
    window.setLeastClientSize(screen.width() + 500, screen.height() + 500);
    EXPECT_EQ(window.clientArea()->minimumWidth(), screen.width());
    // The menu bar and the status bar still fit on the screen beside the client area.
    EXPECT_LE(window.clientArea()->minimumHeight() + window.menuBar()->sizeHint().height() +
                  window.statusBar()->sizeHint().height(),
              screen.height());
}

// The table's Copy item puts the CSV on the system's clipboard, where other programs paste it.
TEST(QtMainWindow, CopyChainTablePutsItsCsvOnTheClipboard) {
    ensureApplication();
    MainWindow procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    EXPECT_EQ(shown(window.menuAction(kMenuCopyChainTable)), " Copy chain table");
    // The order matters: detection is made the current task, the next data is processed under it,
    // and only then is there a chain table to copy.
    window.menuAction(kMenuTaskDetection)->trigger();
    window.menuAction(kMenuProcessingNextData)->trigger();
    window.menuAction(kMenuCopyChainTable)->trigger();
    ASSERT_NE(procedure.state.lpChainsHeader, nullptr);
    // The expected text is built from the state after the copy, which works because nothing
    // processes data in between.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), chainTableCsv(*procedure.state.lpChainsHeader));

    QTimer::singleShot(0, [&] { window.menuAction(kMenuExit)->trigger(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(QtMainWindow, MouseEventsArriveWithSignedCoordinatesAndDoubleClicksAsTwoPresses) {
    ensureApplication();
    RecordingProcedure procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    EXPECT_GT(procedure.paints, 0);
    QWidget* client = window.clientArea();
    sendMouse(client, QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(client, QEvent::MouseMove, {-5, 7}, Qt::NoButton, Qt::LeftButton);
    sendMouse(client, QEvent::MouseButtonRelease, {-5, 7}, Qt::LeftButton, Qt::NoButton);
    sendMouse(client, QEvent::MouseButtonDblClick, {30, 40}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(client, QEvent::MouseButtonPress, {30, 40}, Qt::RightButton, Qt::RightButton);
    // Five events give four entries. The double click arrives as a second "down", the right button
    // leaves no entry, and x = -5, outside the client area, stays negative. The last number is 1
    // while the left button is held and 0 once it is released.
    EXPECT_EQ(procedure.events, (std::vector<std::string>{"down 30,40 1", "move -5,7 1", "up -5,7 0", "down 30,40 1"}));

    // Drops the mouse entries, so that the next comparison sees only the command.
    procedure.events.clear();
    window.menuAction(kMenuTaskAlphabet)->trigger();  // a click toggles nothing by itself
    EXPECT_EQ(procedure.events, (std::vector<std::string>{"command 40034"}));
    // The mark changes only through checkMenuItem(), which this procedure does not call. The same
    // is then tried from the checked side, where a trigger must not clear the mark.
    EXPECT_FALSE(window.menuAction(kMenuTaskAlphabet)->isChecked());
    window.checkMenuItem(kMenuTaskAlphabet, true);
    window.menuAction(kMenuTaskAlphabet)->trigger();
    EXPECT_TRUE(window.menuAction(kMenuTaskAlphabet)->isChecked());

    QTimer::singleShot(0, [&] {
        window.close();        // the title bar's close box: the same release as Exit
        window.closeWindow();  // and nothing twice
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // Two ways of closing in a row still give a single destroy().
    EXPECT_EQ(procedure.destroyed, 1);
}

TEST(QtMainWindow, CursorsCaptureAndTheEditControl) {
    ensureApplication();
    RecordingProcedure procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    QWidget* client = window.clientArea();
    const std::pair<CursorShape, Qt::CursorShape> shapes[] = {{CursorShape::SizeNS, Qt::SizeVerCursor},
                                                              {CursorShape::SizeNWSE, Qt::SizeFDiagCursor},
                                                              {CursorShape::Arrow, Qt::ArrowCursor}};
    for (const auto& [shape, expected] : shapes) {
        window.setCursor(shape);
        EXPECT_EQ(client->cursor().shape(), expected);
    }
    // Capture is Qt's mouse grab on the client area, so a drag that leaves the area still reports
    // to it. Each capture needs its release, or the grab would stay on the widget.
    window.setCapture();
    EXPECT_EQ(QWidget::mouseGrabber(), client);
    window.releaseCapture();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // Called by hand because the recording procedure creates no controls of its own.
    window.createEditControl();
    auto* edit = client->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->width(), 0);  // invisible until the parameter panel moves it
    // The rectangle is given as left, top, right, bottom, while QRect takes a width and a height:
    // 160 - 100 = 60 and 70 - 50 = 20.
    window.moveEditControl({100, 50, 160, 70});
    EXPECT_EQ(edit->geometry(), QRect(100, 50, 60, 20));
    window.setEditText("40");
    EXPECT_EQ(window.editText(), "40");

    QTimer::singleShot(0, [&] { window.closeWindow(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(QtMainWindow, FailedCreationReleasesTheHalfMadeWindowAndShowsNothing) {
    ensureApplication();
    RecordingProcedure procedure;
    // Must be set before start(), which reports the failed creation by returning false.
    procedure.createResult = false;
    QtMainWindow window(procedure, mainMenuTemplate());
    EXPECT_FALSE(window.start());
    // destroy() is called once even though create() failed, so a procedure must be able to release
    // a half-made state.
    EXPECT_EQ(procedure.destroyed, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(QtMainWindow, MessageBoxesShowTheirCaptionOrThePlatformDefault) {
    ensureApplication();
    RecordingProcedure procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    // Holds copies, since the box is gone by the time the checks run.
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    std::vector<Shown> shown;
    // Answers a single box, so it is called again before each messageBox(), which does not return
    // until its box is closed.
    auto answer = [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown.push_back({box->windowTitle(), box->text(), box->icon()});
            box->accept();
        });
    };
    answer();
    window.messageBox("Нет памяти для newSeriesHeader->lpPureData!", " getExtSeriesHeader ", MessageIcon::Warning);
    answer();
    window.messageBox("plain", nullptr, MessageIcon::None);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, " getExtSeriesHeader ");
    // The text is passed as UTF-8 bytes, so the Cyrillic must be decoded as UTF-8 to match; the
    // caption keeps its outer spaces.
    EXPECT_EQ(shown[0].text, QString::fromUtf8("Нет памяти для newSeriesHeader->lpPureData!"));
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    // A null caption gives the default title "Error", even for a box without an icon.
    EXPECT_EQ(shown[1].title, "Error");
    EXPECT_EQ(shown[1].icon, QMessageBox::NoIcon);
}

TEST(QtMainWindow, TheSaveDialogOffersTheTypesAndGivesABareNameTheDefaultExtension) {
    ensureApplication();
    RecordingProcedure procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    // The process id keeps test runs going on at the same time out of each other's folder.
    const QString folder = QDir::tempPath() + "/brimolax-save-dialog-" + QString::number(getpid());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const SaveFileRequest request{"Snapshot File Name", {{"Bitmap Files", "*.bmp"}, {"PCX Files", "*.pcx"}}, "bmp"};
    QString title;
    QStringList filters;
    // Queues the reply to the next dialog, with the name held by value because the timer fires
    // later. Title and filters are read before the dialog is closed, and the directory is set each
    // time so that a bare name resolves into the test's folder. An empty name cancels.
    auto answer = [&](const QString& name) {
        QTimer::singleShot(0, [&, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->setDirectory(folder);
            if (name.isEmpty()) return dialog->reject();
            dialog->selectFile(name);
            // QFileDialog keeps accept() protected; QDialog offers it.
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    answer("shot");
    // The bare name "shot" gets the request's default extension and comes back as a full path
    // ending in /shot.bmp.
    EXPECT_EQ(window.chooseSaveFile(request), (folder + "/shot.bmp").toStdString());
    EXPECT_EQ(title, "Snapshot File Name");
    EXPECT_EQ(filters, (QStringList{"Bitmap Files (*.bmp)", "PCX Files (*.pcx)"}));
    answer("SHOT.PCX");
    // A name with an extension keeps it, capitals included: no .bmp is added to SHOT.PCX.
    EXPECT_EQ(window.chooseSaveFile(request), (folder + "/SHOT.PCX").toStdString());
    answer("");
    // Cancel gives no value at all rather than an empty path.
    EXPECT_EQ(window.chooseSaveFile(request), std::nullopt);
    QDir(folder).removeRecursively();
}
