#pragma once
// The drawn buttons from the keyboard. Enter presses the default button of the view shown
// (Next on the etalon set and the result view, OK on the selection panels and the
// parameter panel), Escape its Cancel where the view has one (the panels); on the
// selection panels Delete presses Delete, Shift+Delete Delete All, and A, C and Q Accept,
// Clear All and Quick. A key is a click at the middle of the button where the last
// repaint laid it out, so the key does exactly what the mouse does there, and nothing
// while the button is not on screen.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/geometry.h"

struct AppState;

// Where the key clicks, or none when it presses no button in the view shown.
std::optional<Point> buttonPointForKey(const AppState& state, int keyCode);

// The key of a selection panel's button as its tooltip names it ("Shift+Del"); empty
// where no key presses it.
std::string panelButtonKeyName(int32_t button);
