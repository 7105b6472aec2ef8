/*
 * Carries out the menu's settings commands by changing AppState and bringing the check marks or
 * the view into line with it. Two constant tables tie menu identifiers to task and series types:
 * the select functions look an identifier up and hand its type to the matching choose function,
 * which stores it and then updates the marks. The view commands set dwViewMode before they ask for
 * a repaint, and the dialog commands follow the dialog with a step that runs however it was
 * closed.
 */
#include "shell/commands/settings_commands.h"

#include <string>

#include "model/required_list.h"
#include "platform/host.h"
#include "resources/command_ids.h"
#include "shell/commands/panel_commands.h"
#include "shell/commands/repaint_commands.h"
#include "shell/dialogs/settings_dialogs.h"
#include "shell/rules/lost_data.h"
#include "shell/rules/required_etalons.h"
#include "state/app_state.h"
#include "state/params_header.h"
#include "state/selection_panels.h"

namespace {

// One row serves three lookups: from command to task type, from task type back to command, and for
// the check marks. A task type without a row cannot be reached from the menu.
struct TaskItem {
    int commandId;
    uint16_t taskType;
};
constexpr TaskItem kTaskItems[] = {{kMenuTaskJoint, kTaskJoint},
                                   {kMenuTaskDetection, kTaskDetection},
                                   {kMenuTaskRecognition, kTaskRecognition},
                                   {kMenuTaskAlphabet, kTaskAlphabet},
                                   {kMenuTaskSeriesProcessing, kTaskSeriesProcessing}};

struct SeriesTypeItem {
    int commandId;
    uint16_t seriesType;
    // True for the types whose choice also resets the lost data level; in the table only the two
    // cut-off types have it false.
    bool wholePulses;
};
constexpr SeriesTypeItem kSeriesTypeItems[] = {
    {kMenuSeriesFixedWhole, kSeriesFixedWhole, true},    {kMenuSeriesUnfixedWhole, kSeriesUnfixedWhole, true},
    {kMenuSeriesFixedCutOff, kSeriesFixedCutOff, false}, {kMenuSeriesUnfixedCutOff, kSeriesUnfixedCutOff, false},
    {kMenuSeriesFixedTuples, kSeriesFixedTuples, true},  {kMenuSeriesUnfixedTuples, kSeriesUnfixedTuples, true},
};

}  // namespace

// Joint, series processing and alphabet are stored as their own task case, while detection and
// recognition get theirs from computeTaskCase, which also takes the series type into account.
void chooseTaskType(Host& host, uint16_t taskType, AppState& state) {
    switch (taskType) {
        case kTaskDetection:
            state.wTaskType = kTaskDetection;
            state.wTaskCase = computeTaskCase(state.wTaskType, state.wSeriesType);
            // The case may differ from the chosen type, and the required etalons are narrowed to
            // one only when it really is detection.
            if (state.wTaskCase == kTaskDetection) {
                // Detection looks for the current etalon alone.
                clearRequiredFlags(state);
                // Etalon numbers start at 1 and the flags at 0, so number 3 marks EtalonFlags[2].
                // A number outside the set marks nothing, which leaves the flags cleared above as
                // they are.
                if (state.dwEtalonNumber >= 1 && state.dwEtalonNumber <= kEtalonSetSize) {
                    state.EtalonFlags[state.dwEtalonNumber - 1] |= kEtalonRequired;
                }
                // Has to come after the flags are set, as the list is rebuilt from them.
                rebuildRequiredList(state);
            }
            break;
        case kTaskRecognition:
            state.wTaskType = kTaskRecognition;
            state.wTaskCase = computeTaskCase(state.wTaskType, state.wSeriesType);
            break;
        case kTaskJoint:
            state.wTaskType = kTaskJoint;
            state.wTaskCase = kTaskJoint;
            break;
        case kTaskSeriesProcessing:
            state.wTaskType = kTaskSeriesProcessing;
            state.wTaskCase = kTaskSeriesProcessing;
            state.wResultView = 1;
            break;
        case kTaskAlphabet:
            // Chosen like the other tasks, so that it can be chosen again once left.
            state.wTaskType = kTaskAlphabet;
            state.wTaskCase = kTaskAlphabet;
            break;
        default:
            // Leaves before the check marks are touched, so an unknown code keeps the menu as it
            // was.
            return;
    }
    checkTaskItem(host, taskType);
}

void checkTaskItem(Host& host, uint16_t taskType) {
    // Every item is set, not just the chosen one, so the earlier mark is removed in the same pass.
    for (const TaskItem& item : kTaskItems) host.checkMenuItem(item.commandId, item.taskType == taskType);
}

int taskTypeItem(uint16_t taskType) {
    for (const TaskItem& item : kTaskItems)
        if (item.taskType == taskType) return item.commandId;
    return 0;
}

void checkSeriesTypeItem(Host& host, uint16_t seriesType) {
    for (const SeriesTypeItem& item : kSeriesTypeItems)
        host.checkMenuItem(item.commandId, item.seriesType == seriesType);
}

bool selectTaskType(Host& host, int commandId, AppState& state) {
    for (const TaskItem& item : kTaskItems) {
        if (item.commandId != commandId) continue;
        chooseTaskType(host, item.taskType, state);
        return true;
    }
    // False tells the caller that the identifier belongs to some other command; nothing has been
    // changed.
    return false;
}

void chooseSeriesType(Host& host, uint16_t seriesType, AppState& state) {
    for (const SeriesTypeItem& chosen : kSeriesTypeItems) {
        if (chosen.seriesType != seriesType) continue;
        state.wSeriesType = chosen.seriesType;
        // Only the whole-pulse types reset the level; choosing a cut-off type keeps the one
        // already set.
        if (chosen.wholePulses) resetLostData(state);
        checkSeriesTypeItem(host, seriesType);
        return;
    }
}

bool selectSeriesType(Host& host, int commandId, AppState& state) {
    for (const SeriesTypeItem& item : kSeriesTypeItems) {
        if (item.commandId != commandId) continue;
        chooseSeriesType(host, item.seriesType, state);
        return true;
    }
    return false;
}

void showSubsetPanel(Host& host, AppState& state) {
    state.dwViewMode = kViewSubsetPanel;
    invalidateWorkArea(host, true);
}

void showAlphabetPanel(Host& host, AppState& state) {
    state.dwViewMode = kViewAlphabetPanel;
    invalidateWorkArea(host, true);
}

void chooseRequiredEtalons(Host& host, AppState& state) {
    // The list is obtained anew when there is none or when the count exceeds the entries it has
    // room for; the count then becomes the full number of etalons. Otherwise the dialog opens on
    // the present list and count.
    if (state.lpRequiredList == nullptr || state.wRequiredNumber > state.wRequiredCapacity) {
        state.wRequiredNumber = state.wEtalonsNumber;
        state.lpRequiredList = getRequiredList(host, state.wRequiredNumber, state.lpRequiredList);
        state.wRequiredCapacity = state.wRequiredNumber;
        // Without a list the count must be 0 as well, so that nobody walks entries that do not
        // exist.
        if (state.lpRequiredList == nullptr) state.wRequiredNumber = 0;
    }
    requiredEtalonsDialog(host, state);
    // Runs after the dialog whether it was accepted or cancelled, so the list and the flags agree
    // in either case.
    repairRequiredList(state);
}

void changeSubsetSettings(Host& host, AppState& state) {
    subsetSettingsDialog(host, state);
    storeSubsetSelection(host, state);
}

void showParameterPanel(Host& host, AppState& state) {
    state.dwViewMode = kViewParamsPanel;
    // Only a present series supplies a Tmin to offer; without one the panel still opens and the
    // edit control keeps its text. The header is tested as well below, since getParamsHeader may
    // return null.
    const bool refreshed = state.lpSeriesHeader != nullptr;
    state.lpParamsHeader = getParamsHeader(host, state.lpSeriesHeader, state.lpParamsHeader);
    if (refreshed && state.lpParamsHeader) host.setEditText(std::to_string(state.lpParamsHeader->wTmin));
    invalidateWorkArea(host, true);
}
