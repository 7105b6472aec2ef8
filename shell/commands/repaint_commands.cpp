#include "shell/commands/repaint_commands.h"

#include "platform/host.h"
#include "shell/rules/lost_data.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"

namespace {

void repaintButtonBandIfChanged(Host& host, AppState& state) {
    if (state.dwButtonBandChanged != 1) return;
    host.invalidate(invalidationRect(state.layout.upperButtonsRect), true);
    state.dwButtonBandChanged = 0;
}

}  // namespace

Rect invalidationRect(const InclusiveRect& rect) {
    return {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

void invalidateWorkArea(Host& host, bool erase) {
    // The views' texts run on past the work area (under the right-hand column, and on
    // every side in a small window): the whole client area is repainted, so that no
    // part of an earlier text stays anywhere.
    host.invalidate(host.clientRect(), erase);
}

void applyChoices(Host& host, AppState& state) {
    takeSeriesLengthChoice(state);
    takeNoiseLevelChoice(state);
    takeLostDataLevelChoice(state);
    host.invalidateAll(true);
}

// An etalon's curve may reach past its cell (samples above the drawing amplitude), over
// its neighbours: a pressed cell repaints the whole etalon set, the selection button with
// it.
void repaintPressedEtalon(Host& host, const AppState&) {
    invalidateWorkArea(host, true);
}

void repaintView(Host& host, AppState& state) {
    invalidateWorkArea(host, true);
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
    invalidateWorkArea(host, state.dwTypeMoreDetails == 0);
    repaintChangedValuePanels(host, state);
    repaintButtonBandIfChanged(host, state);
}

void repaintSimulationGraph(Host& host, AppState& state) {
    invalidateWorkArea(host, true);
    host.invalidate(invalidationRect(state.layout.upperButtonsRect), true);
    state.dwButtonBandChanged = 0;
    repaintChangedValuePanels(host, state);
}

// The selection panels' boxes, rows and palette cells hold etalon pictures and texts that
// reach past them (the more so in a small window), over the panel's face: a change in
// any of them repaints the panel whole.
void repaintPanelBox(Host& host, const AppState&) {
    invalidateWorkArea(host, true);
}

void repaintStoredRows(Host& host, const SelectionPanel&, const AppState& state) {
    repaintPanelBox(host, state);
}

void repaintAlphabetItem(Host& host, const AppState& state) {
    if (state.alphabetItemToRepaint >= kPanelPaletteCells) return;
    repaintPanelBox(host, state);
}
