#pragma once
// What a sound program keeps true after every event of a session, whatever the user did.
// Each check gives the first broken rule in words, or an empty text.
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/repaint_region.h"
#include "platform/window_procedure.h"
#include "state/app_state.h"

// The state: codes within their sets, every count within the array it counts, the
// required list equal to the required flags, the choice list inside a list it may point
// to, every pulse of the series and every found chain inside the series, the panels'
// counts within their storage.
std::string stateFault(const AppState& state);

// The window: the framebuffer the size of the client area and the waiting repaint
// region inside it.
std::string windowFault(const Host& host, const RepaintRegion& waiting);

// The picture: what the window shows equals a full, erasing repaint of the current state
// through its procedure, and that repaint lays out the same rectangles for the mouse (what
// takes clicks is what is shown). Leaves the state as the full repaint left it; `full`
// receives that picture (pass the same buffer every time: it is reused).
std::string pictureFault(Host& host, WindowProcedure& procedure, const AppState& state, PixelBuffer& full);

// Every rectangle the last repaint laid out and the mouse code hit-tests, in a fixed
// order: buttons, cells, value panels, the panels' palettes, strips, rows, buttons and
// legends, the parameter panel's handles and areas.
std::vector<InclusiveRect> laidOutRectangles(const AppState& state);
