#pragma once
// The settings every brimolax-cli command that starts from the window's start-up state
// takes, and how they are applied: in the order below, each the way the window's own
// command, dialog or panel sets it.
#include <optional>
#include <string>
#include <vector>

#include "shell/rules/setting_problem.h"

namespace CLI {
class App;
}
class Host;
struct AppState;

struct CliSettings {
    std::optional<int> seriesType;
    std::optional<int> task;
    std::optional<int> length;
    std::optional<int> tmin;
    std::optional<int> tmax;
    std::optional<int> pulses;
    std::optional<int> noise;
    std::optional<int> lostData;
    std::vector<int> required;  // empty: not given
    std::optional<std::string> alphabets;
    std::optional<int> currentAlphabet;
    std::optional<std::string> subsets;
    std::optional<int> currentSubset;
    std::optional<std::string> subset;
    std::optional<int> subsetMode;
    std::optional<int> subsetPosition;
    std::optional<int> subsetProceeding;
};

// The option that sets a setting a rule refused; empty for one no option sets.
const char* optionNaming(SettingField field);

// Declares the options on a command, with their ranges and allowed values.
void addSettingOptions(CLI::App& command, CliSettings& settings);

struct SettingsOutcome {
    std::string error;      // empty: applied; else one line naming the option
    bool noMemory = false;  // the machine failed (reported through the host), not the values
};

// Applies the given settings to a started state, through the shell's own functions.
// Refuses values that do not fit the state (inconsistent bounds, an etalon that is not
// required, more entries than a panel holds) and a tuple task without the subsets it
// needs, which no series could be processed with.
SettingsOutcome applySettings(Host& host, const CliSettings& settings, AppState& state);

// What a simulation needs beyond that: on a tuple series, the subset stored in the series
// whatever the task (and the stored subsets for tuple recognition).
SettingsOutcome checkSimulationSelection(const AppState& state);
