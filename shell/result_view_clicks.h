#pragma once
// Clicks in the result view (view 6), whose buttons the selection panels share.
#include "platform/geometry.h"

class Host;
struct AppState;

// Going on to the next data: the selection the task needs is stored into the series and
// the next series made and processed, or, while there is none, its panel shown.
void continueWithSelection(Host& host, AppState& state);

// Restart, Next and Exit. Returns whether a rectangle was hit.
bool onResultViewButtons(Host& host, Point at, AppState& state);
