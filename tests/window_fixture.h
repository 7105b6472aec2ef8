#pragma once
// The main window on a headless host, started and painted once, driven as a user would:
// a menu command or a click at the middle of a rectangle of the last layout, then the
// repaint it asked for. Once the window is closed nothing more reaches it.
#include "platform/headless/headless_host.h"
#include "platform/raster/region_painter.h"
#include "shell/window/main_window.h"

inline Point middleOf(const InclusiveRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

struct OpenWindow {
    // For a test that starts the window itself (with an allocation set to fail, say).
    struct NotStarted {};

    MainWindow window;
    HeadlessHost host;
    AppState& state = window.state;
    bool started = false;

    explicit OpenWindow(Rect client = {0, 0, 1280, 1024}) : OpenWindow(client, NotStarted{}) { start(); }
    OpenWindow(Rect client, NotStarted) : host(client) { host.procedure = &window; }
    ~OpenWindow() { host.closeWindow(); }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    // False when the window could not be made (the program then ends at once).
    bool start() {
        started = window.create(host);
        if (started) repaintAll();
        return started;
    }
    void repaintAll() {
        host.invalidateAll(true);
        repaintHeadless(host);
    }
    // A menu command, then its repaint.
    void command(int commandId) {
        window.command(host, commandId);
        if (!host.closed) repaintHeadless(host);
    }
    // The requests of one click are kept in `host.invalidations` until the next click.
    void clickAt(Point at) {
        host.invalidations.clear();
        window.buttonDown(host, at.x, at.y, kMouseLeftButton);
        if (!host.closed) window.buttonUp(host, at.x, at.y, 0);
        if (!host.closed) repaintHeadless(host);
    }
    void click(const InclusiveRect& rect) { clickAt(middleOf(rect)); }
    // A key in the client area, then its repaint.
    void press(int keyCode) {
        host.invalidations.clear();
        window.keyDown(host, keyCode);
        if (!host.closed) repaintHeadless(host);
    }
    // Shows a view as its command would, painted.
    void show(int32_t viewMode) {
        state.dwViewMode = viewMode;
        repaintAll();
    }
    // Whether the last click asked for `rect` (or more) to be repainted.
    bool invalidated(const InclusiveRect& rect) const {
        for (const RecordedInvalidation& request : host.invalidations) {
            if (!request.rect) return true;
            const Rect& r = *request.rect;
            if (r.left <= rect.left && r.top <= rect.top && r.right >= rect.right && r.bottom >= rect.bottom)
                return true;
        }
        return false;
    }
};
