#include "shell/input/mouse_actions.h"

#include "shell/commands/panel_commands.h"
#include "shell/commands/processing_chain.h"
#include "shell/commands/repaint_commands.h"
#include "shell/rules/lost_data.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

NextStep continueWithSelection(Host& host, AppState& state) {
    switch (state.wTaskCase) {
        case kTaskAlphabet:
            if (state.alphabetPanel.rows == 0) {
                state.dwViewMode = kViewAlphabetPanel;
                return NextStep::StoredAlphabets;
            }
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
    const WindowLayout& layout = state.layout;
    if (!layout.selectionButtonLaidOut) return false;
    if (layout.selectAllOffered != 0 && layout.selectAllButtonRect.contains(at)) {
        for (int k = 0; k < state.wEtalonsNumber && k < kEtalonSetSize; ++k) state.EtalonFlags[k] |= kEtalonRequired;
        rebuildRequiredList(state);
    } else if (layout.selectAllOffered == 0 && layout.unselectAllButtonRect.contains(at)) {
        clearRequiredFlags(state);
        state.wRequiredNumber = 0;
    } else {
        return false;
    }
    if (bandChanged) state.dwButtonBandChanged = 1;
    state.dwViewMode = kViewEtalonSet;
    repaintView(host, state);
    return true;
}

namespace {

int hitItem(const InclusiveRect (&items)[kValuePanelChoices], int32_t choices, Point at) {
    for (int k = 0; k < kValuePanelChoices && k < choices; ++k) {
        if (items[k].contains(at)) return k;
    }
    return -1;
}

// Series length or noise level item k: the next step is decided first, and the choice is
// taken only when that step goes on to the result view.
void chooseForNextSeries(Host& host, int k, int32_t& choice, int32_t& panelChanged, AppState& state,
                         void (*take)(AppState&)) {
    state.dwViewBeforeClick = state.dwViewMode;
    const NextStep step = continueWithSelection(host, state);
    if (state.dwViewMode == kViewResult) {
        const int32_t oldChoice = choice;
        choice = k + 1;
        take(state);
        panelChanged = choice != oldChoice ? 1 : 0;
        state.dwButtonBandChanged = 0;
        if (state.dwViewBeforeClick != kViewResult) state.dwButtonBandChanged = 1;
    }
    takeNextStep(host, step, state);
}

}  // namespace

bool clickValuePanels(Host& host, Point at, AppState& state) {
    const WindowLayout& layout = state.layout;
    if (const int k = hitItem(layout.seriesLengthItemRect, state.SeriesLengthChoices[0], at); k >= 0) {
        chooseForNextSeries(host, k, state.dwSeriesLengthChoice, state.dwLengthPanelChanged, state,
                            takeSeriesLengthChoice);
        return true;
    }
    if (const int k = hitItem(layout.noiseLevelItemRect, state.NoiseLevelChoices[0], at); k >= 0) {
        chooseForNextSeries(host, k, state.dwNoiseLevelChoice, state.dwNoisePanelChanged, state, takeNoiseLevelChoice);
        return true;
    }
    if (!layout.lostDataPanelLaidOut || !lostDataPanelShown(state.wSeriesType)) return false;
    const int k = hitItem(layout.lostDataItemRect, state.LostDataLevelChoices[0], at);
    if (k < 0) return false;
    const int32_t oldChoice = state.dwLostDataLevelChoice;
    state.dwLostDataLevelChoice = k + 1;
    if (state.wRequiredNumber == 0) {
        applyChoices(host, state);
        return true;
    }
    takeLostDataLevelChoice(state);
    state.dwButtonBandChanged = state.dwViewMode == kViewResult ? 0 : 1;
    state.dwViewMode = kViewResult;
    if (state.dwLostDataLevelChoice != oldChoice) state.dwLostDataPanelChanged = 1;
    processNewSeries(host, state);
    return true;
}
