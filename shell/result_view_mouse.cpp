/*
 * Acts on clicks in the result view: a legend picks the current alphabet or subset, and the
 * buttons restart, go on or exit. Legends are tried first, and only a miss reaches the buttons. A
 * legend click sets the current row, stores the rows into the series and then sends the command
 * for the next data, in that order, because each step uses what the one before it left.
 */
#include "shell/result_view_mouse.h"

#include "resources/command_ids.h"
#include "shell/mouse_actions.h"
#include "shell/panel_commands.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

namespace {

// The legend row hit, among the first `count` laid out by the last repaint, or -1.
int hitLegend(const InclusiveRect* legends, int32_t count, Point at) {
    // A null array is treated as having no legends, so the result is a miss.
    if (legends == nullptr) return -1;
    for (int32_t i = 0; i < count; ++i) {
        if (legends[i].contains(at)) return i;
    }
    return -1;
}

bool clickLegend(Host& host, Point at, AppState& state) {
    const WindowLayout& layout = state.layout;
    if (state.wTaskCase == kTaskAlphabet) {
        AlphabetPanel& panel = state.alphabetPanel;
        // Rows may have changed since the repaint, so the smaller count limits the search: with 5
        // legends laid out and 3 rows left, only the first 3 can be hit.
        const int32_t laidOut =
            layout.alphabetLegendsLaidOut < panel.alphabetRows ? layout.alphabetLegendsLaidOut : panel.alphabetRows;
        const int i = hitLegend(panel.alphabetLegendRect, laidOut, at);
        if (i < 0) return false;
        // Current rows are numbered from 1, legends from 0. The row is set before storeAlphabets,
        // which passes it on to the series.
        panel.currentAlphabetRow = i + 1;
        storeAlphabets(host, state);
    } else if (state.wTaskCase == kTaskCaseTupleRecognition) {
        SubsetPanel& panel = state.subsetPanel;
        const int32_t laidOut =
            layout.subsetLegendsLaidOut < panel.subsetRows ? layout.subsetLegendsLaidOut : panel.subsetRows;
        const int i = hitLegend(panel.subsetLegendRect, laidOut, at);
        if (i < 0) return false;
        panel.currentSubsetRow = i + 1;
        storeAllSubsets(host, state);
    } else {
        // The other task cases have no legends to pick, so the click is left to the buttons.
        return false;
    }
    sendCommand(host, cmdNextData, state);
    return true;
}

void clickRestart(Host& host, AppState& state) {
    // The view is chosen by task case and set before the command goes out, since sendCommand is
    // handled before it returns.
    switch (state.wTaskCase) {
        case kTaskCaseTupleDetection:
        case kTaskCaseTupleRecognition:
            state.dwViewMode = kViewSubsetPanel;
            sendCommand(host, kMenuSelectSetOfPulses, state);
            break;
        case kTaskAlphabet:
            state.dwViewMode = kViewAlphabetPanel;
            sendCommand(host, kMenuSelectAlphabetSets, state);
            break;
        default:
            state.dwViewMode = kViewEtalonSet;
            sendCommand(host, cmdRepaintView, state);
            break;
    }
}

}  // namespace

void clickResultView(Host& host, Point at, AppState& state) {
    if (clickLegend(host, at, state)) return;
    clickResultViewButtons(host, at, state);
}

bool clickResultViewButtons(Host& host, Point at, AppState& state) {
    const WindowLayout& layout = state.layout;
    // Restart is drawn in the result view alone; elsewhere its slot is empty.
    if (state.dwViewMode == kViewResult && layout.restartButtonRect.contains(at)) {
        clickRestart(host, state);
    } else if (layout.nextButtonRect.contains(at)) {
        // continueWithSelection runs first, as the argument: it stores the selection, sets the
        // view and returns the command to send.
        sendCommand(host, continueWithSelection(host, state), state);
    } else if (layout.exitButtonRect.contains(at)) {
        sendCommand(host, cmdClose, state);
    } else if (!clickSelectionButton(host, at, true, state)) {
        return clickValuePanels(host, at, state);
    }
    return true;
}
