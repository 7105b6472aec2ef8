#pragma once
// The main window's procedure: what each window message does. Creation runs the start-up
// (the button pictures, the state, the edit control), commands go to the command
// handler, the mouse to the mouse code, a repaint to the paint dispatch, Enter and Escape
// press the drawn buttons (shell/input/button_keys.h), keys 0 and 1 repaint everything,
// and destruction releases everything in the fixed order. After each the status bar
// tells the settings (and the values under the mouse). The
// backend runs the message loop and ends it with exit code 0 once the window is gone.
#include "platform/window_procedure.h"
#include "resources/button_pictures.h"
#include "state/app_state.h"

// Start-up while the window is made: loads the five button pictures (a missing one is
// reported as "No Bitmap <name>" and fails the creation), then the state, then the
// child edit control. Returns false only for a missing picture.
bool startApp(Host& host, ButtonPictures& pictures, AppState& state);

// The release sequence: the pictures, then everything the state owns. Accepts a partly
// made window and may run again without releasing anything twice.
void releaseApp(Host& host, ButtonPictures& pictures, AppState& state);

// Keys 0 and 1 repaint the whole client area with erasing; other keys do nothing.
void onKeyDown(Host& host, int keyCode);

class MainWindow : public WindowProcedure {
public:
    MainWindow();

    bool create(Host& host) override;
    void destroy(Host& host) override;
    void paint(Host& host, Surface& surface) override;
    void command(Host& host, int commandId) override;
    void mouseMove(Host& host, int x, int y, unsigned keys) override;
    void buttonDown(Host& host, int x, int y, unsigned keys) override;
    void buttonUp(Host& host, int x, int y, unsigned keys) override;
    void keyDown(Host& host, int keyCode) override;
    void mouseLeave(Host& host) override;
    std::string toolTip(Host& host, int x, int y) override;

    AppState state;
    ButtonPictures pictures;
};
