#include "shell/commands/repaint_commands.h"

#include "platform/host.h"
#include "shell/rules/lost_data.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"

namespace {

// A rectangle enlarged by one pixel right and bottom, so the inclusive edge is repainted.
Rect withEdges(const InclusiveRect& rect) {
    return {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

void repaintButtonBandIfChanged(Host& host, AppState& state) {
    if (state.dwButtonBandChanged != 1) return;
    host.invalidate(withEdges(state.layout.upperButtonsRect), true);
    state.dwButtonBandChanged = 0;
}

}  // namespace

Rect invalidationRect(const InclusiveRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void invalidateWorkArea(Host& host, const AppState& state, bool erase) {
    Rect area = invalidationRect(state.layout.workAreaRect);
    area.top -= 10;
    host.invalidate(area, erase);
}

void applyChoices(Host& host, AppState& state) {
    takeSeriesLengthChoice(state);
    takeNoiseLevelChoice(state);
    takeLostDataLevelChoice(state);
    host.invalidateAll(true);
}

void repaintPressedEtalon(Host& host, const AppState& state) {
    const auto pressCell = [&](int32_t etalon) {
        if (etalon < 1 || etalon > kLayoutEtalonCells) return;
        const InclusiveRect& cell = state.layout.etalonCellRect[etalon - 1];
        host.invalidate({cell.left - 1, cell.top - 1, cell.right + 3, cell.bottom + 3}, true);
    };
    pressCell(state.dwEtalonNumber);
    if (state.wTaskCase == kTaskDetection) {
        pressCell(state.dwPreviousEtalonNumber);
    } else {
        host.invalidate(invalidationRect(state.layout.selectAllButtonRect), true);
    }
}

void repaintView(Host& host, AppState& state) {
    invalidateWorkArea(host, state, true);
    if (state.wTaskCase != kTaskDetection) {
        host.invalidate(invalidationRect(state.layout.selectAllButtonRect), true);
    }
    repaintButtonBandIfChanged(host, state);
}

void repaintChangedValuePanels(Host& host, AppState& state) {
    const struct {
        int32_t& changed;
        const InclusiveRect& rect;
    } panels[] = {{state.dwLengthPanelChanged, state.layout.seriesLengthPanelRect},
                  {state.dwNoisePanelChanged, state.layout.noiseLevelPanelRect},
                  {state.dwLostDataPanelChanged, state.layout.lostDataPanelRect}};
    for (const auto& panel : panels) {
        if (panel.changed == 0) continue;
        host.invalidate(invalidationRect(panel.rect), true);
        panel.changed = 0;
    }
}

void repaintResult(Host& host, AppState& state) {
    invalidateWorkArea(host, state, state.dwTypeMoreDetails == 0);
    repaintChangedValuePanels(host, state);
    repaintButtonBandIfChanged(host, state);
}

void repaintSimulationGraph(Host& host, AppState& state) {
    invalidateWorkArea(host, state, true);
    host.invalidate(withEdges(state.layout.upperButtonsRect), true);
    state.dwButtonBandChanged = 0;
    repaintChangedValuePanels(host, state);
}

void repaintPanelBox(Host& host, const AppState& state) {
    host.invalidate(invalidationRect(state.panelBoxRect), true);
}

void repaintStoredRows(Host& host, const SelectionPanel& panel, const AppState& state) {
    if (panel.rowRects != nullptr) {
        for (int32_t r = 0; r < panel.rowCapacity; ++r)
            host.invalidate(invalidationRect(panel.rowRects[r][panel.capacity]), true);
    }
    repaintPanelBox(host, state);
}

void repaintAlphabetItem(Host& host, const AppState& state) {
    if (state.alphabetItemToRepaint >= kPanelPaletteCells) return;
    host.invalidate(invalidationRect(state.alphabetPanel.paletteRects[state.alphabetItemToRepaint]), true);
}
