#pragma once
// The subset settings (the Subset settings dialog and brimolax-cli's --subset-mode,
// --subset-position, --subset-proceeding), and what a tuple task needs of the subsets.
#include <cstdint>

#include "shell/rules/setting_problem.h"

struct AppState;

// 1 single random, 2 single fixed, 3 multiple random, 4 complete, 5 shifted complete.
constexpr SettingRange kSubsetEmploymentRange{1, 5};
// The 1-based pulse at which placement starts; 0 places from the first pulse like 1.
constexpr SettingRange kSubsetInitPositionRange{0, 65535};
// 1 complete, 2 probably shifted complete.
constexpr SettingRange kSubsetProceedingRange{1, 2};

// All three set, or none when one is refused. Storing the panel's selection into the
// series, which the dialog and the CLI do next, is the panels' command.
SettingProblem setSubsetSettings(int64_t employment, int64_t initPosition, int64_t proceeding, AppState& state);

// Whether the task and series type chosen can be processed with the subsets selected:
// tuple detection needs a subset, tuple recognition also the stored subsets, in the
// panel (the window's processing) and in the series (the simulation) alike.
SettingProblem checkTupleSelection(const AppState& state);

// Whether a statistical simulation can run with the subsets stored in the series: on a
// tuple series it places the current subset whatever the task, and tuple recognition
// also steps through the stored subsets.
SettingProblem checkSimulationSubsets(const AppState& state);
