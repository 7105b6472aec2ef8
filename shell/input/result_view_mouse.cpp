/*
 * Tries a click on the result view against its controls in a fixed order, the first hit deciding,
 * and runs the command behind it. Legends come first and belong to this view alone; the remaining
 * controls sit in clickResultViewButtons, which the selection panels also fall back on. Each
 * action sets the state, above all dwViewMode, before the command that paints or processes from
 * it.
 */
#include "shell/input/result_view_mouse.h"

#include "platform/host.h"
#include "shell/commands/panel_commands.h"
#include "shell/commands/processing_chain.h"
#include "shell/commands/repaint_commands.h"
#include "shell/commands/settings_commands.h"
#include "shell/input/hit_test.h"
#include "shell/input/mouse_actions.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

namespace {

// A legend of the alphabets (alphabet recognition) or of the stored subsets (tuple
// recognition) chooses the row the next series takes.
bool clickLegend(Host& host, Point at, AppState& state) {
    const int32_t i = legendAt(state, at);
    if (i < 0) return false;
    // legendAt gives -1 outside the two recognition cases, so whatever is not the alphabet task
    // here is tuple recognition.
    const bool alphabets = state.wTaskCase == kTaskAlphabet;
    SelectionPanel& panel = alphabets ? state.alphabetPanel : state.subsetPanel;
    // Rows count from 1 and legends from 0: legend 2 makes row 3 current. The row is set before
    // the store, and the store comes before the new series is processed.
    panel.currentRow = i + 1;
    if (alphabets) {
        storeAlphabets(host, state);
    } else {
        storeAllSubsets(host, state);
    }
    processNewSeries(host, state);
    return true;
}

void clickRestart(Host& host, AppState& state) {
    switch (state.wTaskCase) {
        case kTaskCaseTupleDetection:
        case kTaskCaseTupleRecognition:
            state.dwViewMode = kViewSubsetPanel;
            showSubsetPanel(host, state);
            break;
        case kTaskAlphabet:
            state.dwViewMode = kViewAlphabetPanel;
            showAlphabetPanel(host, state);
            break;
        default:
            state.dwViewMode = kViewEtalonSet;
            repaintView(host, state);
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
        // The argument is evaluated first, so the selections are stored and the view is set before
        // the step runs.
        takeNextStep(host, continueWithSelection(host, state), state);
    } else if (layout.exitButtonRect.contains(at)) {
        host.closeWindow();
    } else if (!clickSelectionButton(host, at, true, state)) {
        // The one way to return false: every earlier branch, a hit on the selection button
        // included, ends in true.
        return clickValuePanels(host, at, state);
    }
    return true;
}
