#pragma once
// The Statistical Simulation command with its dialogs answered from arguments, once the
// settings are applied to a started window: shared by brimolax-cli simulate and the
// Python module, so that both check, run and slice a simulation alike.
#include <functional>
#include <optional>
#include <string>

#include "cli/partial_file.h"
#include "shell/commands/simulation_command.h"
#include "stats/simulation_run.h"

namespace CLI {
class App;
}
class StartedWindow;
struct AppState;
struct RestErrorHeader;

// The location parameters dialog's values; none: what the dialog proposes.
struct LocationOptions {
    std::optional<int> from;
    std::optional<int> to;
    std::optional<int> increment;
    std::optional<int> noiseInitial;
    std::optional<int> noiseSteps;
    std::optional<int> noiseIncrement;
    std::optional<int> repeats;
};

// Declares the options of the location parameters dialog (--from ... --repeats).
void addLocationOptions(CLI::App& command, LocationOptions& options);

// The step before the dialogs, what they propose, and the values given put in, checked
// as the window checks them. The refused value (each front end names its own argument
// for it, optionNaming for the CLI) changes nothing.
SettingProblem answerSimulationDialogs(const LocationOptions& options, AppState& state);

struct SimulationSlice {
    unsigned threads = 1;
    long slice = 1;  // the slice-th of `slices` contiguous slices of the series order
    long slices = 1;
    std::function<void(long done, long total)> progress;  // as series are scored
};

// Runs the simulation the answered dialogs describe, on the window's host (its waiting
// hook, when set, answers meanwhile). True when the run completed its slice and filled
// the sums (and the state's error table). Otherwise `why` says what stopped it: as the
// values were checked, the machine's failure; it is empty when the waiting hook cancelled.
bool runAnsweredSimulation(StartedWindow& window, const SimulationSlice& run, SimulationSums& sums, std::string& why);

// What a slice leaves for merge: its sums, with the table's axes and the program version
// folded into the fingerprint.
PartialResult partialResult(const SimulationSums& sums, long slice, long slices, const RestErrorHeader& table);
