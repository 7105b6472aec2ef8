/*
 * Tells whether a completed error table exists, and turns the statistics settings into a graph
 * mode.
 */
#include "shell/commands/statistics_display.h"

#include "shell/commands/repaint_commands.h"
#include "shell/rules/graph_choice.h"
#include "state/app_state.h"
#include "stats/rest_error_header.h"

bool simulationResultShown(const AppState& state) {
    return state.lpRestErrorHeader != nullptr && state.lpRestErrorHeader->ifComplete != 0;
}

void showSimulationGraph(Host& host, AppState& state) {
    // Set before the repaint, so that the new graph is the one drawn.
    state.dwGraphMode = graphModeFor(state.dwHandlingCase, state.dwViewCase, state.dwBoundsIncluded);
    repaintSimulationGraph(host, state);
    state.dwViewMode = kViewResult;
}
