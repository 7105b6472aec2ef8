/*
 * Finds the item under a point from the rectangles the layout left behind, without changing
 * anything. Lists of like items go through hitIndex, with the count cut where needed to the
 * smaller of items laid out and items in use, so that a rectangle with no item behind it does not
 * answer. A miss is -1 for an index and nullopt for the optional results.
 */
#include "shell/input/hit_test.h"

#include "state/app_state.h"
#include "state/params_header.h"
#include "state/selection_panels.h"

// The first rectangle that contains the point wins, so the lower index answers where two overlap.
// A null array or a count of 0 is a miss.
int32_t hitIndex(const InclusiveRect* rects, int32_t count, Point at) {
    if (rects == nullptr) return -1;
    for (int32_t i = 0; i < count; ++i)
        if (rects[i].contains(at)) return i;
    return -1;
}

int32_t etalonCellAt(const AppState& state, Point at) {
    const int32_t cells = state.wEtalonsNumber < kLayoutEtalonCells ? state.wEtalonsNumber : kLayoutEtalonCells;
    return hitIndex(state.layout.etalonCellRect, cells, at);
}

int32_t paletteCellAt(const SelectionPanel& panel, const AppState& state, Point at) {
    const int32_t cells = panel.laidOut.paletteCells;
    return hitIndex(panel.paletteRects, state.wRequiredNumber < cells ? state.wRequiredNumber : cells, at);
}

int32_t panelButtonAt(const SelectionPanel& panel, Point at) {
    return hitIndex(panel.buttonRects, panel.laidOut.buttons, at);
}

int32_t storedRowAt(const SelectionPanel& panel, Point at) {
    const int32_t rows = panel.rows < panel.laidOut.listRows ? panel.rows : panel.laidOut.listRows;
    if (panel.rowRects == nullptr) return -1;
    // The rectangle tested is the one at index capacity, so each row needs at least capacity + 1
    // of them. With 10 rows stored and 6 laid out, only rows 0..5 can answer.
    for (int32_t i = 0; i < rows; ++i)
        if (panel.rowRects[i][panel.capacity].contains(at)) return i;
    return -1;
}

int32_t legendAt(const AppState& state, Point at) {
    const bool alphabets = state.wTaskCase == kTaskAlphabet;
    if (!alphabets && state.wTaskCase != kTaskCaseTupleRecognition) return -1;
    const SelectionPanel& panel = alphabets ? state.alphabetPanel : state.subsetPanel;
    const int32_t legends = alphabets ? state.layout.alphabetLegendsLaidOut : state.layout.subsetLegendsLaidOut;
    return hitIndex(panel.legendRects, legends < panel.rows ? legends : panel.rows, at);
}

std::optional<ValueItem> valueItemAt(const AppState& state, Point at) {
    const WindowLayout& layout = state.layout;
    // Element 0 of each choices array is used as the number of items, capped at kValuePanelChoices
    // so the index stays inside the rectangle array.
    const auto item = [at](const InclusiveRect(&items)[kValuePanelChoices], int32_t choices) {
        return hitIndex(items, choices < kValuePanelChoices ? choices : kValuePanelChoices, at);
    };
    if (const int k = item(layout.seriesLengthItemRect, state.SeriesLengthChoices[0]); k >= 0)
        return ValueItem{ValuePanel::SeriesLength, k};
    if (const int k = item(layout.noiseLevelItemRect, state.NoiseLevelChoices[0]); k >= 0)
        return ValueItem{ValuePanel::NoiseLevel, k};
    if (!layout.lostDataPanelLaidOut || !lostDataPanelShown(state.wSeriesType)) return std::nullopt;
    if (const int k = item(layout.lostDataItemRect, state.LostDataLevelChoices[0]); k >= 0)
        return ValueItem{ValuePanel::LostData, k};
    return std::nullopt;
}

// Gives true for select all, false for unselect all and nullopt for a miss. Callers must test
// has_value first, since an optional holding false still converts to true.
std::optional<bool> selectionButtonAt(const AppState& state, Point at) {
    const WindowLayout& layout = state.layout;
    if (!layout.selectionButtonLaidOut) return std::nullopt;
    if (layout.selectAllOffered != 0 && layout.selectAllButtonRect.contains(at)) return true;
    if (layout.selectAllOffered == 0 && layout.unselectAllButtonRect.contains(at)) return false;
    return std::nullopt;
}

std::optional<ParamsTarget> paramsMarkAt(const ParamsHeader& header, Point at) {
    if (const int32_t k = hitIndex(header.pulsesSelectedAreas, header.wAreas, at); k >= 0)
        return ParamsTarget{ParamsMark::PulseCount, k};
    // The handles are tested before the lines, so a handle that lies on a line wins.
    if (header.aPlusHandle.contains(at)) return ParamsTarget{ParamsMark::APlusHandle};
    if (header.bMinusHandle.contains(at)) return ParamsTarget{ParamsMark::BMinusHandle};
    if (onTminLine(at.x, at.y, header)) return ParamsTarget{ParamsMark::TminLine};
    if (onTmaxLine(at.x, at.y, header)) return ParamsTarget{ParamsMark::TmaxLine};
    return std::nullopt;
}
