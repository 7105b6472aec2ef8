#pragma once
// Which etalons are required (bit 0 of EtalonFlags and the required list built from the
// flags): what the required-etalons dialog leaves, and brimolax-cli's --required.
#include <vector>

#include "shell/rules/setting_problem.h"

struct AppState;

// After the required-etalons dialog, whatever closed it: every entry that names no
// etalon becomes its own position (1-based), and the flags follow the list exactly, so
// that an etalon dropped from it is no longer required.
void repairRequiredList(AppState& state);

// Exactly these etalons (each 1..kEtalonSetSize) are required, the list rebuilt from the
// flags in ascending order. Nothing changes when one is refused.
SettingProblem requireExactly(const std::vector<int>& etalons, AppState& state);
