#pragma once
// The values a statistical simulation runs with: the geometry and saved energy levels
// of the series-parameters dialog (105) and the pulse counts, noise levels and repeats
// of the location-parameters dialog (110), as the window's dialogs and brimolax-cli
// simulate take them.
#include <cstdint>

#include "shell/rules/setting_problem.h"

struct AppState;

// What the location-parameters dialog (110) hands over: the pulse counts and noise
// levels the run goes through, and its repeats.
struct LocationParameters {
    uint16_t wMinPulsesInput = 0;   // "from"
    uint16_t wMaxPulsesInput = 0;   // "to"
    uint16_t wPulsesIncrement = 1;  // 0 is taken as 1
    uint16_t wNoiseInitialLevel = 0;
    uint16_t wNoiseSteps = 0;
    uint16_t wNoiseIncrement = 0;
    uint16_t wRepeats = 0;
};

// Each of them is read into 16 bits.
constexpr SettingRange kLocationValueRange{0, 65535};

// What the series-parameters (105) and location-parameters (110) dialogs hand over.
struct SimulationDialogValues : LocationParameters {
    int32_t dwSeriesLengthInput = 0;
    uint16_t wTminInput = 0;
    uint16_t wTmaxInput = 0;
    int16_t wSavedEnergyMakingInput = 100;
    int16_t wSavedEnergyProcessingInput = 100;
};

// A geometry series can be made with (checkSeriesGeometry), saved energies 0..100, from
// <= to with both inside the pulse range the length admits, at least one noise level
// and one repeat, every noise level within kNoiseLevelRange.
SettingProblem checkSimulationValues(const SimulationDialogValues& values, uint16_t etalonSize);

// The values both dialogs hold in the state: what they show, or what OK stored last.
SimulationDialogValues simulationDialogInputs(const AppState& state);

// The location parameters become the state's inputs, unchecked.
void storeLocationParameters(const LocationParameters& location, AppState& state);

// The location parameters dialog's OK (110): the values, checked together with what the
// series parameters dialog (105) left (checkSimulationValues), become its inputs.
SettingProblem setLocationParameters(const LocationParameters& location, AppState& state);
