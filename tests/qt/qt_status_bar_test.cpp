// The Qt window's status bar, tooltips and values under the mouse: what the shell words,
// shown where a user reads it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>

#include "draw/series_view.h"
#include "platform/qt/qt_main_window.h"
#include "qt_application.h"
#include "resources/command_ids.h"
#include "resources/menu_template.h"
#include "shell/window/main_window.h"
#include "shell/window/status_line.h"
#include "state/selection_panels.h"

namespace {

// Handling one event can post others, such as a repaint after a layout, so the queue is worked
// through several times before anything is checked.
void settle() {
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
}

// The edges are inclusive and halved as integers: 10 and 15 give 12, still inside the rectangle.
QPoint middle(const InclusiveRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

TEST(QtStatusBar, TellsTheSettingsUnderAClientAreaThatLeavesItRoom) {
    ensureApplication();
    MainWindow procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    EXPECT_EQ(window.statusText().toStdString(), statusLine(procedure.state));
    window.menuAction(kMenuTaskDetection)->trigger();
    settle();
    EXPECT_TRUE(window.statusText().startsWith("Detection  |  known number of whole pulses  |  required: a  |"))
        << window.statusText().toStdString();

    // The picture is the client area's: the status bar below it takes none of it.
    const QRect client = window.clientArea()->geometry();
    EXPECT_TRUE(window.statusBar()->isVisible());
    // QRect::bottom is the last row inside the rectangle, so the strict comparison rules out a
    // shared row.
    EXPECT_LT(client.bottom(), window.statusBar()->geometry().top());
    EXPECT_EQ(window.framebuffer().height, client.height());
    EXPECT_EQ(procedure.state.layout.exitButtonRect.left, window.framebuffer().width - 154);
    // A zero timer fires once the event loop runs, so the window closes inside exec, which must
    // then return 0.
    QTimer::singleShot(0, [&] { window.closeWindow(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(QtStatusBar, TooltipsAndValuesUnderTheMouseComeFromTheShell) {
    ensureApplication();
    MainWindow procedure;
    QtMainWindow window(procedure, mainMenuTemplate());
    ASSERT_TRUE(window.start());
    settle();
    QWidget* client = window.clientArea();
    const QPoint cell = middle(procedure.state.alphabetPanel.paletteRects[2]);
    // The event is sent by hand, so no hover delay has to pass; it carries the point both in the
    // widget's and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, cell, client->mapToGlobal(cell));
    QCoreApplication::sendEvent(client, &help);
    EXPECT_EQ(QToolTip::text(), "Etalon c: add it to the selection");

    // Nothing to say: the client area takes no tooltip there.
    const QPoint empty(procedure.state.layout.workAreaRect.right - 3, procedure.state.layout.workAreaRect.bottom - 3);
    QHelpEvent nothing(QEvent::ToolTip, empty, client->mapToGlobal(empty));
    QCoreApplication::sendEvent(client, &nothing);
    // Qt events start out accepted, so false here means the event was ignored on its way.
    EXPECT_FALSE(nothing.isAccepted());

    // A processed series: a move over its noisy graph puts the sample into the status bar.
    window.menuAction(kMenuTaskJoint)->trigger();
    settle();
    // The mode is written straight into the state, so the repaint is asked for explicitly and
    // settled before the next button's rectangle is read.
    procedure.state.dwViewMode = kViewEtalonSet;
    window.invalidateAll(true);
    settle();
    const QPoint next = middle(procedure.state.layout.nextButtonRect);
    // In Qt the held buttons describe the moment after the event: the press already counts the
    // left button, the release no longer does.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, next, client->mapToGlobal(next), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &click);
    }
    settle();
    // Stops the test if the click did not lead to the result view, since the graph's place is read
    // below without a further check.
    ASSERT_EQ(procedure.state.dwViewMode, kViewResult);
    const QPoint over = middle(seriesViewLayout(procedure.state)->graphs[1]);
    // No button is held, so this is a plain hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, over, client->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &move);
    EXPECT_TRUE(window.statusText().contains("  |  sample ")) << window.statusText().toStdString();
    // Once the mouse has left, nothing lies under it.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(client, &leave);
    // The whole line is compared, so a sample left over from the move would fail here.
    EXPECT_EQ(window.statusText().toStdString(), statusLine(procedure.state));
    QTimer::singleShot(0, [&] { window.closeWindow(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
