#pragma once
// The noise level: the one range of every level the user enters (Create series' second
// dialog, the simulation's levels, brimolax-cli's --noise and --noise-initial), and what
// a choice in the noise level panel requests.
#include <cstdint>

#include "model/random_state.h"
#include "shell/rules/setting_problem.h"

struct AppState;

// A negative level has no meaning; above kMaxNoiseLevel the noise overflows the width
// it is defined with.
constexpr SettingRange kNoiseLevelRange{0, kMaxNoiseLevel};

// The level the next series is made with.
SettingProblem setRequestedNoiseLevel(int64_t level, AppState& state);

// The noise level panel's choice (dwNoiseLevelChoice) requested; the choices lie in range.
void takeNoiseLevelChoice(AppState& state);
