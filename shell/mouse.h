#pragma once
// The left mouse button: a button-down acts in every view, by dwViewMode, on the
// rectangles the last repaint laid out (all four edges inside); each view's actions live
// in their own file. Button-up and moves act only on the parameter panel.
#include "platform/geometry.h"

class Host;
struct AppState;

void onButtonDown(Host& host, Point at, AppState& state);
