#pragma once
// The Statistical Simulation command (40012) around its two dialogs: the energy levels
// made current before them, the pulse range proposed between them, and, once both were
// answered with OK, the commit of their values, the summary box, the series header and
// error table sized for the run, and the run itself. The window and brimolax-cli share it.
#include <cstdint>
#include <functional>

#include "shell/rules/simulation_values.h"

class Host;
struct AppState;
struct SimulationSums;

// Step before the dialogs: the requested lost data and saved energy levels become current.
void commitSimulationEnergyLevels(AppState& state);

// Between the dialogs, once 105 wrote its inputs: the pulse range the new length admits
// is proposed as "from" and "to"; the first set-up also fills the etalon sequence with
// the dialog's etalon number.
void proposeSimulationPulses(AppState& state);

// What the simulation dialogs propose: 105 shows the current geometry and saved energy
// levels, 110 the pulse range they admit and the current simulation values. Runs the
// step between the two dialogs (the first set-up fills the etalon sequence).
SimulationDialogValues proposeSimulationValues(AppState& state);

struct SimulationExecution {
    unsigned threads = 1;                                 // processing threads
    std::function<void(long done, long total)> progress;  // after every scored series
    long slice = 1;  // run the slice-th of `slices` contiguous slices of the series order
    long slices = 1;
    SimulationSums* sums = nullptr;  // filled by a run that completed its slice, when given
    bool* cancelled = nullptr;       // set to whether the run was cancelled, when given
};

// Everything the command does after both dialogs were answered with OK. Values that
// checkSimulationValues (shell/rules/simulation_values.h) refuses are shown in a warning box and change nothing. The
// run itself goes on through the host's background work, with its progress and Cancel. Returns true when the run took
// place (the command then goes on as Show Statistical Simulation, which looks at ifComplete), false when it stopped
// before or was cancelled.
bool runStatisticalSimulation(Host& host, const SimulationDialogValues& values, const SimulationExecution& execution,
                              AppState& state);
