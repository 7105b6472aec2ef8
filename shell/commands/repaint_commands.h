#pragma once
// The repaints the commands and the mouse ask for: each invalidates rectangles of the
// last layout (or of the selection panels) and draws nothing.
#include "platform/geometry.h"

class Host;
struct AppState;
struct SelectionPanel;

// The work area's view, with the texts that run on past it: the whole client area.
void invalidateWorkArea(Host& host, bool erase);

// A layout rectangle includes its right and bottom edges, which are drawn too: the
// platform's rectangle ends one pixel further.
Rect invalidationRect(const InclusiveRect& rect);

// Requested values from the three value-panel choices; full repaint.
void applyChoices(Host& host, AppState& state);
// The pressed look of the current etalon's cell (and of the previous one in
// detection, else the selection button).
void repaintPressedEtalon(Host& host, const AppState& state);
// The work area, the selection button and, when flagged, the button band.
void repaintView(Host& host, AppState& state);
// The result, without erasing after " Type more detales ", and the value panels
// and the button band whose flags are set (the flags are cleared).
void repaintResult(Host& host, AppState& state);
// The value panels whose changed flags are set (the flags are cleared).
void repaintChangedValuePanels(Host& host, AppState& state);
// The simulation graph: the work area and the button band, erased, and the changed
// value panels.
void repaintSimulationGraph(Host& host, AppState& state);
// The box of the subset or alphabet being assembled.
void repaintPanelBox(Host& host, const AppState& state);
// The frames of a panel's stored rows, then the box.
void repaintStoredRows(Host& host, const SelectionPanel& panel, const AppState& state);
// The palette cell alphabetItemToRepaint of the alphabet panel.
void repaintAlphabetItem(Host& host, const AppState& state);
