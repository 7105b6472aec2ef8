#pragma once
// One function per thing a dialog or a panel sets, shared by the window and
// brimolax-cli. Each checks its values first: either it changes the state as the
// window's command does, or it changes nothing and returns the problem, which each
// front end turns into its own message (a box naming the field, a line naming the
// option). A failed allocation has been reported through the host already; the
// problem then says so, so that a front end can tell it from a value to fix.
#include <cstdint>
#include <string>

#include "shell/simulation_command.h"

class Host;
struct AppState;

enum class SettingField {
    None,
    SeriesLength,
    Tmin,
    Tmax,
    PulsesNumber,
    NoiseLevel,
    LostDataLevel,
    SubsetEmployment,
    SubsetInitPosition,
    SubsetProceeding,
    TupleSelection,
};

struct SettingProblem {
    SettingField field = SettingField::None;  // None with noMemory false: done
    bool noMemory = false;                    // the machine failed, not the values
    std::string text;                         // one line saying what is wrong

    explicit operator bool() const { return field != SettingField::None || noMemory; }
};

// The series geometry as Create series commits it: requested length 1..32767, interval
// bounds 1 <= tmin <= tmax with tmax at least the etalon length, a length no shorter
// than an etalon that holds at least one pulse; then the pulse bounds (the least raised
// to 1), the requested number of pulses in their middle, the etalon sequence and the
// chain list grown for the new maximum. The series type is left alone.
SettingProblem setSeriesGeometry(Host& host, int32_t length, int32_t tmin, int32_t tmax, AppState& state);

// Requested number of pulses 1..65535 (the series commands clamp it to the bounds).
SettingProblem setRequestedPulses(int32_t pulses, AppState& state);

// Requested noise level 0..kMaxNoiseLevel.
SettingProblem setRequestedNoiseLevel(int32_t level, AppState& state);

// Requested lost data level 0..100 percent; the saved energy for making and for
// processing becomes 100 less it.
SettingProblem setRequestedLostDataLevel(int32_t percent, AppState& state);

// The subset settings dialog's OK: employment 1..5, init position 1..65535, proceeding
// 1 or 2; then the panel's selection stored into the series as the dialog does.
SettingProblem setSubsetSettings(Host& host, int32_t employment, int32_t initPosition, int32_t proceeding,
                                 AppState& state);

// Whether the task and series type chosen can be processed with the subsets selected:
// tuple detection needs a subset, tuple recognition also the stored subsets, in the
// panel (the window's processing) and in the series (the simulation) alike.
SettingProblem checkTupleSelection(const AppState& state);

// Whether a statistical simulation can run with the subsets stored in the series: on a
// tuple series it places the current subset whatever the task, and tuple recognition
// also steps through the stored subsets.
SettingProblem checkSimulationSubsets(const AppState& state);

// What the simulation dialogs propose: 105 shows the current geometry and saved energy
// levels, 110 the pulse range they admit and the current simulation values. Runs the
// step between the two dialogs (the first set-up fills the etalon sequence).
SimulationDialogValues proposeSimulationValues(AppState& state);

// The location parameters dialog's OK (110): the values, checked together with what the
// series parameters dialog (105) left (checkSimulationValues), become its inputs.
SimulationValueProblem setLocationParameters(const LocationParameters& location, AppState& state);
