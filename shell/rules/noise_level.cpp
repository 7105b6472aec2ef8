/*
 * Writes the requested noise level, range-checked when entered as a number and taken straight from
 * the table when chosen by index.
 */
#include "shell/rules/noise_level.h"

#include "state/app_state.h"

SettingProblem setRequestedNoiseLevel(int64_t level, AppState& state) {
    if (auto p = outOfRange(SettingField::NoiseLevel, "noise level", level, kNoiseLevelRange)) return p;
    state.wNoiseLevelRequested = int16_t(level);
    return {};
}

void takeNoiseLevelChoice(AppState& state) {
    state.wNoiseLevelRequested = static_cast<int16_t>(state.NoiseLevelChoices[state.dwNoiseLevelChoice]);
}
