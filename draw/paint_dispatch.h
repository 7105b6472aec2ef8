#pragma once
// One repaint of the main window: lays the window out afresh from the client size and
// the font, then draws the current view in the work area, the picture buttons and the
// value panels. Painting changes no setting; it writes the layout, selectAllOffered, and
// clears dwTypeMoreDetails once the series view has been drawn.
#include "draw/simulation_graph.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "resources/button_pictures.h"

struct AppState;

void paintMainWindow(Host& host, Surface& surface, const ButtonPictures& pictures, AppState& state);

// What the work area shows now besides the views with controls: the series view of the
// last processing, the graph of the last complete simulation, or neither.
enum class WorkAreaPicture { Other, SeriesView, SimulationGraph };
WorkAreaPicture workAreaPicture(const AppState& state);

// The simulation graph as the repaint draws it from the state (valid while
// workAreaPicture says it is shown).
SimulationGraphView simulationGraphView(const AppState& state);
