#pragma once
// What a backend's main window calls, one function per kind of window message: the
// shell implements it, the Qt and headless backends drive it. Everything runs on the
// one thread, one handler at a time (a command the shell sends itself is a nested call).
#include <string>

#include "platform/host.h"
#include "platform/surface.h"

// Mouse key flags passed with the mouse events.
constexpr unsigned kMouseLeftButton = 0x0001;
constexpr unsigned kMouseShift = 0x0004;
constexpr unsigned kMouseControl = 0x0008;

// Key codes of keyDown besides digits and capital letters (which are their characters),
// as the original's virtual keys.
constexpr int kKeyReturn = 0x0D;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeyDelete = 0x2E;
// Shift+Delete, given a code of its own: the one shifted key the window tells apart.
constexpr int kKeyShiftDelete = 0x12E;

class WindowProcedure {
public:
    virtual ~WindowProcedure() = default;

    // While the window is being made; false makes the creation fail.
    virtual bool create(Host& host) = 0;
    // The window is going away: release everything, once.
    virtual void destroy(Host& host) = 0;
    // Draw on a surface clipped to what was invalidated.
    virtual void paint(Host& host, Surface& surface) = 0;
    virtual void command(Host& host, int commandId) = 0;
    // Client coordinates, signed (a captured drag may leave the window).
    virtual void mouseMove(Host& host, int x, int y, unsigned keys) = 0;
    virtual void buttonDown(Host& host, int x, int y, unsigned keys) = 0;
    virtual void buttonUp(Host& host, int x, int y, unsigned keys) = 0;
    virtual void keyDown(Host& host, int keyCode) = 0;
    // The mouse has left the client area (not while it is captured).
    virtual void mouseLeave(Host&) {}
    // What the point (client coordinates) shows, as a tooltip's text; empty: nothing to say.
    virtual std::string toolTip(Host&, int, int) { return {}; }
};
