/*
 * Builds the text for the point under the mouse, or an empty string where there is nothing to
 * tell. readoutAt asks workAreaPicture what the work area shows and hands the point to the
 * matching reader, which looks up the nearest data and formats it. Nothing in the state is
 * changed.
 */
#include "shell/input/readout.h"

#include <cstdio>
#include <optional>

#include "draw/paint_dispatch.h"
#include "draw/series_graphs.h"
#include "draw/series_view.h"
#include "draw/simulation_graph.h"
#include "model/series_header.h"
#include "state/app_state.h"

namespace {

std::string seriesReadout(const AppState& state, Point at) {
    const std::optional<SeriesViewLayout> layout = seriesViewLayout(state);
    const SeriesHeader* series = state.lpSeriesHeader;
    if (!layout || !series || series->dwSeriesSize < 2) return {};
    const bool restored = restoredGraphShown(*series);
    const int graphs = restored ? 3 : 2;
    // The graph hit serves only to turn the column into a sample index; the text lists the same
    // kinds of value whichever graph it was. The third graph is tried only when the restored one
    // is shown.
    for (int k = 0; k < graphs; ++k) {
        const InclusiveRect& graph = layout->graphs[k];
        if (!graph.contains(at)) continue;
        const int64_t i = sampleAtColumn(graph, at.x, series->dwSeriesSize);
        std::string text = "sample " + std::to_string(i) + ": true " + std::to_string(series->lpPureData[i]) +
                           ", noisy " + std::to_string(series->lpNoisyData[i]);
        if (restored) text += ", restored " + std::to_string(restoredSample(*series, i));
        return text;
    }
    return {};
}

std::string simulationReadout(const AppState& state, Point at) {
    // Both headers are dereferenced unchecked, so this may run only when workAreaPicture has
    // answered SimulationGraph.
    const std::optional<SimulationGraphPoint> point =
        nearestGraphPoint(simulationGraphView(state), *state.lpRestErrorHeader, *state.lpSeriesHeader, at);
    if (!point) return {};
    // Zero pulses marks the summed curve. A point with 1 pulse, noise 35 and error 0.12344 reads
    // "1 pulse, noise 35: error 0.1234".
    const std::string pulses = point->pulses == 0
                                   ? "all pulse counts"
                                   : std::to_string(point->pulses) + (point->pulses == 1 ? " pulse" : " pulses");
    char error[40];
    std::snprintf(error, sizeof error, "%.4f", point->error);
    return pulses + ", noise " + std::to_string(point->noiseLevel) + ": error " + error;
}

}  // namespace

std::string readoutAt(const AppState& state, Point at) {
    if (!state.layout.laidOut) return {};
    switch (workAreaPicture(state)) {
        case WorkAreaPicture::SeriesView:
            return seriesReadout(state, at);
        case WorkAreaPicture::SimulationGraph:
            return simulationReadout(state, at);
        case WorkAreaPicture::Other:
            break;
    }
    return {};
}
