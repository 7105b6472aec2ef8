/*
 * Validates settings given as plain 32-bit numbers and stores them in the state, returning a
 * problem that names the field instead of showing a message itself. Setters check all their values
 * first and narrow them to 16 bits only afterwards, so a refused value changes nothing. An empty
 * problem tests false and means success, which is why checks can be chained as conditions. Two
 * further checks tell whether a tuple task has the subset selection it needs.
 */
#include "shell/setting_changes.h"

#include <cstdio>

#include "detect/chains_header.h"
#include "model/random_state.h"
#include "model/series_header.h"
#include "model/task_codes.h"
#include "platform/host.h"
#include "shell/etalon_sequence.h"
#include "shell/panel_commands.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

namespace {

// Each number is cast to long, so the format must use %ld for all of them, whatever the argument's
// own type. Text beyond the buffer is cut off.
template <class... Numbers>
SettingProblem refuse(SettingField field, const char* format, Numbers... numbers) {
    char text[240];
    std::snprintf(text, sizeof text, format, static_cast<long>(numbers)...);
    return {field, false, text};
}

// The true sets a failed allocation apart from a refused value, which carries false and a field.
SettingProblem noMemory(const char* what) {
    return {SettingField::None, true, std::string("no memory for ") + what};
}

// Both limits are inclusive.
SettingProblem outOfRange(SettingField field, const char* name, int32_t value, int32_t lo, int32_t hi) {
    if (value >= lo && value <= hi) return {};
    char text[240];
    std::snprintf(text, sizeof text, "%s %ld is out of range %ld..%ld", name, long(value), long(lo), long(hi));
    return {field, false, text};
}

// The order matters: the range checks come first so that the casts to 16 bits below lose nothing,
// and the comparisons between values then work on plausible numbers.
SettingProblem checkGeometry(int32_t length, int32_t tmin, int32_t tmax, uint16_t etalonSize) {
    using F = SettingField;
    if (auto p = outOfRange(F::SeriesLength, "series length", length, 1, 32767)) return p;
    if (auto p = outOfRange(F::Tmin, "least interval", tmin, 1, 65535)) return p;
    if (auto p = outOfRange(F::Tmax, "largest interval", tmax, 1, 65535)) return p;
    if (tmax < tmin) return refuse(F::Tmax, "largest interval %ld is below the least interval %ld", tmax, tmin);
    if (tmax < etalonSize)
        return refuse(F::Tmax, "largest interval %ld is below the etalon length %ld", tmax, etalonSize);
    if (length < etalonSize)
        return refuse(F::SeriesLength, "series length %ld is shorter than the etalon length %ld", length, etalonSize);
    const PulseBounds bounds =
        computePulseBounds(uint32_t(length), etalonSize, uint16_t(tmin), uint16_t(tmax)).withLeastOne();
    // Crossed bounds mean that no number of pulses fits. The lengths and intervals can each be
    // valid and still fail together.
    if (bounds.wMax < bounds.wMin)
        return refuse(F::SeriesLength, "series length %ld holds no series with pulse starts %ld..%ld apart", length,
                      tmin, tmax);
    return {};
}

}  // namespace

SettingProblem setSeriesGeometry(Host& host, int32_t length, int32_t tmin, int32_t tmax, AppState& state) {
    if (SettingProblem problem = checkGeometry(length, tmin, tmax, state.wEtalonSize)) return problem;
    const PulseBounds bounds =
        computePulseBounds(uint32_t(length), state.wEtalonSize, uint16_t(tmin), uint16_t(tmax)).withLeastOne();
    // Done before any geometry field is written, so running out of memory here keeps the previous
    // geometry whole.
    if (!growEtalonSequence(host, bounds.wMax, static_cast<uint16_t>(state.dwEtalonNumberInput), "lpEtalonSequence",
                            state.lpEtalonSequence, state.wEtalonSequenceSize)) {
        return noMemory("the etalon sequence");
    }
    // A chain list that cannot grow is gone (its allocation releases the old one); the
    // next processing makes it again, and the geometry stays as it was.
    state.lpChainsHeader = getChainsHeader(host, state.wChainsCapacity, bounds.wMax, state.lpChainsHeader);
    if (state.lpChainsHeader == nullptr) {
        // Keeps the recorded capacity in line with the list, which no longer exists.
        state.wChainsPulsesCapacity = 0;
        return noMemory("the chain list");
    }
    // From here on nothing can fail, so the fields change together. The requested number of pulses
    // is reset to the middle, replacing one set earlier through setRequestedPulses.
    state.wChainsPulsesCapacity = bounds.wMax;
    state.dwSeriesLengthRequested = length;
    state.wTmin = uint16_t(tmin);
    state.wTmax = uint16_t(tmax);
    state.wMinPulses = bounds.wMin;
    state.wMaxPulses = bounds.wMax;
    state.wPulsesNumber = uint16_t((bounds.wMin + bounds.wMax) / 2);
    return {};
}

SettingProblem setRequestedPulses(int32_t pulses, AppState& state) {
    // Only the 16-bit range is enforced; wMinPulses and wMaxPulses are not consulted.
    if (auto p = outOfRange(SettingField::PulsesNumber, "number of pulses", pulses, 1, 65535)) return p;
    state.wPulsesNumber = uint16_t(pulses);
    return {};
}

SettingProblem setRequestedNoiseLevel(int32_t level, AppState& state) {
    if (auto p = outOfRange(SettingField::NoiseLevel, "noise level", level, 0, kMaxNoiseLevel)) return p;
    state.wNoiseLevelRequested = int16_t(level);
    return {};
}

SettingProblem setRequestedLostDataLevel(int32_t percent, AppState& state) {
    if (auto p = outOfRange(SettingField::LostDataLevel, "lost data level", percent, 0, 100)) return p;
    state.wLostDataLevelRequested = int16_t(percent);
    // Saved energy is the complement of the loss: 30 percent lost gives 70 for both making and
    // processing. All three fields have to change together to keep that sum at 100.
    state.wSavedEnergyMakingRequested = int16_t(100 - percent);
    state.wSavedEnergyProcessingRequested = state.wSavedEnergyMakingRequested;
    return {};
}

SettingProblem setSubsetSettings(Host& host, int32_t employment, int32_t initPosition, int32_t proceeding,
                                 AppState& state) {
    using F = SettingField;
    if (auto p = outOfRange(F::SubsetEmployment, "subset employment", employment, 1, 5)) return p;
    if (auto p = outOfRange(F::SubsetInitPosition, "subset init position", initPosition, 1, 65535)) return p;
    if (auto p = outOfRange(F::SubsetProceeding, "subset proceeding", proceeding, 1, 2)) return p;
    state.wSubsetEmployment = uint16_t(employment);
    state.wSubsetInitPosition = uint16_t(initPosition);
    state.wSubsetProceeding = uint16_t(proceeding);
    // Must follow the assignments, because storing the selection passes wSubsetEmployment and
    // wSubsetInitPosition on to the series.
    storeSubsetSelection(host, state);
    return {};
}

SettingProblem checkTupleSelection(const AppState& state) {
    // Derived afresh from the task and series types; wTaskCase is not read here, unlike in
    // checkSimulationSubsets.
    const uint16_t taskCase = computeTaskCase(state.wTaskType, state.wSeriesType);
    if (!isTupleTask(taskCase)) return {};
    const bool recognition = taskCase == kTaskCaseTupleRecognition;
    const SelectionPanel& panel = state.subsetPanel;
    const SeriesHeader* series = state.lpSeriesHeader;
    // Recognition needs a stored row as well as a nonempty assembled subset: length 3 with no rows
    // is refused, while for other tuple tasks it is enough. The series has to meet the same
    // condition.
    const bool inPanel = panel.length != 0 && (!recognition || panel.rows != 0);
    const bool inSeries = series != nullptr && series->wSubsetSize != 0 && (!recognition || series->wSubsets != 0);
    if (inPanel && inSeries) return {};
    return {SettingField::TupleSelection, false, "Error: selected Subset is absence!"};
}

SettingProblem checkSimulationSubsets(const AppState& state) {
    if (!isTupleSeries(state.wSeriesType)) return {};
    // The run takes the task case as it stands, not as the series type would derive it.
    const bool recognition = state.wTaskCase == kTaskCaseTupleRecognition;
    const SeriesHeader* series = state.lpSeriesHeader;
    // Only the series counts here; what the panel holds is not looked at.
    if (series != nullptr && series->wSubsetSize != 0 && (!recognition || series->wSubsets != 0)) return {};
    return {SettingField::TupleSelection, false, "Error: selected Subset is absence!"};
}

SimulationDialogValues proposeSimulationValues(AppState& state) {
    state.dwSeriesLengthInput = state.dwSeriesLengthRequested;
    state.wTminInput = state.wTmin;
    state.wTmaxInput = state.wTmax;
    state.wSavedEnergyMakingInput = state.wSavedEnergyMaking;
    state.wSavedEnergyProcessingInput = state.wSavedEnergyProcessing;
    state.dwEtalonNumberInput = state.dwEtalonNumber;
    proposeSimulationPulses(state);
    // Comes last because the returned values are read from the state fields filled in above.
    return simulationDialogInputs(state);
}

SimulationValueProblem setLocationParameters(const LocationParameters& location, AppState& state) {
    SimulationDialogValues values = simulationDialogInputs(state);
    // Assigns only the location part; the other values stay as the current inputs, so the check
    // sees the complete combination.
    static_cast<LocationParameters&>(values) = location;
    if (SimulationValueProblem problem = checkSimulationValues(values, state.wEtalonSize);
        problem.value != SimulationValue::None)
        return problem;
    // Reached only when the combination passed, so a problem leaves the state as it was.
    storeLocationParameters(location, state);
    return {};
}
