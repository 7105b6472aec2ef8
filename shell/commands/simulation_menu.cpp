/*
 * Runs the simulation's two dialogs and the simulation itself, then goes on to choosing and
 * drawing its graph. The dialogs pass their answers on through the shared state: dwDialogAccepted
 * is tested after each one, and the run starts only when both were accepted.
 */
#include "shell/commands/simulation_menu.h"

#include <algorithm>
#include <thread>

#include "platform/host.h"
#include "shell/commands/create_series.h"
#include "shell/commands/simulation_command.h"
#include "shell/commands/statistics_display.h"
#include "shell/dialogs/simulation_dialogs.h"
#include "state/app_state.h"

namespace {

// The series parameters (105), the pulse range they admit proposed, then the location
// parameters (110). False when either dialog was cancelled.
bool askSimulationParameters(Host& host, AppState& state) {
    openSeriesParametersDialog(host, state);
    // Tested before the second dialog, which answers through the same flag.
    if (state.dwDialogAccepted != 1) return false;
    proposeSimulationPulses(state);
    locationParametersDialog(host, state);
    return state.dwDialogAccepted == 1;
}

}  // namespace

void statisticalSimulation(Host& host, AppState& state) {
    commitSimulationEnergyLevels(state);
    if (!askSimulationParameters(host, state)) return;
    SimulationExecution execution;
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is
    // requested.
    execution.threads = std::max(1u, std::thread::hardware_concurrency());
    bool cancelled = false;
    // Read only after the run returned false, to tell a cancel from a failure that has already
    // shown its message.
    execution.cancelled = &cancelled;
    if (runStatisticalSimulation(host, simulationDialogInputs(state), execution, state))
        return showStatisticalSimulation(host, state);
    // A run that stopped at a failure said why; the user who cancelled is told what is left.
    if (cancelled)
        host.messageBox(simulationResultShown(state)
                            ? "The simulation was cancelled: the last complete result is kept."
                            : "The simulation was cancelled: there is no complete result to show.",
                        " Statistical Simulation ", MessageIcon::None);
}

void showStatisticalSimulation(Host& host, AppState& state) {
    if (!simulationResultShown(state)) {
        host.messageBox("There is no complete simulation to show: run Statistical Simulation first.",
                        " Show Statistical Simulation ", MessageIcon::None);
        return;
    }
    state.wResultView = 2;
    if (state.wTaskType == kTaskRecognition)
        statisticsRecognitionDialog(host, state);
    else
        statisticsDialog(host, state);
    // Comes after the dialog because the graph mode is computed from the settings left in the
    // state.
    showSimulationGraph(host, state);
}
