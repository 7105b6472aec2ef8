#include "shell/input/etalon_set_mouse.h"

#include "platform/host.h"
#include "shell/commands/processing_chain.h"
#include "shell/commands/repaint_commands.h"
#include "shell/commands/settings_commands.h"
#include "shell/input/hit_test.h"
#include "shell/input/mouse_actions.h"
#include "state/app_state.h"

namespace {

void clearValuePanelFlags(AppState& state) {
    state.dwLengthPanelChanged = 0;
    state.dwNoisePanelChanged = 0;
    state.dwLostDataPanelChanged = 0;
}

void clickEtalonCell(Host& host, int k, AppState& state) {
    if (state.wTaskCase == kTaskDetection) {
        // Detection seeks one etalon: the one clicked becomes the only required one.
        if ((state.EtalonFlags[k] & kEtalonRequired) == 0) {
            clearRequiredFlags(state);
            state.EtalonFlags[k] |= kEtalonRequired;
        }
        state.dwButtonBandChanged = 1;
        clearValuePanelFlags(state);
    } else {
        state.EtalonFlags[k] ^= kEtalonRequired;
    }
    state.dwViewMode = kViewEtalonSet;
    rebuildRequiredList(state);
    state.dwPreviousEtalonNumber = state.dwEtalonNumber;
    state.dwEtalonNumber = k + 1;
    repaintPressedEtalon(host, state);
}

void clickNext(Host& host, AppState& state) {
    rebuildRequiredList(state);
    const bool tupleSeries = state.wSeriesType == kSeriesFixedTuples || state.wSeriesType == kSeriesUnfixedTuples;
    if (tupleSeries && state.subsetPanel.length == 0) {
        // A tuple series needs a subset first: show the subset panel at once rather than
        // leave the click without a visible answer.
        showSubsetPanel(host, state);
        return;
    }
    // Without a required etalon there is nothing to process: the etalon set stays.
    if (state.wRequiredNumber == 0) return;
    state.dwButtonBandChanged = 1;
    clearValuePanelFlags(state);
    state.dwViewMode = kViewResult;
    processNewSeries(host, state);
}

}  // namespace

void clickEtalonSetView(Host& host, Point at, AppState& state) {
    const WindowLayout& layout = state.layout;
    if (const int32_t k = etalonCellAt(state, at); k >= 0) {
        clickEtalonCell(host, k, state);
        return;
    }
    if (layout.nextButtonRect.contains(at)) {
        clickNext(host, state);
        return;
    }
    if (layout.exitButtonRect.contains(at)) {
        host.closeWindow();
        return;
    }
    if (clickSelectionButton(host, at, false, state)) return;
    clickValuePanels(host, at, state);
}
