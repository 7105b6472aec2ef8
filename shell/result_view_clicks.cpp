/*
 * Handles Restart, Next and Exit, and decides whether the next series can be made. Next checks
 * that the selection needed by the task exists: if not, it switches to the view where it is made,
 * otherwise it stores what is needed and starts the processing. The view mode is set before each
 * repaint or processing command, so the command finds the new view in the state.
 */
#include "shell/result_view_clicks.h"

#include "shell/app_state.h"
#include "shell/command_handler.h"
#include "shell/command_ids.h"

void continueWithSelection(Host& host, AppState& state) {
    switch (state.wTaskCase) {
        case kTaskAlphabet:
            if (state.alphabetPanel.alphabetRows == 0) {
                state.dwViewMode = kViewAlphabetPanel;
                onCommand(host, cmdRepaintAlphabets, state);
                return;
            }
            // Stored only when coming from the alphabet panel. From another view the processing
            // starts without storing the alphabets again.
            if (state.dwViewMode == kViewAlphabetPanel) {
                storeAlphabets(host, state);
                state.dwButtonBandChanged = 1;
            }
            break;
        case kTaskCaseTupleDetection:
        case kTaskCaseTupleRecognition: {
            const bool single = state.wTaskCase == kTaskCaseTupleDetection;
            // Detection needs entries in the subset being assembled, recognition needs stored
            // rows. For recognition, an assembled subset not yet stored as a row therefore doesn't
            // count.
            if ((single ? state.subsetPanel.subsetLength : state.subsetPanel.subsetRows) == 0) {
                state.dwViewMode = kViewSubsetPanel;
                onCommand(host, cmdRepaintSubsets, state);
                return;
            }
            if (single) {
                storeSingleSubset(host, state);
            } else {
                storeAllSubsets(host, state);
            }
            state.dwButtonBandChanged = 1;
            break;
        }
        default:
            // The remaining tasks draw on the required etalons, so with none marked the etalon set
            // is shown instead.
            if (state.wRequiredNumber == 0) {
                state.dwViewMode = kViewEtalonSet;
                onCommand(host, cmdApplyChoices, state);
                return;
            }
            break;
    }
    state.dwViewMode = kViewResult;
    onCommand(host, cmdNextData, state);
}

bool onResultViewButtons(Host& host, Point at, AppState& state) {
    const WindowLayout& layout = state.layout;
    // The selection panels share this function, so the view must be checked too; in a panel view,
    // a click here goes on to the tests below.
    if (layout.restartButtonRect.contains(at) && state.dwViewMode == kViewResult) {
        switch (state.wTaskCase) {
            case kTaskCaseTupleDetection:
            case kTaskCaseTupleRecognition:
                state.dwViewMode = kViewSubsetPanel;
                onCommand(host, kMenuSelectSetOfPulses, state);
                break;
            case kTaskAlphabet:
                state.dwViewMode = kViewAlphabetPanel;
                onCommand(host, kMenuSelectAlphabetSets, state);
                break;
            default:
                state.dwViewMode = kViewEtalonSet;
                onCommand(host, cmdRepaintView, state);
                break;
        }
        return true;
    }
    if (layout.nextButtonRect.contains(at)) {
        continueWithSelection(host, state);
        return true;
    }
    if (layout.exitButtonRect.contains(at)) {
        onCommand(host, cmdClose, state);
        return true;
    }
    // No button was hit, and no state has been changed.
    return false;
}
