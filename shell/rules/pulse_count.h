#pragma once
// The requested number of pulses: any 16-bit count, as Create series' second dialog and
// brimolax-cli's --pulses take it. A count outside the pulse bounds of the geometry
// makes a series of the middle of those bounds (clampPulsesToMake, and Create series at
// once), so 0 is taken too.
#include <cstdint>

#include "shell/rules/setting_problem.h"

struct AppState;

constexpr SettingRange kRequestedPulsesRange{0, 65535};

SettingProblem setRequestedPulses(int64_t pulses, AppState& state);
