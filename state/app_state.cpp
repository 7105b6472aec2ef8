#include "state/app_state.h"

void initAppState(AppState& state) {
    state = AppState{};
    state.dwSeriesLengthRequested = state.SeriesLengthChoices[state.dwSeriesLengthChoice];
    state.dwSeriesLength = state.dwSeriesLengthRequested;
    state.wNoiseLevelRequested = static_cast<int16_t>(state.NoiseLevelChoices[state.dwNoiseLevelChoice]);
    state.wNoiseLevel = state.wNoiseLevelRequested;
    state.wLostDataLevelRequested = static_cast<int16_t>(state.LostDataLevelChoices[state.dwLostDataLevelChoice]);
    state.wLostDataLevel = state.wLostDataLevelRequested;
    state.wSavedEnergyMakingRequested = static_cast<int16_t>(100 - state.wLostDataLevel);
    state.wSavedEnergyMaking = state.wSavedEnergyMakingRequested;
    state.wSavedEnergyProcessingRequested = static_cast<int16_t>(100 - state.wLostDataLevel);
    state.wSavedEnergyProcessing = state.wSavedEnergyProcessingRequested;
    state.dwEtalonNumber = state.dwEtalonNumberInput;
}

PulseBounds computePulseBounds(uint32_t length, uint16_t etalonSize, uint16_t tmin, uint16_t tmax) {
    PulseBounds bounds;
    if (tmax != 0) bounds.wMin = static_cast<uint16_t>((length + etalonSize - 1u) / tmax);
    if (tmin != 0) bounds.wMax = static_cast<uint16_t>((length - etalonSize + tmin) / tmin);
    return bounds;
}

uint16_t computeTaskCase(uint16_t taskType, uint16_t seriesType) {
    const bool tuples = seriesType == kSeriesFixedTuples || seriesType == kSeriesUnfixedTuples;
    if (tuples && taskType == kTaskDetection) return kTaskCaseTupleDetection;
    if (tuples && taskType == kTaskRecognition) return kTaskCaseTupleRecognition;
    return taskType;
}

void rebuildRequiredList(AppState& state) {
    state.wRequiredNumber = 0;
    if (state.lpRequiredList == nullptr) return;
    for (int k = 1; k <= state.wEtalonsNumber && k <= kEtalonSetSize; ++k) {
        if ((state.EtalonFlags[k - 1] & kEtalonRequired) == 0) continue;
        if (state.wRequiredNumber >= state.wRequiredCapacity) return;
        state.lpRequiredList[state.wRequiredNumber++] = static_cast<uint16_t>(k);
    }
}

void clampPulsesToMake(AppState& state) {
    state.wPulsesToMake = state.wPulsesNumber;
    if (state.wPulsesToMake > state.wMaxPulses || state.wPulsesToMake < state.wMinPulses) {
        state.wPulsesToMake = static_cast<uint16_t>((state.wMinPulses + state.wMaxPulses) / 2);
    }
}
