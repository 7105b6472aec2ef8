/*
 * Maps a task code and series type to one algorithm, and runs an algorithm only once the inputs it
 * reads have been checked. runProcessingAlgorithm hands the request to checkInputs, which tests
 * the series first and then the etalon lists that the algorithm takes, and afterwards forwards the
 * matching fields of ProcessingInputs to a single detect or recognize function. The first check
 * that fails ends the run as Rejected, before an algorithm has been called with the series or the
 * chains header. The choice and the run are separate calls, so a caller can look at the chosen
 * algorithm before starting it.
 */
#include "detect/processing_dispatch.h"

#include <cstdio>

#include "detect/alphabet_recognition.h"
#include "detect/chains_header.h"
#include "detect/known_number.h"
#include "detect/tuples_known_number.h"
#include "detect/tuples_unknown_number.h"
#include "detect/unknown_number.h"
#include "model/series_header.h"
#include "model/task_codes.h"
#include "platform/messages.h"

namespace {
const char kCaption[] = " runProcessingAlgorithm ";

// The result is false in every case, so a check can show its message and fail in one return
// statement.
bool reject(Messages& messages, const char* text) {
    messages.messageBox(text, kCaption, MessageIcon::Warning);
    return false;
}

// The list comes in one of two widths, and callers pass nullptr for the one they do not have;
// numbers is preferred when both are set. A count of zero or less passes without a look at the
// pointers, so a caller that needs at least one entry has to test the count itself.
bool checkEtalonNumbers(Messages& messages, uint16_t etalonsNumber, int32_t count, const int32_t* numbers,
                        const uint16_t* wideNumbers, const char* listName) {
    if (count > 0 && !numbers && !wideNumbers) {
        char text[160];
        std::snprintf(text, sizeof text, "Не определен %s!", listName);
        return reject(messages, text);
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t number = numbers ? numbers[i] : wideNumbers[i];
        // With etalonsNumber 5 the numbers 1 and 5 pass, while 0 and 6 are refused: etalon 0 would
        // be read in front of the table. With etalonsNumber 0 no entry can pass.
        if (number >= 1 && number <= etalonsNumber) continue;
        char text[200];
        std::snprintf(text, sizeof text, "Номер эталона %d в %s вне набора эталонов 1..%u!", static_cast<int>(number),
                      listName, static_cast<unsigned>(etalonsNumber));
        return reject(messages, text);
    }
    return true;
}

// The order matters: the null tests come first because everything after them reads through series,
// and the length tests follow the geometry check.
bool checkSeries(Messages& messages, const ProcessingInputs& inputs, const SeriesHeader* series) {
    if (!series) return reject(messages, "Не определен lpSeriesHeader!");
    if (!inputs.etalons) return reject(messages, "Не определен набор эталонов!");
    if (!checkSeriesGeometry(messages, series->wImpulseSize, inputs.wTmin, inputs.wTmax, series->dwSeriesSize,
                             kCaption))
        return false;
    // Every position read keeps a whole etalon inside the samples the series holds.
    if (!series->lpNoisyData || series->dwSeriesSize > series->dwReservedSize ||
        series->wImpulseSize > series->dwSeriesSize)
        return reject(messages, "Недопустимая длина ряда dwSeriesSize!");
    // Per-pulse arrays such as the tuple groups are written up to the number of pulses, so both
    // the known quantity and the upper bound must stay within the reserved one; being equal to it
    // is allowed.
    if (series->wImpulseQuantity > series->wReservedQuantity || series->wMaxPulses > series->wReservedQuantity)
        return reject(messages, "Число импульсов больше wReservedQuantity!");
    return true;
}

bool checkAlphabets(Messages& messages, const ProcessingInputs& inputs, const SeriesHeader& series) {
    // Tested before the loop, since wAlphabets bounds the index into both selectedAlphabetSize and
    // selectedAlphabetList.
    if (series.wAlphabets > series.wReservedAlphabets) return reject(messages, "Недопустимое значение wAlphabets!");
    for (int a = 0; a < series.wAlphabets; ++a) {
        // The size is signed and is checked before a number is read, so the scan stays within the
        // reserved alphabet length. Size 0 passes, and its list is then not read.
        const int32_t size = series.selectedAlphabetSize[a];
        if (size < 0 || size > series.wReservedAlphabetLength)
            return reject(messages, "Недопустимая длина алфавита в selectedAlphabetSize!");
        if (!checkEtalonNumbers(messages, inputs.etalonsNumber, size, nullptr, series.selectedAlphabetList[a],
                                "selectedAlphabetList"))
            return false;
    }
    return true;
}

bool checkTupleList(Messages& messages, const ProcessingInputs& inputs) {
    // The arrays may be null as long as there are no rows. With no rows the loop below is skipped
    // and the check succeeds.
    if (inputs.subsetRows > 0 && (!inputs.subsetSizes || !inputs.subsetLists))
        return reject(messages, "Не определен selectedSubsetArray!");
    for (int32_t r = 0; r < inputs.subsetRows; ++r) {
        // A tuple's etalons repeat modulo its size.
        if (inputs.subsetSizes[r] < 1) return reject(messages, "Пустой набор в selectedSubsetArray!");
        // The size is at least 1 by now, so a null row pointer is refused here instead of being
        // read.
        if (!checkEtalonNumbers(messages, inputs.etalonsNumber, inputs.subsetSizes[r], inputs.subsetLists[r], nullptr,
                                "selectedSubsetArray"))
            return false;
    }
    return true;
}

// Algorithms are grouped by the list they read, so a new algorithm belongs in the group whose
// fields it takes. The series has to pass first because the alphabet check dereferences it. Chains
// may be null for all algorithms except RecognizeUnknownNumber.
bool checkInputs(Messages& messages, ProcessingAlgorithm algorithm, const ProcessingInputs& inputs,
                 const ChainsHeader* chains, const SeriesHeader* series) {
    if (!checkSeries(messages, inputs, series)) return false;
    switch (algorithm) {
        case ProcessingAlgorithm::RecognizeAlphabetKnownNumber:
        case ProcessingAlgorithm::RecognizeAlphabetUnknownNumber:
            return checkAlphabets(messages, inputs, *series);
        case ProcessingAlgorithm::RecognizeUnknownNumber:
            // It reads its result back from the chain list.
            if (!chains) return reject(messages, "Не определен lpChainsHeader!");
            // This algorithm reads the candidate list too, so it still needs the check shared with
            // the three below.
            [[fallthrough]];
        case ProcessingAlgorithm::DetectKnownNumber:
        case ProcessingAlgorithm::RecognizeKnownNumber:
        case ProcessingAlgorithm::DetectUnknownNumber:
            return checkEtalonNumbers(messages, inputs.etalonsNumber, inputs.candidateCount, nullptr, inputs.candidates,
                                      "списке эталонов");
        case ProcessingAlgorithm::DetectTuplesKnownNumber:
        case ProcessingAlgorithm::DetectTuplesUnknownNumber:
            // The slot of a pulse is its phase plus its index modulo the tuple length, so a tuple
            // needs at least one etalon. The shared list check would let a length of 0 through.
            if (inputs.subsetLength < 1) return reject(messages, "Не выбран набор импульсов!");
            return checkEtalonNumbers(messages, inputs.etalonsNumber, inputs.subsetLength, inputs.selectedSubset,
                                      nullptr, "selectedSubset");
        case ProcessingAlgorithm::RecognizeTuplesKnownNumber:
        case ProcessingAlgorithm::RecognizeTuplesUnknownNumber:
            return checkTupleList(messages, inputs);
        // runProcessingAlgorithm returns for None before it checks anything, so this case only
        // completes the switch.
        case ProcessingAlgorithm::None:
            return true;
    }
    return true;
}
}  // namespace

ProcessingAlgorithm chooseProcessingAlgorithm(ProcessingCaller caller, uint16_t taskCase, uint16_t seriesType) {
    // On a tuple series of unknown length only the tuple tasks search an unknown number.
    const bool unknownTuples = hasUnknownNumber(seriesType);
    // The two flags differ only for tuple series of unknown length. On such a series
    // kTaskRecognition gives RecognizeKnownNumber, whereas kTaskCaseTupleRecognition gives
    // RecognizeTuplesUnknownNumber.
    const bool unknownNumber = unknownTuples && !isTupleSeries(seriesType);
    // The task code is rewritten before the switch, so a simulated alphabet task takes the same
    // path as plain detection and still follows unknownNumber.
    if (caller == ProcessingCaller::Simulation) {
        if (taskCase == kTaskJointEstimation) return ProcessingAlgorithm::None;
        // Alphabets are not recognised in a simulation.
        if (taskCase == kTaskAlphabet) taskCase = kTaskDetection;
    }
    switch (taskCase) {
        case kTaskRecognition:
            return unknownNumber ? ProcessingAlgorithm::RecognizeUnknownNumber
                                 : ProcessingAlgorithm::RecognizeKnownNumber;
        case kTaskCaseTupleDetection:
            return unknownTuples ? ProcessingAlgorithm::DetectTuplesUnknownNumber
                                 : ProcessingAlgorithm::DetectTuplesKnownNumber;
        case kTaskCaseTupleRecognition:
            return unknownTuples ? ProcessingAlgorithm::RecognizeTuplesUnknownNumber
                                 : ProcessingAlgorithm::RecognizeTuplesKnownNumber;
        case kTaskAlphabet:
            return unknownNumber ? ProcessingAlgorithm::RecognizeAlphabetUnknownNumber
                                 : ProcessingAlgorithm::RecognizeAlphabetKnownNumber;
        // Detection is the fallback for every code without a case above, which includes
        // kTaskDetection itself and, when the menu calls, kTaskJointEstimation.
        default:
            return unknownNumber ? ProcessingAlgorithm::DetectUnknownNumber : ProcessingAlgorithm::DetectKnownNumber;
    }
}

// Ran says only that the algorithm was called, not that it succeeded: detectTuplesKnownNumber, for
// one, returns 0 after an allocation failure. Callers have to look at both status and result.
ProcessingOutcome runProcessingAlgorithm(Messages& messages, ProcessingAlgorithm algorithm,
                                         const ProcessingInputs& inputs, ChainsHeader* chains, SeriesHeader* series) {
    // Decided ahead of the checks, so None shows no message and is accepted even with a null
    // series.
    if (algorithm == ProcessingAlgorithm::None) return {ProcessingStatus::NoAlgorithm, 0};
    if (!checkInputs(messages, algorithm, inputs, chains, series)) return {ProcessingStatus::Rejected, 0};
    const ProcessingInputs& in = inputs;
    switch (algorithm) {
        case ProcessingAlgorithm::DetectKnownNumber:
            return {ProcessingStatus::Ran, detectKnownNumber(messages, in.etalons, in.candidateCount, in.candidates,
                                                             in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::RecognizeKnownNumber:
            return {ProcessingStatus::Ran, recognizeKnownNumber(messages, in.etalons, in.candidateCount, in.candidates,
                                                                in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::DetectUnknownNumber:
            return {ProcessingStatus::Ran, detectUnknownNumber(messages, in.etalons, in.candidateCount, in.candidates,
                                                               in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::RecognizeUnknownNumber:
            return {ProcessingStatus::Ran,
                    recognizeUnknownNumber(messages, in.etalons, in.candidateCount, in.candidates, in.wTmin, in.wTmax,
                                           in.savedEnergy, chains, series)};
        // No candidate list is passed on for the alphabets; the lists checked for these two
        // algorithms are the ones held in the series.
        case ProcessingAlgorithm::RecognizeAlphabetKnownNumber:
            return {ProcessingStatus::Ran, recognizeAlphabetKnownNumber(messages, in.etalons, in.wTmin, in.wTmax,
                                                                        in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::RecognizeAlphabetUnknownNumber:
            return {ProcessingStatus::Ran, recognizeAlphabetUnknownNumber(messages, in.etalons, in.wTmin, in.wTmax,
                                                                          in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::DetectTuplesKnownNumber:
            return {ProcessingStatus::Ran,
                    detectTuplesKnownNumber(messages, in.etalons, in.subsetLength, in.selectedSubset,
                                            in.wSubsetProceeding, in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        // The known-number result is the 1-based row of the recognised tuple, so 2 means
        // subsetLists[1]; 0 means that no tuple gave a chain or that memory ran out.
        case ProcessingAlgorithm::RecognizeTuplesKnownNumber:
            return {
                ProcessingStatus::Ran,
                recognizeTuplesKnownNumber(messages, in.etalons, in.subsetSizes, in.subsetLists, in.subsetRows,
                                           in.wSubsetProceeding, in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        // Only the two tuple algorithms with an unknown number receive debuggingRepeat.
        case ProcessingAlgorithm::DetectTuplesUnknownNumber:
            return {ProcessingStatus::Ran,
                    detectTuplesUnknownNumber(messages, in.etalons, in.subsetLength, in.selectedSubset,
                                              in.wSubsetProceeding, in.wTmin, in.wTmax, in.savedEnergy,
                                              in.debuggingRepeat, chains, series)};
        case ProcessingAlgorithm::RecognizeTuplesUnknownNumber:
            return {ProcessingStatus::Ran,
                    recognizeTuplesUnknownNumber(messages, in.etalons, in.subsetSizes, in.subsetLists, in.subsetRows,
                                                 in.wSubsetProceeding, in.wTmin, in.wTmax, in.savedEnergy,
                                                 in.debuggingRepeat, chains, series)};
        case ProcessingAlgorithm::None:
            break;
    }
    // Also the result for a value that matches none of the enumerators.
    return {ProcessingStatus::NoAlgorithm, 0};
}
