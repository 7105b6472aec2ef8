#pragma once
// One event of a random session: what a user can do to the window. Every event is made
// from the session's seed and its own index alone, so that a failing session can be
// replayed with some of its events dropped. Positions are kept in thousandths of the
// client area (or of the rectangle aimed at), so that they still mean something after
// the window changed its size.
#include <cstdint>
#include <string>
#include <vector>

enum class EventKind {
    Menu,          // a menu command, its dialogs answered at random
    Click,         // a click anywhere in the client area
    ClickLaidOut,  // a click on one of the rectangles the last repaint laid out
    Drag,          // button down on a draggable line, handle or rectangle, moves, button up
    Hover,         // mouse moves without a button
    Key,
    Resize,
    Simulation,  // a small statistical simulation, often cancelled
    SaveImage,   // Save image as... answered with a good or a bad path
};

struct SessionEvent {
    EventKind kind = EventKind::Key;
    int command = 0;
    int x = 0;  // thousandths
    int y = 0;
    uint32_t target = 0;  // which laid-out rectangle or drag target, modulo their number
    int width = 0;
    int height = 0;
    int key = 0;
    uint64_t detail = 0;  // seeds the dialog answers, the moves, the simulation values, the path
    bool repaint = true;  // the window repaints before the next input arrives
};

// Every item of the menu, in menu order.
const std::vector<int>& menuCommands();

SessionEvent makeSessionEvent(uint64_t seed, int index);
std::string describeSessionEvent(const SessionEvent& event);
