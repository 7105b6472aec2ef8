#include "shell/commands/processing_chain.h"

#include <utility>
#include <vector>

#include "detect/chains_header.h"
#include "model/sequence_generator.h"
#include "model/series_generation.h"
#include "model/series_header.h"
#include "platform/host.h"
#include "shell/commands/repaint_commands.h"
#include "shell/commands/settings_commands.h"
#include "shell/rules/etalon_sequence.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

namespace {

// Tuple detection needs the assembled subset, tuple recognition also the stored ones.
bool hasTupleSelection(const AppState& state) {
    const SelectionPanel& panel = state.subsetPanel;
    if (panel.length == 0) return false;
    return state.wTaskCase != kTaskCaseTupleRecognition || panel.rows != 0;
}

// Alphabet recognition searches the alphabets stored in the series: with none there is
// nothing to search for, so the alphabet panel comes up and says how to store one.
bool holdsAlphabetToSearch(Host& host, AppState& state) {
    if (state.wTaskCase != kTaskAlphabet) return true;
    if (state.lpSeriesHeader != nullptr && state.lpSeriesHeader->wAlphabets > 0) return true;
    showAlphabetPanel(host, state);
    host.messageBox(formOf(PanelKind::Alphabets, state.wTaskCase).nothingToGoOnWith, nullptr, MessageIcon::None);
    return false;
}

// Tuple detection looks for the subset the series was built from, the series' current
// one; the panel's assembly only when the series holds none.
std::vector<int32_t> searchedSubset(const AppState& state) {
    const SeriesHeader* series = state.lpSeriesHeader;
    const SelectionPanel& panel = state.subsetPanel;
    if (state.wTaskCase == kTaskCaseTupleDetection && series != nullptr && series->wSubsetSize > 0)
        return std::vector<int32_t>(series->lpSubset, series->lpSubset + series->wSubsetSize);
    return std::vector<int32_t>(panel.entries, panel.entries + panel.length);
}

// The list a new sequence draws from: one alphabet of the series in alphabet recognition when the
// series has a current one, else the required list.
void chooseChoiceList(AppState& state) {
    state.wChoiceNumber = state.wRequiredNumber;
    state.lpChoiceList = state.lpRequiredList;
    const SeriesHeader* series = state.lpSeriesHeader;
    if (state.wTaskCase != kTaskAlphabet || series == nullptr) return;
    const uint16_t k = series->wAlphabetNumber;
    // An alphabet number beyond the stored alphabets names none: keep the required list.
    if (k < 1 || k > series->wAlphabets || series->selectedAlphabetList == nullptr) return;
    const int16_t size = series->selectedAlphabetSize[k - 1];
    state.wChoiceNumber = size > 0 ? static_cast<uint16_t>(size) : 0;
    state.lpChoiceList = series->selectedAlphabetList[k - 1];
}

}  // namespace

bool newEtalonSequence(Host& host, AppState& state) {
    state.wTaskCase = computeTaskCase(state.wTaskType, state.wSeriesType);
    chooseChoiceList(state);
    if (state.wChoiceNumber == 0 || state.lpChoiceList == nullptr) {
        // No etalon to draw from: a draw would divide by zero.
        host.messageBox("Нет эталонов для выбора!", " cmdNextData ", MessageIcon::Warning);
        return false;
    }
    state.wPulsesToMake = state.wPulsesNumber;
    state.wMaxPulses = computePulseBounds(static_cast<uint32_t>(state.dwSeriesLengthRequested), state.wEtalonSize,
                                          state.wTmin, state.wTmax)
                           .wMax;
    if (!growEtalonSequence(host, state.wMaxPulses, static_cast<uint16_t>(state.dwEtalonNumberInput),
                            "lpEtalonSequence", state.lpEtalonSequence, state.wEtalonSequenceSize)) {
        return false;
    }
    for (uint16_t i = 0; i < state.wMaxPulses; ++i) {
        const uint16_t r = nextSequenceRandom(state.dwSequenceRandomState);
        state.lpEtalonSequence[i] = state.lpChoiceList[(r >> 3) % state.wChoiceNumber];
    }
    return true;
}

void commitSeriesParameters(Host& host, AppState& state) {
    state.dwSeriesLength = state.dwSeriesLengthRequested;
    // The least raised to 1 as Create series raises it: a least number of 0 would clamp a
    // request above the largest number to a series of no pulses, which cannot be made.
    const PulseBounds bounds =
        admittedPulses(state.dwSeriesLengthRequested, state.wTmin, state.wTmax, state.wEtalonSize);
    state.wMinPulses = bounds.wMin;
    state.wMaxPulses = bounds.wMax;
    // A chain list too short for the new maximum would drop every longer chain, and a
    // list lost to a failed allocation would leave processing nothing to fill.
    if (state.lpChainsHeader == nullptr || state.wMaxPulses > state.wChainsPulsesCapacity) {
        state.wChainsPulsesCapacity = state.wMaxPulses;
        state.lpChainsHeader =
            getChainsHeader(host, state.wChainsCapacity, state.wChainsPulsesCapacity, state.lpChainsHeader);
    }
    clampPulsesToMake(state);
    state.wNoiseLevel = state.wNoiseLevelRequested;
    state.wLostDataLevel = state.wLostDataLevelRequested;
    state.wSavedEnergyMaking = state.wSavedEnergyMakingRequested;
    state.wSavedEnergyProcessing = state.wSavedEnergyProcessingRequested;
    if ((state.wTaskCase == kTaskDetection || state.wTaskCase == kTaskRecognition) &&
        state.lpEtalonSequence != nullptr) {
        const uint16_t entries =
            state.wMaxPulses < state.wEtalonSequenceSize ? state.wMaxPulses : state.wEtalonSequenceSize;
        for (uint16_t i = 1; i < entries; ++i) state.lpEtalonSequence[i] = state.lpEtalonSequence[0];
    }
}

bool makeSeries(Host& host, AppState& state) {
    state.dwSeriesLength = state.dwSeriesLengthRequested;
    clampPulsesToMake(state);
    state.wNoiseLevel = state.wNoiseLevelRequested;
    // The maker reads as many sequence entries as it places pulses.
    const uint16_t needed = state.wPulsesToMake > state.wMaxPulses ? state.wPulsesToMake : state.wMaxPulses;
    if (!growEtalonSequence(host, needed, static_cast<uint16_t>(state.dwEtalonNumberInput), "lpEtalonSequence",
                            state.lpEtalonSequence, state.wEtalonSequenceSize)) {
        return false;
    }
    const auto length = static_cast<uint32_t>(state.dwSeriesLength);
    state.seriesMade = false;
    // Only a tuple series is built around the series' current subset; a series of any
    // other type follows its etalon sequence alone. Its maker reads placement mode 0,
    // which places nothing; the stored subsets and their mode stay for the tuple types.
    const bool placesSubset = isTupleSeries(state.wSeriesType);
    uint16_t placementMode = 0;
    if (!placesSubset && state.lpSeriesHeader) std::swap(placementMode, state.lpSeriesHeader->wSubsetMode);
    if (hasUnknownNumber(state.wSeriesType)) {
        state.lpSeriesHeader =
            getUnfixedSeries(host, state.wEtalonsNumber, state.Etalons, state.wEtalonSize, state.wTmin, state.wTmax,
                             length, state.wPulsesToMake, state.lpEtalonSequence, state.wAmplitude,
                             state.wSavedEnergyMaking, state.lpSeriesHeader, state.signalSeeds, &state.seriesMade);
        if (state.seriesMade) state.wPulsesToMake = state.lpSeriesHeader->wImpulseQuantity;
    } else {
        state.lpSeriesHeader =
            getCutOffSeries(host, state.wEtalonsNumber, state.Etalons, state.wEtalonSize, state.wTmin, state.wTmax,
                            length, state.wPulsesToMake, state.lpEtalonSequence, state.wAmplitude,
                            state.wSavedEnergyMaking, state.lpSeriesHeader, state.signalSeeds, &state.seriesMade);
    }
    if (!placesSubset && state.lpSeriesHeader) state.lpSeriesHeader->wSubsetMode = placementMode;
    // A refused make keeps the header with the earlier series' samples: processing them
    // would report on a series nobody asked for.
    if (!state.seriesMade) {
        host.messageBox("Не могу создать ряд!", "CM_INFO", MessageIcon::None);
        return false;
    }
    return true;
}

void addNoise(Host& host, AppState& state) {
    addNoiseToSeries(host, state.wNoiseLevel, state.lpSeriesHeader, state.wNoiseSeed);
}

ChainOutcome processSeries(Host& host, AppState& state) {
    // Nothing to process until a series has been made, nor after a make that failed.
    if (state.lpSeriesHeader == nullptr || !state.seriesMade) return std::nullopt;
    if (!holdsAlphabetToSearch(host, state)) return std::nullopt;
    if (isTupleTask(state.wTaskCase) && !hasTupleSelection(state)) {
        showSubsetPanel(host, state);
        if (!hasTupleSelection(state)) return std::nullopt;
    }
    const SelectionPanel& panel = state.subsetPanel;
    ProcessingInputs inputs;
    inputs.etalons = state.Etalons;
    inputs.etalonsNumber = state.wEtalonsNumber;
    inputs.wTmin = state.wTmin;
    inputs.wTmax = state.wTmax;
    inputs.savedEnergy = static_cast<uint16_t>(state.wSavedEnergyProcessing);
    inputs.candidateCount = state.wRequiredNumber;
    inputs.candidates = state.lpRequiredList;
    const std::vector<int32_t> subset = searchedSubset(state);
    inputs.subsetLength = int32_t(subset.size());
    inputs.selectedSubset = subset.data();
    inputs.subsetRows = panel.rows;
    inputs.subsetSizes = panel.rowLengths;
    inputs.subsetLists = panel.rowEntries;
    inputs.wSubsetProceeding = state.wSubsetProceeding;
    inputs.debuggingRepeat = &state.dwDebuggingRepeat;
    const ProcessingAlgorithm algorithm =
        chooseProcessingAlgorithm(ProcessingCaller::Menu, state.wTaskCase, state.wSeriesType);
    const ProcessingOutcome outcome =
        runProcessingAlgorithm(host, algorithm, inputs, state.lpChainsHeader, state.lpSeriesHeader);
    if (outcome.status != ProcessingStatus::Ran) return outcome;
    if (addToChainsHeader(host, state.wSeriesType, state.wTaskCase, static_cast<uint16_t>(state.wSavedEnergyMaking),
                          static_cast<uint16_t>(state.wSavedEnergyProcessing), state.lpChainsHeader) == 0) {
        host.messageBox("Ошибка addToChainsHeader!", " About ChainsHeader ", MessageIcon::None);
        return outcome;
    }
    state.dwViewMode = kViewResult;
    state.wResultView = 1;
    repaintResult(host, state);
    return outcome;
}

ChainOutcome processNewSeries(Host& host, AppState& state) {
    if (!newEtalonSequence(host, state)) return std::nullopt;
    commitSeriesParameters(host, state);
    return makeAndProcessSeries(host, state);
}

ChainOutcome makeAndProcessSeries(Host& host, AppState& state) {
    if (!makeSeries(host, state)) return std::nullopt;
    addNoise(host, state);
    return processSeries(host, state);
}

ChainOutcome processNextData(Host& host, AppState& state) {
    state.wResultView = 1;
    return processNewSeries(host, state);
}
