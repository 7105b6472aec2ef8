#pragma once
// The mouse actions several views share: going on to the next data, the selection
// button (Select All / Unselect All), the three value panels, and sending a command.
#include "platform/geometry.h"

class Host;
struct AppState;

// Sends an internal or menu command to the window itself: handled before this returns.
void sendCommand(Host& host, int commandId, AppState& state);

// What the Next button and the value panels go on with, by task case: stores the
// selections the task needs into the series and sets the view; returns the command to
// send (205 to make and process the next series, or a repaint of the view that still
// lacks a selection).
int continueWithSelection(Host& host, AppState& state);

// The selection button, where the last repaint laid it out: Select All marks every etalon
// required, Unselect All clears every flag word; the etalon set is shown (213). The
// result view also asks for the button band. False when the point is not on it.
bool clickSelectionButton(Host& host, Point at, bool bandChanged, AppState& state);

// An item of a value panel: the series length or noise level choice for the next series
// (made and processed at once when the view goes on to the result), or the lost data
// level of the cut-off types. False when no item is hit.
bool clickValuePanels(Host& host, Point at, AppState& state);
