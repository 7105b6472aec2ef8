#include "shell/commands/simulation_command.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "model/random_state.h"
#include "model/series_copy.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "platform/host.h"
#include "platform/message_recorder.h"
#include "shell/rules/etalon_sequence.h"
#include "state/app_state.h"
#include "stats/rest_error_header.h"
#include "stats/simulation_run.h"

namespace {
const char kCaption[] = " Statistical Simulation ";
}  // namespace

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

SimulationDialogValues proposeSimulationValues(AppState& state) {
    state.dwSeriesLengthInput = state.dwSeriesLengthRequested;
    state.wTminInput = state.wTmin;
    state.wTmaxInput = state.wTmax;
    state.wSavedEnergyMakingInput = state.wSavedEnergyMaking;
    state.wSavedEnergyProcessingInput = state.wSavedEnergyProcessing;
    state.dwEtalonNumberInput = state.dwEtalonNumber;
    proposeSimulationPulses(state);
    return simulationDialogInputs(state);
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

// Undoes a run unless it is committed, at whichever exit it leaves by (the host's own
// memory running out included): the current values, the series and the generator states
// as they were before, and the run's own table freed, so that a cancelled or failed run
// leaves the last complete result shown with its own parameters. The dialogs' inputs
// stay as typed, to be proposed again.
class SimulationRollback {
public:
    // keptSeries: a copy of the series before the run (keepSeries), null when there was none.
    SimulationRollback(Host& host, AppState& state, SeriesHeader* keptSeries)
        : host_(host),
          state_(state),
          keptSeries_(keptSeries),
          keptValues_(currentValues(state)),
          keptSeeds_(state.signalSeeds),
          keptNoiseSeed_(state.wNoiseSeed) {}
    SimulationRollback(const SimulationRollback&) = delete;
    SimulationRollback& operator=(const SimulationRollback&) = delete;
    // Not noexcept: the undo may report a failed allocation, and a message box that runs
    // out of memory itself propagates like any of the command's own.
    ~SimulationRollback() noexcept(false) {
        if (!committed_) undo();
    }

    // Makes the series header fit the run's geometry, its stored selections kept. A header
    // that cannot grow is gone: the selections wait in the kept series, which the undo
    // makes the header again.
    bool fitSeriesHeader() {
        SeriesHeader selections{};
        if (state_.lpSeriesHeader) moveStoredSelections(*state_.lpSeriesHeader, selections);
        state_.lpSeriesHeader =
            getExtSeriesHeader(host_, state_.wEtalonsNumber, state_.wEtalonSize, state_.wTmin, state_.wTmax,
                               uint32_t(state_.dwSeriesLength), state_.lpSeriesHeader);
        SeriesHeader* holder = state_.lpSeriesHeader ? state_.lpSeriesHeader : keptSeries_;
        if (holder) moveStoredSelections(selections, *holder);
        return state_.lpSeriesHeader != nullptr;
    }

    // Keeps what the run made: its table becomes the last result, the kept series goes.
    void commit() {
        committed_ = true;
        freeSeriesHeader(host_, keptSeries_);
        freeRestErrHeader(host_, state_.lpRestErrorHeader);
        state_.lpRestErrorHeader = table;
    }

    RestErrorHeader* table = nullptr;  // the run's own table: a cancelled run leaves the last one

private:
    void undo() {
        freeRestErrHeader(host_, table);
        restoreCurrentValues(keptValues_, state_);
        if (keptSeries_) {
            putBackSeries();
        } else {
            freeSeriesHeader(host_, state_.lpSeriesHeader);
            state_.lpSeriesHeader = nullptr;
        }
        state_.signalSeeds = keptSeeds_;
        state_.wNoiseSeed = keptNoiseSeed_;
    }

    // A geometry that admits more pulses remakes the header's block for the run's own
    // length, which may be shorter than the kept series: it is made to hold it again, its
    // stored selections held aside as for the run's own growth.
    void putBackSeries() {
        SeriesHeader held{};
        if (state_.lpSeriesHeader) {
            moveStoredSelections(*state_.lpSeriesHeader, held);
            state_.lpSeriesHeader =
                getExtSeriesHeader(host_, state_.wEtalonsNumber, state_.wEtalonSize, keptSeries_->wTmin,
                                   keptSeries_->wTmax, keptSeries_->dwSeriesSize, state_.lpSeriesHeader);
            if (!state_.lpSeriesHeader) {
                state_.lpSeriesHeader = keptSeries_;  // the header was lost to a failed resize
                moveStoredSelections(held, *state_.lpSeriesHeader);
                return;
            }
            copySeriesContent(*keptSeries_, *state_.lpSeriesHeader);
            freeSeriesHeader(host_, keptSeries_);
            moveStoredSelections(held, *state_.lpSeriesHeader);
        } else {
            state_.lpSeriesHeader = keptSeries_;  // the run's header could not be made
        }
    }

    Host& host_;
    AppState& state_;
    SeriesHeader* keptSeries_;
    const CurrentValues keptValues_;
    const SignalSeeds keptSeeds_;
    const RandomState keptNoiseSeed_;
    bool committed_ = false;
};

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
    if (const SettingProblem refused = checkSimulationValues(values, state.wEtalonSize)) {
        host.messageBox(refused.text, kCaption, MessageIcon::Warning);
        return false;
    }
    // The next series of the menu writes wMaxPulses entries of the sequence.
    if (!growEtalonSequence(host, values.wMaxPulsesInput, uint16_t(state.dwEtalonNumberInput), "lpEtalonSequence",
                            state.lpEtalonSequence, state.wEtalonSequenceSize))
        return false;
    SeriesHeader* keptSeries = keepSeries(host, state);
    if (state.lpSeriesHeader && !keptSeries) return false;
    SimulationRollback rollback(host, state, keptSeries);

    commitDialogValues(values, state);
    showSummary(host, state);
    if (!rollback.fitSeriesHeader()) {
        host.messageBox("Не могу выделить память для lpCutOffSeriesHeader!", " About getCutOffSeriesHeader ",
                        MessageIcon::Warning);
        return false;
    }
    rollback.table = getRestErrHeader(host, state.wPulseSteps, state.wNoiseSteps, state.wRepeats, nullptr);
    if (!rollback.table) {
        host.messageBox("Нет RestoreErrorHeader!", " About RestoreErrorHeader ", MessageIcon::None);
        return false;
    }
    if (!initRestErrHeader(host, state.wPulseSteps, state.wMinPulses, state.wPulsesIncrement, state.wNoiseSteps,
                           state.wNoiseInitialLevel, state.wNoiseIncrement, state.wRepeats, rollback.table)) {
        host.messageBox("Ошибка initRestErrHeader!", " About RestoreErrorHeader ", MessageIcon::None);
        return false;
    }

    SimulationParameters run;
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
    SimulationStatus status = SimulationStatus::Stopped;
    const bool cancelled = host.runInBackground(kCaption, [&](BackgroundTask& task) {
        run.cancel = &task.cancelFlag();
        run.progress = [&](long done, long total) {
            task.report(done, total);
            if (execution.progress) execution.progress(done, total);
        };
        status = statCutoffTarrowing(runMessages, run, rollback.table, state.lpSeriesHeader);
    });
    // A cancelled run says nothing (the caller knows); one that stopped at a failure says
    // why. Such a run may have made no series of the new length, which the header would
    // pair with the old pulses: it is undone like a cancelled one, once its messages have
    // said why it stopped.
    if (execution.cancelled) *execution.cancelled = cancelled;
    if (cancelled) return false;
    runMessages.replayTo(host);
    if (status != SimulationStatus::Completed) return false;
    rollback.commit();
    state.tSimulationStart = run.tSimulationStart;
    state.tSimulationEnd = run.tSimulationEnd;
    return true;
}
