#pragma once
// The lost data level and the saved energy levels: percentages, the saved energy being
// 100 less the lost data. Create series' first dialog sets the saved energy for making
// and for processing apart; the lost data panel and brimolax-cli's --lost-data set the
// lost data level and both saved energies with it.
#include <cstdint>

#include "shell/rules/setting_problem.h"

struct AppState;

constexpr SettingRange kPercentRange{0, 100};

// A saved energy level of one of the two fields.
SettingProblem checkSavedEnergy(SettingField field, const char* name, int64_t level);

// The requested lost data level; the saved energy for making and for processing
// requested becomes 100 less it.
SettingProblem setRequestedLostDataLevel(int64_t percent, AppState& state);

// The lost data panel's choice (dwLostDataLevelChoice) requested; the choices lie in range.
void takeLostDataLevelChoice(AppState& state);

// Lost data level back to 0 (the whole-pulse series types): the choice 1, and every
// saved energy level (requested, input, current) 100.
void resetLostData(AppState& state);
