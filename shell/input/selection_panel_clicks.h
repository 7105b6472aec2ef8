#pragma once
// Clicks on a selection panel, the subset panel (view 9) or the alphabet panel (view 11):
// the palette cells, the strip's slots, the text buttons and the stored rows, as the last
// repaint laid them out.
#include "platform/geometry.h"

class Host;
struct AppState;
struct SelectionPanel;

// Whether the click hit one of the panel's controls; otherwise the result view's buttons
// get it.
bool onSelectionPanelClick(Host& host, Point at, SelectionPanel& panel, AppState& state);
