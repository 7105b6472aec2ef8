#pragma once
// The parameter panel (view 10): the diagram of the placement constraints of the
// current series in the work area, with the pulse axis and its count marks, the bounds
// aPlus and bMinus with their handles, the four constraint lines (two of them draggable),
// the text block of the values, the edit control for wTmin, and " Cancel " and " OK ".
#include "platform/host.h"
#include "platform/surface.h"

struct AppState;
struct ParamsHeader;

// Draws the panel for the header into the work area of the last layout, storing every
// rectangle, line and value it used; every repaint draws the panel whole, so no mark
// of an earlier drawing stays. A null header draws nothing; a diagram without value scales (Mmax of 1, no
// plot room, b = a) shows why instead of the plot. Returns the header.
ParamsHeader* drawParamsPanel(Host& host, Surface& surface, AppState& state, ParamsHeader* header);
