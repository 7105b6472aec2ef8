/*
 * Stores which simulation graph to show and maps such a choice to the number of the graph to draw.
 * The setter checks a fixed bound before its first write, so a refused choice leaves the state
 * untouched. The mapping reads only its arguments and does not depend on the setter having run.
 */
#include "shell/rules/graph_choice.h"

#include "draw/simulation_graph.h"
#include "state/app_state.h"

SettingProblem checkUpperBound(double bound) {
    // Phrased as a test for acceptance, so that a NaN, which fails both comparisons, is refused
    // too.
    if (bound >= kLeastUpperBound && bound <= kLargestUpperBound) return {};
    char text[160];
    std::snprintf(text, sizeof text, "upper bound %g is out of range %g..%g", bound, kLeastUpperBound,
                  kLargestUpperBound);
    return {SettingField::UpperBound, false, text};
}

SettingProblem setGraphChoice(const GraphChoice& choice, AppState& state) {
    if (choice.fixedUpperBound) {
        if (SettingProblem problem = checkUpperBound(choice.upperBound)) return problem;
    }
    state.dwHandlingCase = choice.handlingCase;
    state.dwViewCase = choice.viewCase;
    state.dwFixedUpperBound = choice.fixedUpperBound ? 1 : 0;
    if (choice.fixedUpperBound) state.UpperBound = choice.upperBound;
    if (choice.boundsIncluded) state.dwBoundsIncluded = *choice.boundsIncluded ? 1 : 0;
    return {};
}

int32_t graphModeFor(int32_t handlingCase, int32_t viewCase, int32_t boundsIncluded) {
    // A view other than 1 counts as summary.
    const bool componentwise = viewCase == 1;
    switch (handlingCase) {
        case 2:
            return componentwise ? kGraphDetection : kGraphDetectionSummary;
        case 3:
            if (componentwise) return boundsIncluded ? kGraphRecognitionBounds : kGraphRecognition;
            return boundsIncluded ? kGraphRecognitionSummaryBounds : kGraphRecognitionSummary;
        default:
            return componentwise ? kGraphRestoring : kGraphRestoringSummary;
    }
}
