#pragma once
// Clicks on the result view: a legend of the alphabet band (alphabet recognition) or of
// the pattern tuples (tuple recognition) makes that alphabet or subset the current one and
// processes the next series with it; then the buttons of the column and the value panels.
#include "platform/geometry.h"

class Host;
struct AppState;

void clickResultView(Host& host, Point at, AppState& state);

// Restart, Next, Exit, the selection button and the value panels: the controls the
// result view shares with the selection panels, tried after their own. False when the
// point hit none of them.
bool clickResultViewButtons(Host& host, Point at, AppState& state);
