#include "shell/window/main_window.h"

#include <string>

#include "draw/paint_dispatch.h"
#include "shell/commands/startup.h"
#include "shell/input/mouse.h"
#include "shell/window/command_handler.h"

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

void onKeyDown(Host& host, int keyCode) {
    // Codes 0 and 1 as the original tested them, and the digit keys 0 and 1, which are
    // what a user can actually press for it.
    if (keyCode == 0 || keyCode == 1 || keyCode == '0' || keyCode == '1') host.invalidateAll(true);
}

MainWindow::MainWindow() {
    initAppState(state);
}

bool MainWindow::create(Host& host) {
    return startApp(host, pictures, state);
}

void MainWindow::destroy(Host& host) {
    releaseApp(host, pictures, state);
}

void MainWindow::paint(Host& host, Surface& surface) {
    paintMainWindow(host, surface, pictures, state);
}

void MainWindow::command(Host& host, int commandId) {
    onCommand(host, commandId, state);
}

void MainWindow::mouseMove(Host& host, int x, int y, unsigned keys) {
    onMouseMove(host, x, y, keys, state);
}

void MainWindow::buttonDown(Host& host, int x, int y, unsigned keys) {
    onButtonDown(host, x, y, keys, state);
}

void MainWindow::buttonUp(Host& host, int x, int y, unsigned keys) {
    onButtonUp(host, x, y, keys, state);
}

void MainWindow::keyDown(Host& host, int keyCode) {
    onKeyDown(host, keyCode);
}
