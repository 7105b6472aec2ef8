/*
 * Turns clicks that several views share into state changes followed by a repaint or a newly
 * processed series. Decision and execution are split: continueWithSelection checks what the task
 * case still lacks, stores selections and sets dwViewMode, and takeNextStep then runs the command
 * that fits. The series length and noise level items slip their new choice in between the two, so
 * that it is in the state before the series is made. The lost data item bypasses that pair and
 * checks only for required etalons.
 */
#include "shell/input/mouse_actions.h"

#include "shell/commands/panel_commands.h"
#include "shell/commands/processing_chain.h"
#include "shell/commands/repaint_commands.h"
#include "shell/input/hit_test.h"
#include "shell/rules/lost_data.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

// Paints nothing itself, so the caller has to hand the returned step to takeNextStep. An early
// return leaves dwViewMode on the view where the missing selection is made; falling out of the
// switch means the result view and NextSeries.
NextStep continueWithSelection(Host& host, AppState& state) {
    switch (state.wTaskCase) {
        case kTaskAlphabet:
            if (state.alphabetPanel.rows == 0) {
                state.dwViewMode = kViewAlphabetPanel;
                return NextStep::StoredAlphabets;
            }
            // Only a click made on the alphabet panel stores the alphabets here; from another view
            // the next series goes on without storing them again.
            if (state.dwViewMode == kViewAlphabetPanel) {
                storeAlphabets(host, state);
                state.dwButtonBandChanged = 1;
            }
            break;
        case kTaskCaseTupleDetection:
            if (state.subsetPanel.length == 0) {
                state.dwViewMode = kViewSubsetPanel;
                return NextStep::StoredSubsets;
            }
            storeSingleSubset(host, state);
            state.dwButtonBandChanged = 1;
            break;
        case kTaskCaseTupleRecognition:
            if (state.subsetPanel.rows == 0) {
                state.dwViewMode = kViewSubsetPanel;
                return NextStep::StoredSubsets;
            }
            storeAllSubsets(host, state);
            state.dwButtonBandChanged = 1;
            break;
        default:
            if (state.wRequiredNumber == 0) {
                state.dwViewMode = kViewEtalonSet;
                return NextStep::EtalonChoices;
            }
            break;
    }
    // Coming from another view the column gains Restart (and the selection button): the
    // band is repainted with the result.
    if (state.dwViewMode != kViewResult) state.dwButtonBandChanged = 1;
    state.dwViewMode = kViewResult;
    return NextStep::NextSeries;
}

void takeNextStep(Host& host, NextStep step, AppState& state) {
    switch (step) {
        case NextStep::NextSeries:
            processNewSeries(host, state);
            break;
        case NextStep::StoredSubsets:
            repaintStoredRows(host, state.subsetPanel, state);
            // Called after the repaint for the line that says what is missing; its answer is not
            // needed, since the step is already decided.
            holdsSelectionToGoOn(host, state.subsetPanel, state);
            break;
        case NextStep::StoredAlphabets:
            repaintStoredRows(host, state.alphabetPanel, state);
            holdsSelectionToGoOn(host, state.alphabetPanel, state);
            break;
        case NextStep::EtalonChoices:
            applyChoices(host, state);
            break;
    }
}

bool clickSelectionButton(Host& host, Point at, bool bandChanged, AppState& state) {
    const std::optional<bool> selectAll = selectionButtonAt(state, at);
    if (!selectAll) return false;
    if (*selectAll) {
        // Sets the one bit and keeps the others of each flag word; the loop stops at
        // kEtalonSetSize even if wEtalonsNumber is larger.
        for (int k = 0; k < state.wEtalonsNumber && k < kEtalonSetSize; ++k) state.EtalonFlags[k] |= kEtalonRequired;
        rebuildRequiredList(state);
    } else {
        clearRequiredFlags(state);
        state.wRequiredNumber = 0;
    }
    if (bandChanged) state.dwButtonBandChanged = 1;
    state.dwViewMode = kViewEtalonSet;
    repaintView(host, state);
    return true;
}

namespace {

// Series length or noise level item k: the next step is decided first, and the choice is
// taken only when that step goes on to the result view.
void chooseForNextSeries(Host& host, int k, int32_t& choice, int32_t& panelChanged, AppState& state,
                         void (*take)(AppState&)) {
    // Saved first because continueWithSelection overwrites dwViewMode, and the band decision below
    // needs the view the click came from.
    state.dwViewBeforeClick = state.dwViewMode;
    const NextStep step = continueWithSelection(host, state);
    if (state.dwViewMode == kViewResult) {
        // choice refers to a field of the state, so take already sees the new value. With choice
        // 2, item k = 2 makes it 3 and flags the panel, while k = 1 makes it 2 again and the flag
        // becomes 0.
        const int32_t oldChoice = choice;
        choice = k + 1;
        take(state);
        panelChanged = choice != oldChoice ? 1 : 0;
        // Overrides continueWithSelection, which raises this flag for the tuple cases even when
        // the click came from the result view.
        state.dwButtonBandChanged = 0;
        if (state.dwViewBeforeClick != kViewResult) state.dwButtonBandChanged = 1;
    }
    takeNextStep(host, step, state);
}

}  // namespace

bool clickValuePanels(Host& host, Point at, AppState& state) {
    const std::optional<ValueItem> item = valueItemAt(state, at);
    if (!item) return false;
    const int k = item->index;
    switch (item->panel) {
        case ValuePanel::SeriesLength:
            chooseForNextSeries(host, k, state.dwSeriesLengthChoice, state.dwLengthPanelChanged, state,
                                takeSeriesLengthChoice);
            return true;
        case ValuePanel::NoiseLevel:
            chooseForNextSeries(host, k, state.dwNoiseLevelChoice, state.dwNoisePanelChanged, state,
                                takeNoiseLevelChoice);
            return true;
        case ValuePanel::LostData:
            break;
    }
    // Written before the check below, so the choice stays set even when applyChoices takes over
    // for want of required etalons.
    const int32_t oldChoice = state.dwLostDataLevelChoice;
    state.dwLostDataLevelChoice = k + 1;
    if (state.wRequiredNumber == 0) {
        applyChoices(host, state);
        return true;
    }
    takeLostDataLevelChoice(state);
    // Has to read dwViewMode before the next line overwrites it.
    state.dwButtonBandChanged = state.dwViewMode == kViewResult ? 0 : 1;
    state.dwViewMode = kViewResult;
    if (state.dwLostDataLevelChoice != oldChoice) state.dwLostDataPanelChanged = 1;
    processNewSeries(host, state);
    return true;
}
