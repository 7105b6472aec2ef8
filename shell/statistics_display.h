#pragma once
// Show Statistical Simulation (40015): which graph of the last completed simulation the
// work area shows, from the handling case, view case and "bounds incl." that the
// statistics dialog set.
#include <cstdint>

class Host;
struct AppState;

// Detection error (2): componentwise 2, summary 3. Recognition error (3): componentwise 4,
// summary 5, each with the bound curves (12, 13) when bounds are included. Anything else
// is the restoring error: componentwise 0, summary 1.
int32_t graphModeFor(int32_t handlingCase, int32_t viewCase, int32_t boundsIncluded);

// True when there is a completed simulation to show.
bool simulationResultShown(const AppState& state);

// After the statistics dialog: the graph mode from its settings, the repaint of the work
// area, the button band and the changed value panels, and the result view.
void showSimulationGraph(Host& host, AppState& state);
