/*
 * Checks the values of a simulation run and moves them between the dialogs' structures and the
 * state. setLocationParameters reads the state's inputs into one set of values, lays the new
 * location parameters over them, checks the whole and only then stores. The copying in both
 * directions runs over a single table of member pointers, so reading and storing cover the same
 * fields.
 */
#include "shell/rules/simulation_values.h"

#include "shell/rules/lost_data.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"

namespace {

// Each value of the location parameters dialog beside the input of the state that holds it.
struct LocationInput {
    uint16_t LocationParameters::*value;
    uint16_t AppState::*input;
};

// A field missing here would be neither read from the state nor stored into it, without any error;
// a new location parameter needs its own row.
constexpr LocationInput kLocationInputs[] = {
    {&LocationParameters::wMinPulsesInput, &AppState::wMinPulsesInput},
    {&LocationParameters::wMaxPulsesInput, &AppState::wMaxPulsesInput},
    {&LocationParameters::wPulsesIncrement, &AppState::wPulsesIncrement},
    {&LocationParameters::wNoiseInitialLevel, &AppState::wNoiseInitialLevel},
    {&LocationParameters::wNoiseSteps, &AppState::wNoiseSteps},
    {&LocationParameters::wNoiseIncrement, &AppState::wNoiseIncrement},
    {&LocationParameters::wRepeats, &AppState::wRepeats},
};

}  // namespace

SettingProblem checkSimulationValues(const SimulationDialogValues& v, uint16_t etalonSize) {
    using F = SettingField;
    // The geometry goes first because the pulse bounds computed below rely on a length and
    // distances that have passed.
    if (auto p = checkSeriesGeometry(v.dwSeriesLengthInput, v.wTminInput, v.wTmaxInput, etalonSize)) return p;
    if (auto p = checkSavedEnergy(F::SavedEnergyMaking, "saved energy for making", v.wSavedEnergyMakingInput)) return p;
    if (auto p =
            checkSavedEnergy(F::SavedEnergyProcessing, "saved energy for processing", v.wSavedEnergyProcessingInput))
        return p;
    const PulseBounds bounds = admittedPulses(v.dwSeriesLengthInput, v.wTminInput, v.wTmaxInput, etalonSize);
    // A count outside this range makes no series, and its repeats would be scored on
    // the samples of an earlier one.
    if (v.wMinPulsesInput < bounds.wMin || v.wMinPulsesInput > bounds.wMax)
        return refuseSetting(F::FromPulses, "pulses from %lld is outside the admissible %lld..%lld for this length",
                             v.wMinPulsesInput, bounds.wMin, bounds.wMax);
    // No lower bound is tested here: "from" is already at least the minimum, and the next check
    // keeps "to" from falling below "from".
    if (v.wMaxPulsesInput > bounds.wMax)
        return refuseSetting(F::ToPulses, "pulses to %lld is above the admissible %lld for this length",
                             v.wMaxPulsesInput, bounds.wMax);
    if (v.wMaxPulsesInput < v.wMinPulsesInput)
        return refuseSetting(F::ToPulses, "pulses to %lld is below pulses from %lld", v.wMaxPulsesInput,
                             v.wMinPulsesInput);
    // Zero steps must be refused before the last level is computed, where the count less one would
    // otherwise become -1.
    if (v.wNoiseSteps < 1) return refuseSetting(F::NoiseSteps, "number of noise steps must be at least 1");
    if (v.wRepeats < 1) return refuseSetting(F::Repeats, "number of repeats must be at least 1");
    if (auto p = outOfRange(F::NoiseInitialLevel, "initial noise level", v.wNoiseInitialLevel, kNoiseLevelRange))
        return p;
    // The increment is unsigned, so levels never fall and testing the first and the last covers
    // those between. An initial level of 10 with 4 steps of 5 ends at 10 + 5 * 3 = 25. The product
    // is formed in 64 bits because two 16-bit values can overflow an int.
    const int64_t lastLevel = int64_t(v.wNoiseInitialLevel) + int64_t(v.wNoiseIncrement) * (v.wNoiseSteps - 1);
    if (!kNoiseLevelRange.holds(lastLevel))
        return refuseSetting(F::NoiseIncrement, "highest noise level %lld is above %lld, the largest noise level",
                             lastLevel, kNoiseLevelRange.most);
    return {};
}

SimulationDialogValues simulationDialogInputs(const AppState& s) {
    SimulationDialogValues v;
    v.dwSeriesLengthInput = s.dwSeriesLengthInput;
    v.wTminInput = s.wTminInput;
    v.wTmaxInput = s.wTmaxInput;
    v.wSavedEnergyMakingInput = s.wSavedEnergyMakingInput;
    v.wSavedEnergyProcessingInput = s.wSavedEnergyProcessingInput;
    // Fills the inherited location part; the five assignments above cover the fields that
    // SimulationDialogValues adds itself.
    for (const LocationInput& f : kLocationInputs) v.*f.value = s.*f.input;
    return v;
}

void storeLocationParameters(const LocationParameters& location, AppState& state) {
    for (const LocationInput& f : kLocationInputs) state.*f.input = location.*f.value;
}

SettingProblem setLocationParameters(const LocationParameters& location, AppState& state) {
    SimulationDialogValues values = simulationDialogInputs(state);
    // Assigning through the base reference replaces the location part alone, so the geometry and
    // saved energies read from the state stay in the set that is checked.
    static_cast<LocationParameters&>(values) = location;
    if (SettingProblem problem = checkSimulationValues(values, state.wEtalonSize)) return problem;
    // Only the location part is written back, since the rest came from the state unchanged.
    storeLocationParameters(location, state);
    return {};
}
