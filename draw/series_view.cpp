/*
 * Paints a processed series from the series and chain headers held in the application state. One
 * layout and one vertical scale are computed per repaint and handed to the drawing helpers, so
 * graphs, grid and tables line up. Order matters: the areas reserved for the grid and tuple boxes
 * must be known before any text is placed, and the caption block decides whether pulse labels use
 * letters before the first graph is drawn. Legend rectangles go back into the state's selection
 * panels.
 */
#include "draw/series_view.h"

#include "detect/chains_header.h"
#include "draw/drawing_helpers.h"
#include "draw/series_graphs.h"
#include "draw/series_legends.h"
#include "draw/series_texts.h"
#include "draw/series_view_layout.h"
#include "draw/text_layout.h"
#include "model/series_header.h"
#include "model/task_codes.h"
#include "state/app_state.h"
#include "stats/result_figures.h"

namespace {

struct GraphSettings {
    bool frameFields;
    bool highlightDetected;
    uint16_t tuplesHighlight;
};

// What every graph starts with: labels under it, the blanked field, the found tuples
// (when they belong on this graph), the found-pulse marks and the axes.
void drawGraphBase(Surface& surface, const InclusiveRect& g, const GraphSettings& settings, PulseLabels labels,
                   bool letters, bool tuples, uint16_t runSeriesType, const SeriesHeader& series) {
    drawPulseLabels(surface, g, runSeriesType, labels, letters, series);
    // Right and bottom are inclusive here while the rectangle call takes exclusive edges, hence
    // the + 1. It comes before the tuples, marks and axes because it would paint over them.
    if (settings.frameFields) surface.rectangle(g.left, g.top, g.right + 1, g.bottom + 1);
    // A highlight value of 1 outlines the tuples and 2 fills them; with other values neither is
    // drawn.
    if (tuples && settings.tuplesHighlight == 1) frameFoundTuples(surface, g, series);
    if (tuples && settings.tuplesHighlight == 2) fillFoundTuples(surface, g, series);
    if (settings.highlightDetected) markFoundPulses(surface, g, series);
    drawGraphAxes(surface, g);
}

}  // namespace

// An etalon number of 0 stands for a pulse that was not identified, and a single one hides the
// graph: {3, 0, 5} gives false. With no found pulses the loop never runs and the result is true.
bool restoredGraphShown(const SeriesHeader& series) {
    for (int p = 0; p < series.wFoundPulses; ++p) {
        if (series.lpFoundEtalons[p] == 0) return false;
    }
    return true;
}

std::optional<SeriesViewLayout> seriesViewLayout(const AppState& state) {
    if (state.lpSeriesHeader == nullptr || state.lpChainsHeader == nullptr) return std::nullopt;
    return layoutSeriesView(state.layout.workAreaRect, state.layout.lineHeight, state.wRequiredNumber,
                            state.lpChainsHeader->wTaskType == kTaskAlphabet, state.dwSpecialGraphSize != 0);
}

void drawSeriesView(Surface& surface, AppState& state) {
    const SeriesHeader* seriesRecord = state.lpSeriesHeader;
    const ChainsHeader* chainsRecord = state.lpChainsHeader;
    if (seriesRecord == nullptr || chainsRecord == nullptr) return;
    const SeriesHeader& series = *seriesRecord;
    const ChainsHeader& chains = *chainsRecord;
    const InclusiveRect& area = state.layout.workAreaRect;
    const uint16_t runTask = chains.wTaskType;
    const uint16_t runSeriesType = chains.wSeriesType;

    drawBoxOutline(surface, area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
    // S goes to the thumbnails and R to the curves. With amplitude 0 and noise 300, S doubles from
    // 128 to 512, the noise needs 8 * 300 / 3 = 800, and R becomes 800 + 100 = 900.
    const VerticalScale scale = seriesScale(series.wAmplitude, series.wNoiseLevel);
    // Dereferencing is sound because the layout is empty only when one of the two headers is null,
    // and that was ruled out above.
    const SeriesViewLayout v = *seriesViewLayout(state);
    if (runTask == kTaskAlphabet) {
        SelectionPanel& panel = state.alphabetPanel;
        state.layout.alphabetLegendsLaidOut =
            drawAlphabetBand(surface, v, scale.S, series, panel.legendRects, panel.rowCapacity);
    }
    // The lines of text keep out of the grid of required etalons and the pattern tuples.
    TextRoom room;
    room.right = area.right - v.lm / 2;
    room.gap = v.lm / 2;
    // The obstacle starts three quarters of a line above the grid, 12 pixels for a line height of
    // 16, to spare the caption there.
    room.obstacles.push_back(
        Rect{v.gridLeft, v.gridTop - (3 * v.lh) / 4, v.gridLeft + v.gridWidth + 1, v.gridTop + v.gridHeight + 1});
    if (isTupleSeries(runSeriesType)) {
        if (const auto box = patternTuplesArea(surface, area, v, runTask, series)) room.obstacles.push_back(*box);
    }
    const bool letters = drawCaptionBlock(surface, area, v, scale.S, chains, series, room);

    const GraphSettings settings{state.dwFrameGraphFields != 0 && state.dwSpecialGraphSize == 0,
                                 state.dwHighlightDetectedPulses != 0, state.wTuplesHighlight};
    const bool tuplesOnTrue = isTupleTask(runTask);
    // The noisy and restored graphs also need a tuple series, whereas the true graph needs only a
    // tuple task.
    const bool tuplesOnFound = isTupleTask(runTask) && isTupleSeries(runSeriesType);

    drawGraphBase(surface, v.graphs[0], settings, PulseLabels::True, letters, tuplesOnTrue, runSeriesType, series);
    drawTruePulses(surface, v.graphs[0], scale.R, series);
    drawKeptParts(surface, v.graphs[0], scale.R, series);
    if (state.dwShadedOriginalPulses != 0) shadeTruePulses(surface, v.graphs[0], scale.R, series);

    drawGraphBase(surface, v.graphs[1], settings, PulseLabels::Found, letters, tuplesOnFound, runSeriesType, series);
    drawNoisyCurve(surface, v.graphs[1], scale.R, series);

    // Skipping this graph leaves its slot blank; the result lines stay put, since their position
    // is derived from the third rectangle either way.
    if (restoredGraphShown(series)) {
        drawGraphBase(surface, v.graphs[2], settings, PulseLabels::Found, letters, tuplesOnFound, runSeriesType,
                      series);
        drawRestoredPulses(surface, v.graphs[2], scale.R, series);
    }

    drawRequiredGrid(surface, v, scale.S, state.wRequiredNumber, state.lpRequiredList, chains, series);
    drawResultTables(surface, v, letters, restoreError(&chains, &series), trueChainDistance(&series), chains, series,
                     room);
    if (isTupleSeries(runSeriesType)) {
        SelectionPanel& panel = state.subsetPanel;
        state.layout.subsetLegendsLaidOut = drawPatternTuples(surface, area, v, scale.S, runTask, panel.currentRow,
                                                              series, panel.legendRects, panel.rowCapacity);
    }
}
