#pragma once
// The mouse on the parameter panel (view 10). A button-down tries " Cancel " and " OK ",
// then the pulse count marks (a click sets the number of pulses), the aPlus and bMinus
// handles and the wTmin and wTmax lines (a click starts a drag), then Restart, Next and
// Exit. A move over a handle or line makes it the hovered one (mouse captured, resize
// cursor); a move while dragging sets the value the pointer stands for, a line stopping
// at the last value consistent with the number of pulses; the button-up ends the drag.
// " OK " makes the next series with the panel's Tmin, Tmax and number of pulses;
// " Cancel " goes back to the series as it was, changing nothing.
#include "platform/geometry.h"

class Host;
struct AppState;

void clickParamsPanel(Host& host, Point at, AppState& state);
void releaseParamsPanel(Host& host, Point at, AppState& state);
void moveOverParamsPanel(Host& host, Point at, AppState& state);
