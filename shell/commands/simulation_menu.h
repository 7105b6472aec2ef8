#pragma once
// The simulation commands of the " Processing" menu. Statistical Simulation (40012) asks
// its dialogs (105, then 110), runs the simulation on
// worker threads under the progress dialog, and, when the run completed, goes on as Show
// Statistical Simulation (40015): the statistics dialog (114 for the recognition task,
// else 113) chooses the graph of the last completed simulation, which the work area then
// shows.
class Host;
struct AppState;

void statisticalSimulation(Host& host, AppState& state);
void showStatisticalSimulation(Host& host, AppState& state);
