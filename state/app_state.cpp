/*
 * Sets up the application state and keeps two derived parts of it in step: the required list,
 * rebuilt from the etalon flags, and the number of pulses to make, held within the current bounds.
 */
#include "state/app_state.h"

void initAppState(AppState& state) {
    // Overwrites the owning pointers with null without releasing them, hence only for a state that
    // owns nothing.
    state = AppState{};
    state.dwSeriesLengthRequested = state.SeriesLengthChoices[state.dwSeriesLengthChoice];
    state.dwSeriesLength = state.dwSeriesLengthRequested;
    state.wNoiseLevelRequested = static_cast<int16_t>(state.NoiseLevelChoices[state.dwNoiseLevelChoice]);
    state.wNoiseLevel = state.wNoiseLevelRequested;
    state.wLostDataLevelRequested = static_cast<int16_t>(state.LostDataLevelChoices[state.dwLostDataLevelChoice]);
    state.wLostDataLevel = state.wLostDataLevelRequested;
    // The load choice 2 is a lost level of 25, so both saved energies start at 75.
    state.wSavedEnergyMakingRequested = static_cast<int16_t>(100 - state.wLostDataLevel);
    state.wSavedEnergyMaking = state.wSavedEnergyMakingRequested;
    state.wSavedEnergyProcessingRequested = static_cast<int16_t>(100 - state.wLostDataLevel);
    state.wSavedEnergyProcessing = state.wSavedEnergyProcessingRequested;
    state.dwEtalonNumber = state.dwEtalonNumberInput;
}

void rebuildRequiredList(AppState& state) {
    state.wRequiredNumber = 0;
    if (state.lpRequiredList == nullptr) return;
    for (int k = 1; k <= state.wEtalonsNumber && k <= kEtalonSetSize; ++k) {
        if ((state.EtalonFlags[k - 1] & kEtalonRequired) == 0) continue;
        // A full list ends the search, keeping the lowest numbers.
        if (state.wRequiredNumber >= state.wRequiredCapacity) return;
        state.lpRequiredList[state.wRequiredNumber++] = static_cast<uint16_t>(k);
    }
}

void clearRequiredFlags(AppState& state) {
    for (uint16_t& flags : state.EtalonFlags) flags &= static_cast<uint16_t>(~kEtalonRequired);
}

void clampPulsesToMake(AppState& state) {
    state.wPulsesToMake = state.wPulsesNumber;
    if (state.wPulsesToMake > state.wMaxPulses || state.wPulsesToMake < state.wMinPulses) {
        // With bounds 6 to 30, a request for 40 becomes 18.
        state.wPulsesToMake = static_cast<uint16_t>((state.wMinPulses + state.wMaxPulses) / 2);
    }
}
