/*
 * Turns a click on Next or Exit into commands and view changes. Next rebuilds the required list
 * first, because the count tested afterwards depends on it; a click outside both rectangles
 * returns false and changes nothing.
 */
#include "shell/etalon_set_clicks.h"

#include "shell/app_state.h"
#include "shell/command_handler.h"
#include "shell/command_ids.h"
#include "shell/repaint_commands.h"

bool onEtalonSetClick(Host& host, Point at, AppState& state) {
    const WindowLayout& layout = state.layout;
    if (layout.nextButtonRect.contains(at)) {
        rebuildRequiredList(state);
        if ((state.wSeriesType == kSeriesFixedTuples || state.wSeriesType == kSeriesUnfixedTuples) &&
            state.subsetPanel.subsetLength == 0) {
            // The subset panel is shown at once, not only at some later repaint.
            state.dwViewMode = kViewSubsetPanel;
            invalidateWorkArea(host, state, true);
            return true;
        }
        if (state.wRequiredNumber == 0) {
            state.dwViewMode = kViewEtalonSet;
            return true;
        }
        // Flags and view mode are set before cmdNextData runs, so the command already finds the
        // result view selected.
        state.dwButtonBandChanged = 1;
        state.dwLengthPanelChanged = 0;
        state.dwNoisePanelChanged = 0;
        state.dwLostDataPanelChanged = 0;
        state.dwViewMode = kViewResult;
        onCommand(host, cmdNextData, state);
        return true;
    }
    if (layout.exitButtonRect.contains(at)) {
        onCommand(host, cmdClose, state);
        return true;
    }
    return false;
}
