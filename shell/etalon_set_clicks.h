#pragma once
// Clicks in the etalon set view (view 5).
#include "platform/geometry.h"

class Host;
struct AppState;

// Next and Exit. Returns whether a rectangle was hit.
bool onEtalonSetClick(Host& host, Point at, AppState& state);
