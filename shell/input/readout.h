#pragma once
// The values under the mouse on the graphs of the result view: on the series graphs the
// sample and the series' values there, on the simulation graph the nearest point of its
// curves. Read from the layout of the last repaint and the records it drew.
#include <string>

#include "platform/geometry.h"

struct AppState;

// "sample 123: true 45, noisy 50, restored 44" (restored where that graph is drawn),
// "5 pulses, noise 35: error 0.1234" ("all pulse counts" for a summed curve); empty
// where the point is on no graph.
std::string readoutAt(const AppState& state, Point at);
