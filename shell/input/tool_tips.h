#pragma once
// The tooltips of the window's controls: what a control under the point is and what a
// click on it does, in the view shown, as the last repaint laid it out.
#include <string>

#include "platform/geometry.h"

struct AppState;

// The etalon cells, the picture buttons, the value panels' items, the selection panels'
// cells, buttons and rows, the result view's legends and the parameter panel's marks;
// empty where the point is on none of them.
std::string toolTipAt(const AppState& state, Point at);
