/*
 * Copies the chosen table entry into the requested setting and derives what depends on it; the
 * current values stay as they are.
 */
#include "shell/value_choices.h"

#include "model/pulse_bounds.h"
#include "state/app_state.h"

void takeSeriesLengthChoice(AppState& state) {
    // Element 0 holds the table's count, so the choice must be 1 to 3: choice 3 takes 1200.
    state.dwSeriesLengthRequested = state.SeriesLengthChoices[state.dwSeriesLengthChoice];
    const PulseBounds bounds = computePulseBounds(static_cast<uint32_t>(state.dwSeriesLengthRequested),
                                                  state.wEtalonSize, state.wTmin, state.wTmax);
    state.wMinPulses = bounds.wMin;
    state.wMaxPulses = bounds.wMax;
    // The sum is formed as int, so it cannot wrap at 16 bits; 6 and 30 give 18.
    state.wPulsesNumber = static_cast<uint16_t>((state.wMinPulses + state.wMaxPulses) / 2);
}

void takeNoiseLevelChoice(AppState& state) {
    state.wNoiseLevelRequested = static_cast<int16_t>(state.NoiseLevelChoices[state.dwNoiseLevelChoice]);
}

void takeLostDataLevelChoice(AppState& state) {
    state.wLostDataLevelRequested = static_cast<int16_t>(state.LostDataLevelChoices[state.dwLostDataLevelChoice]);
    state.wSavedEnergyMakingRequested = static_cast<int16_t>(100 - state.wLostDataLevelRequested);
    state.wSavedEnergyProcessingRequested = state.wSavedEnergyMakingRequested;
}
