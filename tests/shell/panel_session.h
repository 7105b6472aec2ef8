#pragma once
// The window program on a headless host of 1280 × 1000 from start-up, repainted after
// every step as the real window would be, and driven by clicks on the rectangles its
// last repaint laid out.
#include "platform/headless/headless_host.h"
#include "platform/raster/region_painter.h"
#include "shell/main_window.h"

inline Point middleOf(const InclusiveRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

struct PanelSession {
    HeadlessHost host{{0, 0, 1280, 1000}};
    MainWindow window;
    AppState& state = window.state;

    PanelSession() {
        host.procedure = &window;
        started = window.create(host);
        host.invalidateAll(true);
        repaintHeadless(host);
    }
    ~PanelSession() { window.destroy(host); }
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    // The requests of one click are kept in `invalidations` until the next click.
    void clickAt(Point at) {
        host.invalidations.clear();
        window.buttonDown(host, at.x, at.y, kMouseLeftButton);
        window.buttonUp(host, at.x, at.y, 0);
        repaintHeadless(host);
    }
    void click(const InclusiveRect& rect) { clickAt(middleOf(rect)); }
    void command(int commandId) {
        window.command(host, commandId);
        repaintHeadless(host);
    }
    bool invalidated(const InclusiveRect& rect) const {
        for (const RecordedInvalidation& request : host.invalidations) {
            if (!request.rect) return true;
            const Rect& r = *request.rect;
            if (r.left <= rect.left && r.top <= rect.top && r.right >= rect.right && r.bottom >= rect.bottom)
                return true;
        }
        return false;
    }

    bool started = false;
};
