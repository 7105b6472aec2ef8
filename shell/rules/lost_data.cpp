/*
 * Keeps the lost data level and the two saved energies in step in the state. The setter and the
 * panel choice both go through requestLostData, which writes the requested values only; the reset
 * overwrites the input and current values as well.
 */
#include "shell/rules/lost_data.h"

#include "state/app_state.h"

namespace {

// A level of 30 requests a saved energy of 70 for making and for processing.
void requestLostData(int16_t percent, AppState& state) {
    state.wLostDataLevelRequested = percent;
    state.wSavedEnergyMakingRequested = static_cast<int16_t>(100 - percent);
    state.wSavedEnergyProcessingRequested = state.wSavedEnergyMakingRequested;
}

}  // namespace

SettingProblem checkSavedEnergy(SettingField field, const char* name, int64_t level) {
    return outOfRange(field, name, level, kPercentRange);
}

SettingProblem setRequestedLostDataLevel(int64_t percent, AppState& state) {
    if (auto p = outOfRange(SettingField::LostDataLevel, "lost data level", percent, kPercentRange)) return p;
    // The range check above makes the narrowing to 16 bits lossless.
    requestLostData(int16_t(percent), state);
    return {};
}

void takeLostDataLevelChoice(AppState& state) {
    // The choice indexes the table unchecked, so it must be a valid index already.
    requestLostData(static_cast<int16_t>(state.LostDataLevelChoices[state.dwLostDataLevelChoice]), state);
}

void resetLostData(AppState& state) {
    state.dwLostDataLevelChoice = 1;
    state.wLostDataLevelRequested = 0;
    state.wLostDataLevel = 0;
    state.wSavedEnergyMakingRequested = 100;
    state.wSavedEnergyMakingInput = 100;
    state.wSavedEnergyMaking = 100;
    state.wSavedEnergyProcessingRequested = 100;
    state.wSavedEnergyProcessingInput = 100;
    state.wSavedEnergyProcessing = 100;
}
