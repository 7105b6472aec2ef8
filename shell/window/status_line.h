#pragma once
// The status bar's line: what the next series is made and processed with.
#include <string>

struct AppState;

// The task (as its menu item names it), the series type, the required etalons by their
// letters, the series length and the noise level. Where the series on screen was made with
// another length or noise level, the value the next series takes follows in brackets.
std::string statusLine(const AppState& state);

// The line with what lies under the mouse after it, when there is anything.
std::string statusLine(const AppState& state, const std::string& underMouse);
