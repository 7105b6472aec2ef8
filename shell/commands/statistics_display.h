#pragma once
// Show Statistical Simulation (40015): which graph of the last completed simulation the
// work area shows, from the handling case, view case and "bounds incl." that the
// statistics dialog set.
class Host;
struct AppState;

// True when there is a completed simulation to show.
bool simulationResultShown(const AppState& state);

// After the statistics dialog: the graph mode from its settings, the repaint of the work
// area, the button band and the changed value panels, and the result view.
void showSimulationGraph(Host& host, AppState& state);
