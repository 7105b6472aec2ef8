/*
 * Turns the handling case, view case and bounds flag into one graph mode and repaints with it.
 * showSimulationGraph stores the mode before the repaint and switches to the result view only
 * after it.
 */
#include "shell/statistics_display.h"

#include "draw/simulation_graph.h"
#include "shell/repaint_commands.h"
#include "state/app_state.h"
#include "stats/rest_error_header.h"

int32_t graphModeFor(int32_t handlingCase, int32_t viewCase, int32_t boundsIncluded) {
    const bool componentwise = viewCase == 1;
    switch (handlingCase) {
        case 2:
            return componentwise ? kGraphDetection : kGraphDetectionSummary;
        // Bounds count in this case alone: 3 with view case 2 and bounds included gives the
        // summary bounds mode.
        case 3:
            if (componentwise) return boundsIncluded ? kGraphRecognitionBounds : kGraphRecognition;
            return boundsIncluded ? kGraphRecognitionSummaryBounds : kGraphRecognitionSummary;
        default:
            return componentwise ? kGraphRestoring : kGraphRestoringSummary;
    }
}

bool simulationResultShown(const AppState& state) {
    // The null test must come first: no header exists before a simulation.
    return state.lpRestErrorHeader != nullptr && state.lpRestErrorHeader->ifComplete != 0;
}

void showSimulationGraph(Host& host, AppState& state) {
    state.dwGraphMode = graphModeFor(state.dwHandlingCase, state.dwViewCase, state.dwBoundsIncluded);
    repaintSimulationGraph(host, state);
    state.dwViewMode = kViewResult;
}
