#pragma once
// Clicks on the etalon set view: an etalon cell chooses the etalon (Detection) or toggles
// whether it is required; Next processes the next series with the required etalons; Exit;
// the selection button; the value panels.
#include "platform/geometry.h"

class Host;
struct AppState;

void clickEtalonSetView(Host& host, Point at, AppState& state);
