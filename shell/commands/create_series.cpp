/*
 * Takes the user through two dialogs to a new series and has it made and processed. The first
 * dialog settles the geometry, from which the admitted numbers of pulses and the size of both
 * etalon sequences follow, so these are worked out before the second one opens. createSeries
 * copies the Input fields of AppState to the working settings only once the second dialog is
 * accepted. wPulsesNumber changes earlier than that, so both exits in between put the saved value
 * back.
 */
#include "shell/commands/create_series.h"

#include <string>

#include "detect/chains_header.h"
#include "platform/host.h"
#include "shell/commands/processing_chain.h"
#include "shell/dialogs/series_dialogs.h"
#include "shell/rules/etalon_sequence.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"

namespace {

bool isRequired(const AppState& state, int32_t etalon) {
    for (uint16_t i = 0; i < state.wRequiredNumber; ++i)
        if (state.lpRequiredList[i] == etalon) return true;
    return false;
}

// The current etalon must be one that processing looks for.
void makeCurrentEtalonRequired(AppState& state) {
    if (state.lpRequiredList == nullptr) return;
    // With an empty required list etalon 1 becomes its only entry, and the list, the sequence
    // start, the current number and the flag word are set together so that they agree.
    if (state.wRequiredNumber == 0 && state.wRequiredCapacity >= 1) {
        state.wRequiredNumber = 1;
        state.lpRequiredList[0] = 1;
        if (state.lpEtalonSequence != nullptr) state.lpEtalonSequence[0] = 1;
        state.dwEtalonNumber = 1;
        state.EtalonFlags[0] |= kEtalonRequired;
    }
    // A current etalon that is already required stays, so the user's choice survives reopening the
    // dialog.
    if (isRequired(state, state.dwEtalonNumber)) return;
    // Zero stands for "none found", as etalon numbers start at 1. With required etalons 7, 3, 5
    // and current etalon 4, the choice falls on 3; if no entry lies in 1..wEtalonsNumber, the
    // current etalon stays.
    int32_t smallest = 0;
    for (uint16_t i = 0; i < state.wRequiredNumber; ++i) {
        const uint16_t etalon = state.lpRequiredList[i];
        if (etalon >= 1 && etalon <= state.wEtalonsNumber && (smallest == 0 || etalon < smallest)) smallest = etalon;
    }
    if (smallest != 0) state.dwEtalonNumber = smallest;
}

// Entry i of `to` = entry i of `from` while `from` has it, else `fill`.
void copySequence(const uint16_t* from, uint16_t fromSize, uint16_t fill, uint16_t* to, uint16_t entries) {
    // From the two entries 2, 5 with fill 3, four entries become 2, 5, 3, 3; a null `from` gives
    // the fill throughout.
    for (uint16_t i = 0; i < entries; ++i) to[i] = from != nullptr && i < fromSize ? from[i] : fill;
}

// A number of pulses this geometry cannot hold is replaced by the middle of its bounds.
void sayPulsesChanged(Host& host, uint16_t typed, const AppState& state) {
    host.messageBox("\"Number of Pulses in Series\": " + std::to_string(typed) + " is outside " +
                        std::to_string(state.wMinPulsesInput) + ".." + std::to_string(state.wMaxPulsesInput) +
                        "; the series is made with " + std::to_string(state.wPulsesNumberInput) + ".",
                    " Create Series ", MessageIcon::None);
}

}  // namespace

void openSeriesParametersDialog(Host& host, AppState& state) {
    makeCurrentEtalonRequired(state);
    seriesParametersDialog(host, state);
}

void createSeries(Host& host, AppState& state) {
    openSeriesParametersDialog(host, state);
    if (state.dwDialogAccepted == 0) return;

    state.wPulsesNumberSaved = state.wPulsesNumber;
    // The dialog accepted only a geometry that holds at least one pulse.
    const PulseBounds bounds =
        admittedPulses(state.dwSeriesLengthInput, state.wTminInput, state.wTmaxInput, state.wEtalonSize);
    state.wMinPulsesInput = bounds.wMin;
    state.wMaxPulsesInput = bounds.wMax;
    // The middle of the bounds rounds down: 3..8 gives 5. It stands in wPulsesNumber while the
    // second dialog is open.
    state.wPulsesNumber = uint16_t((state.wMinPulsesInput + state.wMaxPulsesInput) / 2);
    const auto fill = uint16_t(state.dwEtalonNumberInput);
    // Both sequences are made large enough before anything is committed, so a failed
    // allocation leaves every setting as it was.
    if (!growEtalonSequence(host, state.wMaxPulsesInput, fill, "lpEtalonSequenceInput", state.lpEtalonSequenceInput,
                            state.wEtalonSequenceInputSize) ||
        !growEtalonSequence(host, state.wMaxPulsesInput, fill, "lpEtalonSequence", state.lpEtalonSequence,
                            state.wEtalonSequenceSize)) {
        state.wPulsesNumber = state.wPulsesNumberSaved;
        return;
    }
    // The dialog's copy starts from the sequence in use, so that sequence stays untouched if the
    // user cancels.
    copySequence(state.lpEtalonSequence, state.wEtalonSequenceSize, fill, state.lpEtalonSequenceInput,
                 state.wEtalonSequenceInputSize);

    seriesStructureDialog(host, state);
    // The typed number is kept because the next step may overwrite it, and the message has to
    // quote it. With bounds 3..8, a typed 12 becomes 5.
    const uint16_t typedPulses = state.wPulsesNumberInput;
    if (typedPulses < state.wMinPulsesInput || typedPulses > state.wMaxPulsesInput)
        state.wPulsesNumberInput = uint16_t((state.wMinPulsesInput + state.wMaxPulsesInput) / 2);
    // The check comes after the correction, so a cancelled dialog also leaves an admitted number
    // in the input field, but without a message.
    if (state.dwDialogAccepted == 0) {
        state.wPulsesNumber = state.wPulsesNumberSaved;
        return;
    }
    if (state.wPulsesNumberInput != typedPulses) sayPulsesChanged(host, typedPulses, state);

    // Length and noise level go to the Requested fields, from which makeSeries takes the current
    // values.
    state.dwSeriesLengthRequested = state.dwSeriesLengthInput;
    state.wTmin = state.wTminInput;
    state.wTmax = state.wTmaxInput;
    state.dwEtalonNumber = state.dwEtalonNumberInput;
    state.wSavedEnergyMaking = state.wSavedEnergyMakingInput;
    state.wSavedEnergyProcessing = state.wSavedEnergyProcessingInput;
    state.wPulsesNumber = state.wPulsesNumberInput;
    state.wNoiseLevelRequested = state.wNoiseLevelInput;
    state.wMinPulses = state.wMinPulsesInput;
    state.wMaxPulses = state.wMaxPulsesInput;
    copySequence(state.lpEtalonSequenceInput, state.wEtalonSequenceInputSize, fill, state.lpEtalonSequence,
                 state.wEtalonSequenceSize);

    // The capacity follows the largest number of pulses the geometry admits, not the number
    // chosen, and has to be set before the call that receives it.
    state.wChainsPulsesCapacity = state.wMaxPulses;
    state.lpChainsHeader =
        getChainsHeader(host, state.wChainsCapacity, state.wChainsPulsesCapacity, state.lpChainsHeader);
    state.dwLengthPanelChanged = state.dwNoisePanelChanged = state.dwLostDataPanelChanged = 1;
    state.dwViewMode = kViewResult;
    // The series now follows the user's sequence.
    if (state.wSeriesType == kSeriesFixedWhole) state.wSeriesType = kSeriesFixedUserSequence;
    if (state.wSeriesType == kSeriesUnfixedWhole) state.wSeriesType = kSeriesUnfixedUserSequence;
    // Starting at the making step keeps the sequence just committed; processNewSeries would first
    // draw a random one over it.
    makeAndProcessSeries(host, state);
}
