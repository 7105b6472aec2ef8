#include "shell/simulation_command.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "model/random_state.h"
#include "model/series_copy.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "platform/host.h"
#include "platform/message_recorder.h"
#include "shell/etalon_sequence.h"
#include "state/app_state.h"
#include "stats/rest_error_header.h"
#include "stats/simulation_run.h"

namespace {
const char kCaption[] = " Statistical Simulation ";

template <class... Numbers>
SimulationValueProblem problem(SimulationValue value, const char* format, Numbers... numbers) {
    char text[240];
    std::snprintf(text, sizeof text, format, static_cast<long>(numbers)...);
    return {value, text};
}
}  // namespace

SimulationValueProblem checkSimulationValues(const SimulationDialogValues& v, uint16_t etalonSize) {
    using V = SimulationValue;
    if (v.dwSeriesLengthInput < 1 || v.dwSeriesLengthInput > 32767)
        return problem(V::SeriesLength, "series length %ld is outside 1..32767", v.dwSeriesLengthInput);
    if (v.wTminInput < 1) return problem(V::Tmin, "least interval must be at least 1");
    if (v.wTmaxInput < v.wTminInput)
        return problem(V::Tmax, "largest interval %ld is below the least interval %ld", v.wTmaxInput, v.wTminInput);
    if (v.wTmaxInput < etalonSize)
        return problem(V::Tmax, "largest interval %ld is below the etalon length %ld", v.wTmaxInput, etalonSize);
    if (v.wSavedEnergyMakingInput < 0 || v.wSavedEnergyMakingInput > 100)
        return problem(V::SavedEnergyMaking, "saved energy for making %ld is outside 0..100",
                       v.wSavedEnergyMakingInput);
    if (v.wSavedEnergyProcessingInput < 0 || v.wSavedEnergyProcessingInput > 100)
        return problem(V::SavedEnergyProcessing, "saved energy for processing %ld is outside 0..100",
                       v.wSavedEnergyProcessingInput);
    const PulseBounds bounds =
        computePulseBounds(uint32_t(v.dwSeriesLengthInput), etalonSize, v.wTminInput, v.wTmaxInput).withLeastOne();
    if (bounds.wMax < bounds.wMin)
        return problem(V::SeriesLength, "series length %ld holds no admissible number of pulses",
                       v.dwSeriesLengthInput);
    // A count outside this range makes no series, and its repeats would be scored on
    // the samples of an earlier one.
    if (v.wMinPulsesInput < bounds.wMin || v.wMinPulsesInput > bounds.wMax)
        return problem(V::FromPulses, "pulses from %ld is outside the admissible %ld..%ld for this length",
                       v.wMinPulsesInput, bounds.wMin, bounds.wMax);
    if (v.wMaxPulsesInput > bounds.wMax)
        return problem(V::ToPulses, "pulses to %ld is above the admissible %ld for this length", v.wMaxPulsesInput,
                       bounds.wMax);
    if (v.wMaxPulsesInput < v.wMinPulsesInput)
        return problem(V::ToPulses, "pulses to %ld is below pulses from %ld", v.wMaxPulsesInput, v.wMinPulsesInput);
    if (v.wNoiseSteps < 1) return problem(V::NoiseSteps, "number of noise steps must be at least 1");
    if (v.wRepeats < 1) return problem(V::Repeats, "number of repeats must be at least 1");
    // Every level the run uses is held to the limit of a level entered anywhere else.
    if (v.wNoiseInitialLevel > kMaxNoiseLevel)
        return problem(V::NoiseInitialLevel, "initial noise level %ld is out of range 0..%ld", v.wNoiseInitialLevel,
                       kMaxNoiseLevel);
    const long lastLevel = long(v.wNoiseInitialLevel) + long(v.wNoiseIncrement) * (v.wNoiseSteps - 1);
    if (lastLevel > kMaxNoiseLevel)
        return problem(V::NoiseIncrement, "highest noise level %ld is above %ld, the largest noise level", lastLevel,
                       kMaxNoiseLevel);
    return {};
}

namespace {
// Each value of the location parameters dialog beside the input of the state that holds it.
struct LocationInput {
    uint16_t LocationParameters::*value;
    uint16_t AppState::*input;
};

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

SimulationDialogValues simulationDialogInputs(const AppState& s) {
    SimulationDialogValues v;
    v.dwSeriesLengthInput = s.dwSeriesLengthInput;
    v.wTminInput = s.wTminInput;
    v.wTmaxInput = s.wTmaxInput;
    v.wSavedEnergyMakingInput = s.wSavedEnergyMakingInput;
    v.wSavedEnergyProcessingInput = s.wSavedEnergyProcessingInput;
    for (const LocationInput& f : kLocationInputs) v.*f.value = s.*f.input;
    return v;
}

void storeLocationParameters(const LocationParameters& location, AppState& state) {
    for (const LocationInput& f : kLocationInputs) state.*f.input = location.*f.value;
}

void commitSimulationEnergyLevels(AppState& state) {
    state.wLostDataLevel = state.wLostDataLevelRequested;
    state.wSavedEnergyMaking = state.wSavedEnergyMakingRequested;
    state.wSavedEnergyProcessing = state.wSavedEnergyProcessingRequested;
}

void proposeSimulationPulses(AppState& state) {
    const PulseBounds bounds =
        computePulseBounds(uint32_t(state.dwSeriesLengthInput), state.wEtalonSize, state.wTminInput, state.wTmaxInput);
    state.wMinPulsesInput = bounds.wMin;
    state.wMaxPulsesInput = bounds.wMax;
    if (state.dwFirstSimulationSetup == 1) {
        const uint16_t entries = std::min(state.wMaxPulses, state.wEtalonSequenceSize);
        std::fill_n(state.lpEtalonSequence, entries, uint16_t(state.dwEtalonNumberInput));
        state.dwFirstSimulationSetup = 0;
    }
}

namespace {
void commitDialogValues(const SimulationDialogValues& v, AppState& state) {
    state.dwSeriesLengthInput = v.dwSeriesLengthInput;
    state.wTminInput = v.wTminInput;
    state.wTmaxInput = v.wTmaxInput;
    state.wSavedEnergyMakingInput = v.wSavedEnergyMakingInput;
    state.wSavedEnergyProcessingInput = v.wSavedEnergyProcessingInput;
    storeLocationParameters(v, state);
    if (state.wPulsesIncrement == 0) state.wPulsesIncrement = 1;

    state.dwSeriesLengthRequested = state.dwSeriesLength = state.dwSeriesLengthInput;
    state.wTmin = state.wTminInput;
    state.wTmax = state.wTmaxInput;
    state.wSavedEnergyMaking = state.wSavedEnergyMakingInput;
    state.wSavedEnergyProcessing = state.wSavedEnergyProcessingInput;
    state.wMinPulses = state.wMinPulsesInput;
    state.wMaxPulses = state.wMaxPulsesInput;
    state.wPulseSteps = uint16_t((state.wMaxPulses - state.wMinPulses) / state.wPulsesIncrement + 1);
}

// The current values the commit overwrites: a cancelled run puts them back, so that the
// series it restores and the last complete result are shown with their own parameters.
// The dialogs' inputs stay as typed, to be proposed again.
struct CurrentValues {
    int32_t dwSeriesLengthRequested, dwSeriesLength;
    uint16_t wTmin, wTmax;
    int16_t wSavedEnergyMaking, wSavedEnergyProcessing;
    uint16_t wMinPulses, wMaxPulses, wPulseSteps;
};

CurrentValues currentValues(const AppState& s) {
    return {s.dwSeriesLengthRequested, s.dwSeriesLength, s.wTmin,      s.wTmax,      s.wSavedEnergyMaking,
            s.wSavedEnergyProcessing,  s.wMinPulses,     s.wMaxPulses, s.wPulseSteps};
}

void restoreCurrentValues(const CurrentValues& v, AppState& s) {
    s.dwSeriesLengthRequested = v.dwSeriesLengthRequested;
    s.dwSeriesLength = v.dwSeriesLength;
    s.wTmin = v.wTmin;
    s.wTmax = v.wTmax;
    s.wSavedEnergyMaking = v.wSavedEnergyMaking;
    s.wSavedEnergyProcessing = v.wSavedEnergyProcessing;
    s.wMinPulses = v.wMinPulses;
    s.wMaxPulses = v.wMaxPulses;
    s.wPulseSteps = v.wPulseSteps;
}

// A copy of the series as it is before the run, in a header of its own geometry; null
// when there is no series yet.
SeriesHeader* keepSeries(Host& host, const AppState& state) {
    const SeriesHeader* series = state.lpSeriesHeader;
    if (!series) return nullptr;
    SeriesHeader* kept = getExtSeriesHeader(host, state.wEtalonsNumber, state.wEtalonSize, series->wTmin, series->wTmax,
                                            series->dwSeriesSize, nullptr);
    if (kept) copySeriesContent(*series, *kept);
    return kept;
}

// The stored subsets and alphabets are blocks of the series header, and a header that
// cannot grow is freed with them: they are held aside while it grows and then handed to
// whichever header the state has. `to` holds no such blocks.
void moveStoredSelections(SeriesHeader& from, SeriesHeader& to) {
    to.wReservedSubsets = std::exchange(from.wReservedSubsets, 0);
    to.wSubsets = std::exchange(from.wSubsets, 0);
    to.wReservedSubsetLength = std::exchange(from.wReservedSubsetLength, 0);
    to.selectedSubsetSize = std::exchange(from.selectedSubsetSize, nullptr);
    to.selectedSubsetList = std::exchange(from.selectedSubsetList, nullptr);
    to.wReservedAlphabets = std::exchange(from.wReservedAlphabets, 0);
    to.wAlphabets = std::exchange(from.wAlphabets, 0);
    to.wReservedAlphabetLength = std::exchange(from.wReservedAlphabetLength, 0);
    to.selectedAlphabetSize = std::exchange(from.selectedAlphabetSize, nullptr);
    to.selectedAlphabetList = std::exchange(from.selectedAlphabetList, nullptr);
}

void showSummary(Host& host, const AppState& s) {
    char text[700];
    std::snprintf(text, sizeof text,
                  "Create series parameters:\n"
                  "длина серии: %d\n"
                  "wTmin: %d\n"
                  "wTmax: %d\n"
                  "длина эталона: %d\n"
                  "MinPulses: %d -> %d\n"
                  "MaxPulses: %d -> %d\n"
                  "\n"
                  "pulses: %d, from %d to %d incr %d \n"
                  "noise level: from %d to %d incr %d\n"
                  "number of repeats: %d\n",
                  int(s.dwSeriesLength), int(s.wTmin), int(s.wTmax), int(s.wEtalonSize), int(s.wMinPulsesInput),
                  int(s.wMinPulses), int(s.wMaxPulsesInput), int(s.wMaxPulses), int(s.wPulseSteps), int(s.wMinPulses),
                  int(s.wMaxPulses), int(s.wPulsesIncrement), int(s.wNoiseInitialLevel), int(s.wNoiseSteps),
                  int(s.wNoiseIncrement), int(s.wRepeats));
    host.messageBox(text, "getPulseEstAsRepeats", MessageIcon::None);
}
}  // namespace

bool runStatisticalSimulation(Host& host, const SimulationDialogValues& values, const SimulationExecution& execution,
                              AppState& state) {
    const SimulationValueProblem refused = checkSimulationValues(values, state.wEtalonSize);
    if (refused.value != SimulationValue::None) {
        host.messageBox(refused.text, kCaption, MessageIcon::Warning);
        return false;
    }
    // The next series of the menu writes wMaxPulses entries of the sequence.
    if (!growEtalonSequence(host, values.wMaxPulsesInput, uint16_t(state.dwEtalonNumberInput), "lpEtalonSequence",
                            state.lpEtalonSequence, state.wEtalonSequenceSize))
        return false;
    // What a cancelled run puts back: the current values, the series, the generator states.
    const CurrentValues keptValues = currentValues(state);
    SeriesHeader* keptSeries = keepSeries(host, state);
    if (state.lpSeriesHeader && !keptSeries) return false;
    const SignalSeeds keptSeeds = state.signalSeeds;
    const RandomState keptNoiseSeed = state.wNoiseSeed;
    const auto putBack = [&] {
        restoreCurrentValues(keptValues, state);
        if (keptSeries) {
            // A geometry that admits more pulses remakes the header's block for the run's
            // own length, which may be shorter than the kept series: it is made to hold it
            // again, its stored selections held aside as for the run's own growth.
            SeriesHeader held{};
            if (state.lpSeriesHeader) {
                moveStoredSelections(*state.lpSeriesHeader, held);
                state.lpSeriesHeader =
                    getExtSeriesHeader(host, state.wEtalonsNumber, state.wEtalonSize, keptSeries->wTmin,
                                       keptSeries->wTmax, keptSeries->dwSeriesSize, state.lpSeriesHeader);
            }
            if (state.lpSeriesHeader) {
                copySeriesContent(*keptSeries, *state.lpSeriesHeader);
                freeSeriesHeader(host, keptSeries);
            } else {
                state.lpSeriesHeader = keptSeries;  // the header was lost to a failed resize
            }
            moveStoredSelections(held, *state.lpSeriesHeader);
        } else {
            freeSeriesHeader(host, state.lpSeriesHeader);
            state.lpSeriesHeader = nullptr;
        }
        state.signalSeeds = keptSeeds;
        state.wNoiseSeed = keptNoiseSeed;
    };

    // The run fills a table of its own: a cancelled run leaves the last one as it was.
    RestErrorHeader* table = nullptr;
    SimulationParameters run;
    SimulationStatus status = SimulationStatus::Stopped;
    bool cancelled = false;
    try {
        commitDialogValues(values, state);
        showSummary(host, state);

        SeriesHeader selections{};
        if (state.lpSeriesHeader) moveStoredSelections(*state.lpSeriesHeader, selections);
        state.lpSeriesHeader = getExtSeriesHeader(host, state.wEtalonsNumber, state.wEtalonSize, state.wTmin,
                                                  state.wTmax, uint32_t(state.dwSeriesLength), state.lpSeriesHeader);
        if (!state.lpSeriesHeader) {
            host.messageBox("Не могу выделить память для lpCutOffSeriesHeader!", " About getCutOffSeriesHeader ",
                            MessageIcon::Warning);
            putBack();
            if (state.lpSeriesHeader) moveStoredSelections(selections, *state.lpSeriesHeader);
            return false;
        }
        moveStoredSelections(selections, *state.lpSeriesHeader);
        table = getRestErrHeader(host, state.wPulseSteps, state.wNoiseSteps, state.wRepeats, nullptr);
        if (!table) {
            host.messageBox("Нет RestoreErrorHeader!", " About RestoreErrorHeader ", MessageIcon::None);
            putBack();
            return false;
        }
        if (!initRestErrHeader(host, state.wPulseSteps, state.wMinPulses, state.wPulsesIncrement, state.wNoiseSteps,
                               state.wNoiseInitialLevel, state.wNoiseIncrement, state.wRepeats, table)) {
            host.messageBox("Ошибка initRestErrHeader!", " About RestoreErrorHeader ", MessageIcon::None);
            freeRestErrHeader(host, table);
            putBack();
            return false;
        }

        run.etalonsNumber = state.wEtalonsNumber;
        run.etalons = state.Etalons;
        run.requiredNumber = state.wRequiredNumber;
        run.requiredList = state.lpRequiredList;
        run.seriesType = state.wSeriesType;
        run.taskType = state.wTaskCase;
        run.makingLevel = state.wSavedEnergyMaking;
        run.processingLevel = state.wSavedEnergyProcessing;
        run.amplitude = state.wAmplitude;
        run.noiseSeed = &state.wNoiseSeed;
        run.signalSeeds = &state.signalSeeds;
        run.subsetProceeding = state.wSubsetProceeding;
        run.threads = execution.threads;
        run.slice = execution.slice;
        run.slices = execution.slices;
        run.sums = execution.sums;
        run.tSimulationStart = state.tSimulationStart;
        run.tSimulationEnd = state.tSimulationEnd;
        // The run goes on away from the window's thread, so its message boxes are kept and
        // shown once it is over.
        MessageRecorder runMessages;
        cancelled = host.runInBackground(kCaption, [&](BackgroundTask& task) {
            run.cancel = &task.cancelFlag();
            run.progress = [&](long done, long total) {
                task.report(done, total);
                if (execution.progress) execution.progress(done, total);
            };
            status = statCutoffTarrowing(runMessages, run, table, state.lpSeriesHeader);
        });
        // A cancelled run says nothing; one that stopped at a failure says why.
        if (!cancelled) runMessages.replayTo(host);
    } catch (...) {
        // The host's own memory ran out (std::bad_alloc): put back like a cancelled run.
        freeRestErrHeader(host, table);
        putBack();
        throw;
    }
    // A run that stopped at a failure may have made no series of the new length: the
    // header would pair that length with the old pulses. It is put back like a cancelled
    // one, once its messages have said why it stopped.
    if (cancelled || status != SimulationStatus::Completed) {
        freeRestErrHeader(host, table);
        putBack();
        return false;
    }
    freeSeriesHeader(host, keptSeries);
    freeRestErrHeader(host, state.lpRestErrorHeader);
    state.lpRestErrorHeader = table;
    state.tSimulationStart = run.tSimulationStart;
    state.tSimulationEnd = run.tSimulationEnd;
    return true;
}
