#pragma once
// Clicks on the subset panel (view 9) and the alphabet panel (view 11): the palette
// cells, the strip's slots, the text buttons and the stored rows, as the last repaint
// laid them out. Each returns whether it hit one; otherwise the result view's buttons
// get the click.
#include "platform/geometry.h"

class Host;
struct AppState;

bool onSubsetPanelClick(Host& host, Point at, AppState& state);
bool onAlphabetPanelClick(Host& host, Point at, AppState& state);
