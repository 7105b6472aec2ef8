#include "shell/window/main_window.h"

#include <string>

#include "draw/paint_dispatch.h"
#include "resources/command_ids.h"
#include "shell/commands/startup.h"
#include "shell/input/button_keys.h"
#include "shell/input/mouse.h"
#include "shell/input/readout.h"
#include "shell/input/tool_tips.h"
#include "shell/window/command_handler.h"
#include "shell/window/status_line.h"

bool startApp(Host& host, ButtonPictures& pictures, AppState& state) {
    for (int k = 0; k < kButtonPictureCount; ++k) {
        pictures.pictures[k] = loadButtonPicture(kButtonPictures[k].resourceId);
        if (!pictures.pictures[k].bits) {
            const std::string text = std::string("No Bitmap <") + kButtonPictures[k].name + ">";
            host.messageBox(text, "Fatal Error", MessageIcon::None);
            return false;
        }
    }
    // The stock font needs no loading: every repaint selects it (paintMainWindow).
    startAppState(host, state);
    host.createEditControl();
    return true;
}

void releaseApp(Host& host, ButtonPictures& pictures, AppState& state) {
    for (Bitmap& picture : pictures.pictures) freeBitmap(picture);
    releaseAppState(host, state);
}

namespace {

// What decides the window's arrangement: the view, the buttons of the right-hand column
// (they follow the view and the task case) and whether the lost data panel is there (the
// series type). A narrow repaint serves a change within one arrangement; a click that
// changes the arrangement repaints the whole window, so nothing of the old one stays on
// screen or answers clicks.
struct Arrangement {
    int32_t viewMode = 0;
    uint16_t resultView = 0;
    uint16_t taskCase = 0;
    uint16_t seriesType = 0;
    bool operator==(const Arrangement&) const = default;
};

Arrangement arrangementOf(const AppState& state) {
    return {state.dwViewMode, state.wResultView, state.wTaskCase, state.wSeriesType};
}

template <class Action>
void repaintingNewArrangement(Host& host, const AppState& state, Action&& action) {
    const Arrangement before = arrangementOf(state);
    action();
    if (arrangementOf(state) != before) host.invalidateAll(true);
}

}  // namespace

void onKeyDown(Host& host, int keyCode) {
    // Codes 0 and 1 as the original tested them, and the digit keys 0 and 1, which are
    // what a user can actually press for it.
    if (keyCode == 0 || keyCode == 1 || keyCode == '0' || keyCode == '1') host.invalidateAll(true);
}

MainWindow::MainWindow() {
    initAppState(state);
}

bool MainWindow::create(Host& host) {
    const bool started = startApp(host, pictures, state);
    if (started) host.setStatusText(statusLine(state));
    return started;
}

void MainWindow::destroy(Host& host) {
    releaseApp(host, pictures, state);
}

void MainWindow::paint(Host& host, Surface& surface) {
    paintMainWindow(host, surface, pictures, state);
}

void MainWindow::command(Host& host, int commandId) {
    onCommand(host, commandId, state);
    // A menu command may change anything the window shows (its dialogs change settings
    // every view reads), and it comes at the user's pace: it repaints the whole window.
    // "Type more detales" alone asks to draw over the picture it keeps.
    if (commandId != kMenuTypeMoreDetails) host.invalidateAll(true);
    host.setStatusText(statusLine(state));
}

// The values under the mouse come from the layout of the last repaint, which the graphs
// on screen were drawn with.
void MainWindow::mouseMove(Host& host, int x, int y, unsigned keys) {
    repaintingNewArrangement(host, state, [&] { onMouseMove(host, x, y, keys, state); });
    host.setStatusText(statusLine(state, readoutAt(state, {x, y})));
}

void MainWindow::buttonDown(Host& host, int x, int y, unsigned keys) {
    repaintingNewArrangement(host, state, [&] { onButtonDown(host, x, y, keys, state); });
    host.setStatusText(statusLine(state));
}

void MainWindow::buttonUp(Host& host, int x, int y, unsigned keys) {
    repaintingNewArrangement(host, state, [&] { onButtonUp(host, x, y, keys, state); });
    host.setStatusText(statusLine(state));
}

void MainWindow::keyDown(Host& host, int keyCode) {
    if (const std::optional<Point> at = buttonPointForKey(state, keyCode)) {
        buttonDown(host, at->x, at->y, 0);
        buttonUp(host, at->x, at->y, 0);
        return;
    }
    onKeyDown(host, keyCode);
}

// Nothing lies under a mouse outside the window.
void MainWindow::mouseLeave(Host& host) {
    host.setStatusText(statusLine(state));
}

std::string MainWindow::toolTip(Host&, int x, int y) {
    return toolTipAt(state, {x, y});
}
