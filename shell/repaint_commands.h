#pragma once
// The internal commands that only ask for repaints: each invalidates rectangles of the
// last layout (or of the selection panels) and draws nothing.
#include "platform/geometry.h"

class Host;
struct AppState;
struct SelectionPanel;

// The work area, enlarged by 10 pixels upward for this call only.
void invalidateWorkArea(Host& host, const AppState& state, bool erase);

// A layout rectangle is handed to the platform with the same four numbers.
Rect invalidationRect(const InclusiveRect& rect);

// 211: requested values from the three value-panel choices; full repaint.
void applyChoices(Host& host, AppState& state);
// 212: the pressed look of the current etalon's cell (and of the previous one in
// detection, else the selection button).
void repaintPressedEtalon(Host& host, const AppState& state);
// 213: the work area, the selection button and, when flagged, the button band.
void repaintView(Host& host, AppState& state);
// 218: the result, without erasing after " Type more detales ", and the value panels
// and the button band whose flags are set (the flags are cleared).
void repaintResult(Host& host, AppState& state);
// The value panels whose changed flags are set (the flags are cleared).
void repaintChangedValuePanels(Host& host, AppState& state);
// The simulation graph: the work area and the button band, erased, and the changed
// value panels.
void repaintSimulationGraph(Host& host, AppState& state);
// 221 and 225: the box of the subset or alphabet being assembled.
void repaintPanelBox(Host& host, const AppState& state);
// 224 and 226: the frames of a panel's stored rows, then the box.
void repaintStoredRows(Host& host, const SelectionPanel& panel, const AppState& state);
// 227: the palette cell alphabetItemToRepaint of the alphabet panel.
void repaintAlphabetItem(Host& host, const AppState& state);
