/*
 * Gives the application state its starting values, menu marks and first series, and later releases
 * the blocks it holds. The order of the start matters: etalons, lists, lengths, sequences and
 * energy levels are inputs of the series made last. Release nulls the pointers as it goes, so that
 * none is left pointing at a freed block.
 */
#include "shell/commands/startup.h"

#include "detect/chains_header.h"
#include "model/etalons.h"
#include "model/required_list.h"
#include "model/series_generation.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/host.h"
#include "resources/command_ids.h"
#include "shell/rules/etalon_sequence.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"
#include "state/params_header.h"
#include "stats/rest_error_header.h"

void startAppState(Host& host, AppState& state) {
    // The buffer pointers are null before makeEtalonSet is handed the array.
    for (PulseHeader& etalon : state.Etalons) etalon.lpData = nullptr;
    state.dwEtalonsReady = makeEtalonSet(host, state.wAmplitude, state.wEtalonsNumber, state.wEtalonSize,
                                         state.wConstantLevel, state.Etalons, state.signalSeeds);

    state.wRequiredNumber = state.wEtalonsNumber;
    state.wRequiredCapacity = state.wEtalonsNumber;
    state.lpRequiredList = getRequiredList(host, state.wRequiredNumber, state.lpRequiredList);

    // All six items are cleared first, so that only the type chosen below carries a mark; the task
    // items are handled the same way.
    for (int item : {kMenuSeriesUnfixedCutOff, kMenuSeriesUnfixedWhole, kMenuSeriesFixedWhole, kMenuSeriesFixedCutOff,
                     kMenuSeriesFixedTuples, kMenuSeriesUnfixedTuples}) {
        host.checkMenuItem(item, false);
    }
    state.wSeriesType = kSeriesFixedWhole;
    host.checkMenuItem(kMenuSeriesFixedWhole, true);
    for (int item :
         {kMenuTaskJoint, kMenuTaskDetection, kMenuTaskRecognition, kMenuTaskAlphabet, kMenuTaskSeriesProcessing}) {
        host.checkMenuItem(item, false);
    }
    state.wTaskType = kTaskAlphabet;
    host.checkMenuItem(kMenuTaskAlphabet, true);

    // Computed from both the task and the series type, so it has to follow the two assignments
    // above.
    state.wTaskCase = computeTaskCase(state.wTaskType, state.wSeriesType);
    state.wResultView = 1;

    // Alphabet recognition starts with every etalon required, on the alphabet panel.
    for (uint16_t& flags : state.EtalonFlags) flags = kEtalonRequired;
    state.dwViewMode = kViewAlphabetPanel;
    // Needs the flags set just above, and comes before the choice list takes over the number and
    // pointer of the required list.
    rebuildRequiredList(state);
    state.wChoiceNumber = state.wRequiredNumber;
    // The choice list borrows the block of the required list and owns nothing. Rebuilding or
    // freeing the one affects the other.
    state.lpChoiceList = state.lpRequiredList;

    state.dwSeriesLengthChoice = state.SeriesLengthChoices[0];
    // Works from the choice set above. The requested length, wPulsesNumber and wMaxPulses are read
    // further down, so this call stays ahead of them.
    takeSeriesLengthChoice(state);
    state.dwSeriesLength = state.dwSeriesLengthRequested;
    state.wPulsesToMake = state.wPulsesNumber;

    const auto fill = static_cast<uint16_t>(state.dwEtalonNumberInput);
    // Sized for the largest pulse count and not for the current one: with bounds of 6..30 and 18
    // pulses to make, room for 30 entries is requested.
    growEtalonSequence(host, state.wMaxPulses, fill, "lpEtalonSequence", state.lpEtalonSequence,
                       state.wEtalonSequenceSize);
    // A second block of the same size takes the list typed in the dialog, so that editing it
    // leaves the sequence in use alone.
    growEtalonSequence(host, state.wMaxPulses, fill, "lpEtalonSequenceInput", state.lpEtalonSequenceInput,
                       state.wEtalonSequenceInputSize);

    state.dwNoiseLevelChoice = 1;
    // The index must match the choice number stored one line above; the lost data level below
    // follows the same pattern.
    state.wNoiseLevelRequested = static_cast<int16_t>(state.NoiseLevelChoices[1]);
    state.wNoiseLevel = state.wNoiseLevelRequested;

    state.wChainsCapacity = 10;
    state.wChainsPulsesCapacity = state.wMaxPulses;
    state.lpChainsHeader =
        getChainsHeader(host, state.wChainsCapacity, state.wChainsPulsesCapacity, state.lpChainsHeader);

    // The start series type has whole pulses: no data lost.
    state.dwLostDataLevelChoice = 1;
    state.wLostDataLevelRequested = static_cast<int16_t>(state.LostDataLevelChoices[1]);
    state.wLostDataLevel = state.wLostDataLevelRequested;
    // Saved energy is the complement of lost data in percent: 0 lost gives 100 - 0 = 100. The
    // requested, input and current values of both making and processing start out equal.
    const auto saved = static_cast<int16_t>(100 - state.wLostDataLevel);
    state.wSavedEnergyMakingRequested = saved;
    state.wSavedEnergyMakingInput = saved;
    state.wSavedEnergyMaking = saved;
    state.wSavedEnergyProcessingRequested = saved;
    state.wSavedEnergyProcessingInput = saved;
    state.wSavedEnergyProcessing = saved;

    // Without a sequence there is nothing to make the series from; the next series makes it later.
    if (state.lpEtalonSequence != nullptr) {
        state.lpSeriesHeader = getCutOffSeries(
            host, state.wEtalonsNumber, state.Etalons, state.wEtalonSize, state.wTmin, state.wTmax,
            static_cast<uint32_t>(state.dwSeriesLength), state.wPulsesToMake, state.lpEtalonSequence, state.wAmplitude,
            state.wSavedEnergyMaking, state.lpSeriesHeader, state.signalSeeds, &state.seriesMade);
    }
}

void releaseAppState(Host& host, AppState& state) {
    freeEtalonSet(kEtalonSetSize, state.Etalons);
    releaseBlock(state.lpRequiredList);
    state.lpRequiredList = nullptr;
    state.wRequiredNumber = 0;
    // Only cleared, not released: its block was the required list, which has just been released.
    state.lpChoiceList = nullptr;
    releaseBlock(state.lpEtalonSequence);
    state.lpEtalonSequence = nullptr;
    // The size goes to zero together with its block, so that no later loop takes the old entry
    // count for valid.
    state.wEtalonSequenceSize = 0;
    releaseBlock(state.lpEtalonSequenceInput);
    state.lpEtalonSequenceInput = nullptr;
    state.wEtalonSequenceInputSize = 0;
    freeSeriesHeader(host, state.lpSeriesHeader);
    state.lpSeriesHeader = nullptr;
    freeChainsHeader(host, state.lpChainsHeader);
    state.lpChainsHeader = nullptr;
    freeRestErrHeader(host, state.lpRestErrorHeader);
    state.lpRestErrorHeader = nullptr;
    freeSelectionPanel(state.subsetPanel);
    freeSelectionPanel(state.alphabetPanel);
    freeParamsHeader(state.lpParamsHeader);
    state.lpParamsHeader = nullptr;
}
