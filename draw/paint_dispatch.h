#pragma once
// One repaint of the main window: lays the window out afresh from the client size and
// the font, then draws the current view in the work area, the picture buttons and the
// value panels. Painting changes no setting; it writes the layout, selectAllOffered, and
// clears dwTypeMoreDetails once the series view has been drawn.
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/button_pictures.h"

struct AppState;

void paintMainWindow(Host& host, Surface& surface, const ButtonPictures& pictures, AppState& state);
