#pragma once
// The Statistical Simulation command (40012) around its two dialogs: the energy levels
// made current before them, the pulse range proposed between them, and, once both were
// answered with OK, the commit of their values, the summary box, the series header and
// error table sized for the run, and the run itself. The window and brimolax-cli share it.
#include <cstdint>
#include <functional>
#include <string>

class Host;
struct AppState;
struct SimulationSums;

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

// What the series-parameters (105) and location-parameters (110) dialogs hand over.
struct SimulationDialogValues : LocationParameters {
    int32_t dwSeriesLengthInput = 0;
    uint16_t wTminInput = 0;
    uint16_t wTmaxInput = 0;
    int16_t wSavedEnergyMakingInput = 100;
    int16_t wSavedEnergyProcessingInput = 100;
};

// The value a check refused, so that a front end can name its own control or option.
enum class SimulationValue {
    None,
    SeriesLength,
    Tmin,
    Tmax,
    SavedEnergyMaking,
    SavedEnergyProcessing,
    FromPulses,
    ToPulses,
    NoiseInitialLevel,
    NoiseSteps,
    NoiseIncrement,
    Repeats,
};

struct SimulationValueProblem {
    SimulationValue value = SimulationValue::None;  // None: the values are usable
    std::string text;
};

// A geometry series can be made with (length 1..32767, 1 <= tmin <= tmax, etalonSize <=
// tmax), saved energies 0..100, from <= to with both inside the pulse range the length
// admits, at least one noise level and one repeat, every noise level within 0..kMaxNoiseLevel.
SimulationValueProblem checkSimulationValues(const SimulationDialogValues& values, uint16_t etalonSize);

// The values both dialogs hold in the state: what they show, or what OK stored last.
SimulationDialogValues simulationDialogInputs(const AppState& state);

// The location parameters become the state's inputs, unchecked (setLocationParameters,
// shell/setting_changes.h, checks them first).
void storeLocationParameters(const LocationParameters& location, AppState& state);

// Step before the dialogs: the requested lost data and saved energy levels become current.
void commitSimulationEnergyLevels(AppState& state);

// Between the dialogs, once 105 wrote its inputs: the pulse range the new length admits
// is proposed as "from" and "to"; the first set-up also fills the etalon sequence with
// the dialog's etalon number.
void proposeSimulationPulses(AppState& state);

struct SimulationExecution {
    unsigned threads = 1;                                 // processing threads
    std::function<void(long done, long total)> progress;  // after every scored series
    long slice = 1;  // run the slice-th of `slices` contiguous slices of the series order
    long slices = 1;
    SimulationSums* sums = nullptr;  // filled by a run that completed its slice, when given
};

// Everything the command does after both dialogs were answered with OK. Values that
// checkSimulationValues refuses are shown in a warning box and change nothing. The run
// itself goes on through the host's background work, with its progress and Cancel.
// Returns true when the run took place (the command then goes on as Show Statistical
// Simulation, which looks at ifComplete), false when it stopped before or was cancelled.
bool runStatisticalSimulation(Host& host, const SimulationDialogValues& values, const SimulationExecution& execution,
                              AppState& state);
