#pragma once
// The main window on a headless host of 1280 × 1024, started and painted once, driven as
// a user would: a click at the middle of a rectangle of the last layout, then the repaint
// the click asked for.
#include "platform/headless/headless_host.h"
#include "platform/raster/region_painter.h"
#include "shell/main_window.h"

struct OpenWindow {
    MainWindow window;
    HeadlessHost host{Rect{0, 0, 1280, 1024}};
    AppState& state = window.state;

    OpenWindow() {
        host.procedure = &window;
        window.create(host);
        host.invalidateAll(true);
        repaintHeadless(host);
    }
    ~OpenWindow() { host.closeWindow(); }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    // A menu or internal command, then its repaint.
    void command(int commandId) {
        window.command(host, commandId);
        repaintHeadless(host);
    }
    void clickAt(int x, int y) {
        host.invalidations.clear();
        window.buttonDown(host, x, y, kMouseLeftButton);
        window.buttonUp(host, x, y, 0);
        if (!host.closed) repaintHeadless(host);
    }
    void click(const InclusiveRect& rect) { clickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }
    // Shows a view as its command would, painted.
    void show(int32_t viewMode) {
        state.dwViewMode = viewMode;
        host.invalidateAll(true);
        repaintHeadless(host);
    }
};
