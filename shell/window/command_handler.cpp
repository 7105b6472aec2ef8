/*
 * Routes a menu command to the function that carries it out. The task selection, the series type
 * selection and the repeat table are offered the command in that order, and the first to return
 * true ends the handling; what is left goes to the switch. Every route works on the same AppState,
 * and settings that belong to a command are written before the function that follows is called.
 */
#include "shell/window/command_handler.h"

#include "platform/host.h"
#include "resources/command_ids.h"
#include "shell/commands/about.h"
#include "shell/commands/create_series.h"
#include "shell/commands/processing_chain.h"
#include "shell/commands/repaint_commands.h"
#include "shell/commands/save_image.h"
#include "shell/commands/settings_commands.h"
#include "shell/commands/simulation_menu.h"
#include "shell/commands/table_export.h"
#include "shell/dialogs/settings_dialogs.h"
#include "state/app_state.h"

namespace {

// The case and Repeat commands: one setting changed, its menu's check mark moved to it,
// then Processing Next Data.
struct RepeatCommand {
    int commandId;
    // A pointer to member lets one table serve both settings: the row names the field, and the
    // state is supplied when the command runs.
    uint16_t AppState::*setting;
    uint16_t value;
};

// Each command has one row, since the search stops at the first match. A row for a third setting
// would also need its own check-mark call in repeatProcessing, which treats whatever is not
// wTaskType as a series type.
constexpr RepeatCommand kRepeatCommands[] = {
    {kMenuFixedCase, &AppState::wSeriesType, kSeriesFixedWhole},
    {kMenuUnfixedCase, &AppState::wSeriesType, kSeriesUnfixedWhole},
    {kMenuRepeatDetection, &AppState::wTaskType, kTaskDetection},
    {kMenuRepeatRecognition, &AppState::wTaskType, kTaskRecognition},
    {kMenuRepeatJoint, &AppState::wTaskType, kTaskJoint},
    {kMenuRepeatSeriesProcessing, &AppState::wTaskType, kTaskSeriesProcessing},
};

// Returns true only when the command is in the table, which tells onCommand to skip its switch.
bool repeatProcessing(Host& host, int commandId, AppState& state) {
    for (const RepeatCommand& repeat : kRepeatCommands) {
        if (repeat.commandId != commandId) continue;
        state.*repeat.setting = repeat.value;
        if (repeat.setting == &AppState::wTaskType)
            checkTaskItem(host, repeat.value);
        else
            checkSeriesTypeItem(host, repeat.value);
        // The setting is already stored here, so the processing sees the new task or series type.
        processNextData(host, state);
        return true;
    }
    return false;
}

}  // namespace

void onCommand(Host& host, int commandId, AppState& state) {
    // The || stops at the first function that returns true, so a command is never handled by two
    // of them.
    if (selectTaskType(host, commandId, state) || selectSeriesType(host, commandId, state) ||
        repeatProcessing(host, commandId, state))
        return;
    switch (commandId) {
        case kMenuExit:
            host.closeWindow();
            break;
        case kMenuCreateSeries:
            createSeries(host, state);
            break;
        case kMenuNewPulses:
            chooseRequiredEtalons(host, state);
            break;
        case kMenuSubsetSettings:
            changeSubsetSettings(host, state);
            break;
        case kMenuDrawingSettings:
            drawingSettingsDialog(host, state);
            break;
        case kMenuViewSeriesParameters:
            showParameterPanel(host, state);
            break;
        case kMenuStatisticalSimulation:
            statisticalSimulation(host, state);
            break;
        case kMenuShowStatisticalSimulation:
            showStatisticalSimulation(host, state);
            break;
        case kMenuSaveImageAs:
            saveImageAs(host, state);
            break;
        case kMenuSaveChainTable:
            saveTableAs(host, state, TableKind::Chains);
            break;
        case kMenuCopyChainTable:
            copyTable(host, state, TableKind::Chains);
            break;
        case kMenuSaveErrorTable:
            saveTableAs(host, state, TableKind::Errors);
            break;
        case kMenuCopyErrorTable:
            copyTable(host, state, TableKind::Errors);
            break;
        case kMenuSelectSetOfPulses:
            showSubsetPanel(host, state);
            break;
        case kMenuSelectAlphabetSets:
            showAlphabetPanel(host, state);
            break;
        case kMenuDebuggingRepeat:
            state.dwDebuggingRepeat = 1;
            // The debugging repeat is the same-data command with its flag raised first, so both
            // reset the result view to 1 and process the series again.
            [[fallthrough]];
        case kMenuProcessingSameData:
            state.wResultView = 1;
            processSeries(host, state);
            break;
        case kMenuProcessingNextData:
            processNextData(host, state);
            break;
        case kMenuMoreDetails:
            // Unlike the same-data command, this leaves wResultView as it stands before
            // processing.
            processSeries(host, state);
            break;
        case kMenuTypeMoreDetails:
            // The flag has to be up before the repaint is requested.
            state.dwTypeMoreDetails = 1;
            repaintResult(host, state);
            break;
        case kMenuAbout:
            showAbout(host);
            break;
        default:
            // 40014 does nothing.
            break;
    }
}
