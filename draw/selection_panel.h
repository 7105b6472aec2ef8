#pragma once
// Views 9 and 11: a selection panel, the subset panel or the alphabet panel. A palette of
// the required etalons, the strip holding the selection being assembled, a row of text
// buttons and, in the forms that keep rows, the list of stored rows; the alphabet panel
// shows the etalons already in an alphabet dimmed in its palette. Drawing lays out the
// rectangles the mouse code tests.
#include <cstdint>

#include "platform/host.h"
#include "platform/surface.h"

struct AppState;
struct SelectionPanel;
struct SeriesHeader;

// The panel must be prepared; its form follows the task case (state.wTaskCase). When the
// button rectangles cannot be made the failure is reported and nothing is drawn (the next
// repaint tries again). Also stores panelBoxRect.
void drawSelectionPanel(Host& host, Surface& surface, uint16_t requiredCount, const uint16_t* requiredList,
                        const SeriesHeader* series, SelectionPanel& panel, AppState& state);
