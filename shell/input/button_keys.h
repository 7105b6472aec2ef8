#pragma once
// The drawn buttons from the keyboard: Enter presses the default button of the view shown
// (Next on the etalon set and the result view, OK on the selection panels and the
// parameter panel), Escape its Cancel where the view has one (the panels). A key is a
// click at the middle of the button where the last repaint laid it out, so the key does
// exactly what the mouse does there, and nothing while the button is not on screen.
#include <optional>

#include "platform/geometry.h"

struct AppState;

// Where the key clicks, or none when it presses no button in the view shown.
std::optional<Point> buttonPointForKey(const AppState& state, int keyCode);
