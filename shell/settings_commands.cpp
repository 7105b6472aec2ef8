/*
 * Carries out menu commands by changing AppState and, through the host, the check marks or the
 * display. The two select functions work from command identifiers: one they know changes the state
 * and then moves the check mark, an unknown one returns false with nothing changed. Required
 * etalons are held twice, as flags per etalon and as a numbered list, so code that changes one
 * brings the other into line. The panel functions set the view mode before they invalidate the
 * work area.
 */
#include "shell/settings_commands.h"

#include <string>

#include "model/required_list.h"
#include "platform/host.h"
#include "resources/command_ids.h"
#include "shell/panel_commands.h"
#include "shell/repaint_commands.h"
#include "shell/settings_dialogs.h"
#include "state/app_state.h"
#include "state/params_header.h"
#include "state/selection_panels.h"

namespace {

// The marks behave as one radio group, so a task added to selectTaskType needs its item here too,
// or its mark is never set or cleared.
constexpr int kTaskItems[] = {kMenuTaskJoint, kMenuTaskDetection, kMenuTaskRecognition, kMenuTaskAlphabet,
                              kMenuTaskSeriesProcessing};

struct SeriesTypeItem {
    int commandId;
    uint16_t seriesType;
    // True for the tuple types as well: only choosing a cut-off type keeps the lost data level.
    bool wholePulses;
};
constexpr SeriesTypeItem kSeriesTypeItems[] = {
    {kMenuSeriesFixedWhole, kSeriesFixedWhole, true},    {kMenuSeriesUnfixedWhole, kSeriesUnfixedWhole, true},
    {kMenuSeriesFixedCutOff, kSeriesFixedCutOff, false}, {kMenuSeriesUnfixedCutOff, kSeriesUnfixedCutOff, false},
    {kMenuSeriesFixedTuples, kSeriesFixedTuples, true},  {kMenuSeriesUnfixedTuples, kSeriesUnfixedTuples, true},
};

void checkTaskItem(Host& host, int commandId) {
    for (int item : kTaskItems) host.checkMenuItem(item, item == commandId);
}

}  // namespace

bool selectTaskType(Host& host, int commandId, AppState& state) {
    switch (commandId) {
        case kMenuTaskDetection:
            state.wTaskType = kTaskDetection;
            // The case depends on the series type too, so it is computed and may differ from the
            // task type; the required etalons are narrowed only when it comes out as detection.
            state.wTaskCase = computeTaskCase(state.wTaskType, state.wSeriesType);
            if (state.wTaskCase == kTaskDetection) {
                // Detection looks for the current etalon alone.
                clearRequiredFlags(state);
                // Etalon numbers start at 1 and flags at 0: etalon 3 sets EtalonFlags[2]. A number
                // outside the set leaves no etalon flagged.
                if (state.dwEtalonNumber >= 1 && state.dwEtalonNumber <= kEtalonSetSize) {
                    state.EtalonFlags[state.dwEtalonNumber - 1] |= kEtalonRequired;
                }
                rebuildRequiredList(state);
            }
            break;
        case kMenuTaskRecognition:
            state.wTaskType = kTaskRecognition;
            state.wTaskCase = computeTaskCase(state.wTaskType, state.wSeriesType);
            break;
        case kMenuTaskJoint:
            state.wTaskType = kTaskJoint;
            state.wTaskCase = kTaskJoint;
            break;
        case kMenuTaskSeriesProcessing:
            state.wTaskType = kTaskSeriesProcessing;
            state.wTaskCase = kTaskSeriesProcessing;
            state.wResultView = 1;
            break;
        case kMenuTaskAlphabet:
            // Chosen like the other tasks, so that it can be chosen again once left.
            state.wTaskType = kTaskAlphabet;
            state.wTaskCase = kTaskAlphabet;
            break;
        default:
            return false;
    }
    checkTaskItem(host, commandId);
    return true;
}

bool selectSeriesType(Host& host, int commandId, AppState& state) {
    for (const SeriesTypeItem& chosen : kSeriesTypeItems) {
        if (chosen.commandId != commandId) continue;
        state.wSeriesType = chosen.seriesType;
        if (chosen.wholePulses) resetLostData(state);
        // Goes through the whole table again, so that the marks of the other types are cleared.
        for (const SeriesTypeItem& item : kSeriesTypeItems) {
            host.checkMenuItem(item.commandId, item.commandId == commandId);
        }
        return true;
    }
    return false;
}

// All three stages change together: commitSimulationEnergyLevels copies the requested levels over
// the current ones, so an old request left here would come back.
void resetLostData(AppState& state) {
    state.dwLostDataLevelChoice = 1;
    state.wLostDataLevelRequested = 0;
    state.wLostDataLevel = 0;
    state.wSavedEnergyMakingRequested = 100;
    state.wSavedEnergyMakingInput = 100;
    state.wSavedEnergyMaking = 100;
    state.wSavedEnergyProcessingRequested = 100;
    state.wSavedEnergyProcessingInput = 100;
    state.wSavedEnergyProcessing = 100;
}

void showSubsetPanel(Host& host, AppState& state) {
    state.dwViewMode = kViewSubsetPanel;
    invalidateWorkArea(host, state, true);
}

void showAlphabetPanel(Host& host, AppState& state) {
    state.dwViewMode = kViewAlphabetPanel;
    invalidateWorkArea(host, state, true);
}

void chooseRequiredEtalons(Host& host, AppState& state) {
    if (state.lpRequiredList == nullptr || state.wRequiredNumber > state.wRequiredCapacity) {
        state.wRequiredNumber = state.wEtalonsNumber;
        state.lpRequiredList = getRequiredList(host, state.wRequiredNumber, state.lpRequiredList);
        // Recorded even when the list came back null; the null test above still makes the next
        // call try again.
        state.wRequiredCapacity = state.wRequiredNumber;
        if (state.lpRequiredList == nullptr) state.wRequiredNumber = 0;
    }
    requiredEtalonsDialog(host, state);
    if (state.lpRequiredList == nullptr) return;
    for (uint16_t i = 0; i < state.wRequiredNumber; ++i) {
        uint16_t& entry = state.lpRequiredList[i];
        // With 5 etalons, the entries 2, 0, 9 become 2, 2, 3. A repair can thus repeat an etalon,
        // which the flags absorb, and no entry stays 0, so the index etalon - 1 below cannot wrap.
        if (entry == 0 || entry > state.wEtalonsNumber) entry = uint16_t(i + 1);
    }
    // The flags follow the list exactly: an etalon dropped from it is no longer shown as
    // required, and a click on a cell (which rebuilds the list from the flags) does not
    // bring it back.
    clearRequiredFlags(state);
    for (uint16_t i = 0; i < state.wRequiredNumber; ++i) {
        const uint16_t etalon = state.lpRequiredList[i];
        // An entry repaired to its position may still be beyond the set.
        if (etalon <= kEtalonSetSize) state.EtalonFlags[etalon - 1] |= kEtalonRequired;
    }
}

void changeSubsetSettings(Host& host, AppState& state) {
    // The selection is stored after the dialog returns, however it was closed.
    subsetSettingsDialog(host, state);
    storeSubsetSelection(host, state);
}

void showParameterPanel(Host& host, AppState& state) {
    state.dwViewMode = kViewParamsPanel;
    // Without a series the panel is still shown, but the edit text keeps what it had.
    const bool refreshed = state.lpSeriesHeader != nullptr;
    state.lpParamsHeader = getParamsHeader(host, state.lpSeriesHeader, state.lpParamsHeader);
    if (refreshed && state.lpParamsHeader) host.setEditText(std::to_string(state.lpParamsHeader->wTmin));
    invalidateWorkArea(host, state, true);
}
