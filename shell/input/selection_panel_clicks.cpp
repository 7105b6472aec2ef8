#include "shell/input/selection_panel_clicks.h"

#include "shell/commands/panel_commands.h"
#include "shell/commands/processing_chain.h"
#include "shell/commands/repaint_commands.h"
#include "shell/input/hit_test.h"
#include "state/app_state.h"

namespace {

// A click in the strip: every mark cleared, then the entry whose slot holds the point
// marked alone.
void markSlotAt(Point at, SelectionPanel& panel) {
    for (int32_t i = 0; i < panel.capacity; ++i) panel.marks[i] = 0;
    const int32_t slots = panel.length < panel.laidOut.stripSlots ? panel.length : panel.laidOut.stripSlots;
    const int32_t j = hitIndex(panel.slotRects, slots, at);
    if (j >= 0) panel.marks[j] = 1;
}

// The panels go on to the result view with the three value panels left alone.
void clearValuePanelFlags(AppState& state) {
    state.dwLengthPanelChanged = 0;
    state.dwNoisePanelChanged = 0;
    state.dwLostDataPanelChanged = 0;
}

// What OK has to store into the series, stored: the alphabets, or for tuple recognition
// the stored subsets, else the assembled one. False when there was nothing, or storing a
// subset failed; the alphabets go on with what the series kept when storing fails.
bool storeForNextSeries(Host& host, const SelectionPanel& panel, AppState& state) {
    if (panel.kind == PanelKind::Alphabets) {
        if (panel.rows <= 0) return false;
        storeAlphabets(host, state);
        return true;
    }
    if (state.wTaskCase == kTaskCaseTupleRecognition) return panel.rows > 0 && storeAllSubsets(host, state) != 0;
    return panel.length > 0 && storeSingleSubset(host, state) != 0;
}

// OK: with the selection stored, the next series is made and processed; otherwise the
// panel stays. The subset panel gives way to the result view at once, the alphabet panel
// once the series is processed.
void goOnWithSelection(Host& host, const SelectionPanel& panel, AppState& state) {
    if (!holdsSelectionToGoOn(host, panel, state) || !storeForNextSeries(host, panel, state)) {
        repaintStoredRows(host, panel, state);
        return;
    }
    state.dwButtonBandChanged = 1;
    if (panel.kind == PanelKind::Subsets) state.dwViewMode = kViewResult;
    state.dwLostDataPanelChanged = 0;
    processNewSeries(host, state);
}

// Cancel on the subset panel: the next series goes without the assembled subset (and,
// for tuple recognition, without the stored ones).
void cancelSelection(Host& host, SelectionPanel& panel, AppState& state) {
    clearSelection(host, panel, state);
    state.dwViewMode = kViewResult;
    clearValuePanelFlags(state);
    if (state.wTaskCase == kTaskCaseTupleRecognition) panel.rows = 0;
    processNewSeries(host, state);
}

void onPanelButton(Host& host, int32_t button, SelectionPanel& panel, AppState& state) {
    switch (button) {
        case kDeleteAllButton:
            clearSelection(host, panel, state);
            repaintPanelBox(host, state);
            break;
        case kDeleteButton:
            deleteMarkedEntries(host, panel, state);
            repaintPanelBox(host, state);
            break;
        case kCancelButton:
            if (kindOf(panel.kind).cancelActsAsOk) {
                goOnWithSelection(host, panel, state);
            } else {
                cancelSelection(host, panel, state);
            }
            break;
        case kOkButton:
            goOnWithSelection(host, panel, state);
            break;
        case kAcceptButton:
            acceptSelection(panel);
            repaintStoredRows(host, panel, state);
            break;
        case kClearAllButton:
            clearStoredRows(host, panel, state);
            repaintStoredRows(host, panel, state);
            break;
        case kQuickButton:
            makeQuickAlphabets(host, state);
            repaintStoredRows(host, panel, state);
            break;
        default:
            break;
    }
}

}  // namespace

bool onSelectionPanelClick(Host& host, Point at, SelectionPanel& panel, AppState& state) {
    if (panel.capacity < kPanelSlots) return false;
    const PanelLaidOut& laidOut = panel.laidOut;

    const int32_t cell = paletteCellAt(panel, state, at);
    if (cell >= 0 && state.lpRequiredList != nullptr) {
        // An etalon the panel has taken already ignores the click.
        if (addEtalonToSelection(host, state.lpRequiredList[cell], panel, state)) repaintPanelBox(host, state);
        return true;
    }
    if (laidOut.stripSlots > 0 && state.panelBoxRect.contains(at)) {
        markSlotAt(at, panel);
        repaintPanelBox(host, state);
        return true;
    }
    const int32_t button = panelButtonAt(panel, at);
    if (button >= 0) {
        onPanelButton(host, button, panel, state);
        return true;
    }
    const int32_t row = storedRowAt(panel, at);
    if (row >= 0) {
        panel.currentRow = row + 1;
        repaintStoredRows(host, panel, state);
        return true;
    }
    return false;
}
