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
#include "platform/host.h"

namespace {
const char kCaption[] = " runProcessingAlgorithm ";

bool reject(Host& host, const char* text) {
    host.messageBox(text, kCaption, MessageIcon::Warning);
    return false;
}

bool checkEtalonNumbers(Host& host, uint16_t etalonsNumber, int32_t count, const int32_t* numbers,
                        const uint16_t* wideNumbers, const char* listName) {
    if (count > 0 && !numbers && !wideNumbers) {
        char text[160];
        std::snprintf(text, sizeof text, "Не определен %s!", listName);
        return reject(host, text);
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t number = numbers ? numbers[i] : wideNumbers[i];
        if (number >= 1 && number <= etalonsNumber) continue;
        char text[200];
        std::snprintf(text, sizeof text, "Номер эталона %d в %s вне набора эталонов 1..%u!", static_cast<int>(number),
                      listName, static_cast<unsigned>(etalonsNumber));
        return reject(host, text);
    }
    return true;
}

bool checkSeries(Host& host, const ProcessingInputs& inputs, const SeriesHeader* series) {
    if (!series) return reject(host, "Не определен lpSeriesHeader!");
    if (!inputs.etalons) return reject(host, "Не определен набор эталонов!");
    if (!checkSeriesGeometry(host, series->wImpulseSize, inputs.wTmin, inputs.wTmax, series->dwSeriesSize, kCaption))
        return false;
    // Every position read keeps a whole etalon inside the samples the series holds.
    if (!series->lpNoisyData || series->dwSeriesSize > series->dwReservedSize ||
        series->wImpulseSize > series->dwSeriesSize)
        return reject(host, "Недопустимая длина ряда dwSeriesSize!");
    if (series->wImpulseQuantity > series->wReservedQuantity || series->wMaxPulses > series->wReservedQuantity)
        return reject(host, "Число импульсов больше wReservedQuantity!");
    return true;
}

bool checkAlphabets(Host& host, const ProcessingInputs& inputs, const SeriesHeader& series) {
    if (series.wAlphabets > series.wReservedAlphabets) return reject(host, "Недопустимое значение wAlphabets!");
    for (int a = 0; a < series.wAlphabets; ++a) {
        const int32_t size = series.selectedAlphabetSize[a];
        if (size < 0 || size > series.wReservedAlphabetLength)
            return reject(host, "Недопустимая длина алфавита в selectedAlphabetSize!");
        if (!checkEtalonNumbers(host, inputs.etalonsNumber, size, nullptr, series.selectedAlphabetList[a],
                                "selectedAlphabetList"))
            return false;
    }
    return true;
}

bool checkTupleList(Host& host, const ProcessingInputs& inputs) {
    if (inputs.subsetRows > 0 && (!inputs.subsetSizes || !inputs.subsetLists))
        return reject(host, "Не определен selectedSubsetArray!");
    for (int32_t r = 0; r < inputs.subsetRows; ++r) {
        // A tuple's etalons repeat modulo its size.
        if (inputs.subsetSizes[r] < 1) return reject(host, "Пустой набор в selectedSubsetArray!");
        if (!checkEtalonNumbers(host, inputs.etalonsNumber, inputs.subsetSizes[r], inputs.subsetLists[r], nullptr,
                                "selectedSubsetArray"))
            return false;
    }
    return true;
}

bool checkInputs(Host& host, ProcessingAlgorithm algorithm, const ProcessingInputs& inputs, const ChainsHeader* chains,
                 const SeriesHeader* series) {
    if (!checkSeries(host, inputs, series)) return false;
    switch (algorithm) {
        case ProcessingAlgorithm::RecognizeAlphabetKnownNumber:
        case ProcessingAlgorithm::RecognizeAlphabetUnknownNumber:
            return checkAlphabets(host, inputs, *series);
        case ProcessingAlgorithm::RecognizeUnknownNumber:
            // It reads its result back from the chain list.
            if (!chains) return reject(host, "Не определен lpChainsHeader!");
            [[fallthrough]];
        case ProcessingAlgorithm::DetectKnownNumber:
        case ProcessingAlgorithm::RecognizeKnownNumber:
        case ProcessingAlgorithm::DetectUnknownNumber:
            return checkEtalonNumbers(host, inputs.etalonsNumber, inputs.candidateCount, nullptr, inputs.candidates,
                                      "списке эталонов");
        case ProcessingAlgorithm::DetectTuplesKnownNumber:
        case ProcessingAlgorithm::DetectTuplesUnknownNumber:
            if (inputs.subsetLength < 1) return reject(host, "Не выбран набор импульсов!");
            return checkEtalonNumbers(host, inputs.etalonsNumber, inputs.subsetLength, inputs.selectedSubset, nullptr,
                                      "selectedSubset");
        case ProcessingAlgorithm::RecognizeTuplesKnownNumber:
        case ProcessingAlgorithm::RecognizeTuplesUnknownNumber:
            return checkTupleList(host, inputs);
        case ProcessingAlgorithm::None:
            return true;
    }
    return true;
}
}  // namespace

ProcessingAlgorithm chooseProcessingAlgorithm(ProcessingCaller caller, uint16_t taskCase, uint16_t seriesType) {
    // On a tuple series of unknown length only the tuple tasks search an unknown number.
    const bool unknownTuples = hasUnknownNumber(seriesType);
    const bool unknownNumber = unknownTuples && !isTupleSeries(seriesType);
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
        default:
            return unknownNumber ? ProcessingAlgorithm::DetectUnknownNumber : ProcessingAlgorithm::DetectKnownNumber;
    }
}

ProcessingOutcome runProcessingAlgorithm(Host& host, ProcessingAlgorithm algorithm, const ProcessingInputs& inputs,
                                         ChainsHeader* chains, SeriesHeader* series) {
    if (algorithm == ProcessingAlgorithm::None) return {ProcessingStatus::NoAlgorithm, 0};
    if (!checkInputs(host, algorithm, inputs, chains, series)) return {ProcessingStatus::Rejected, 0};
    const ProcessingInputs& in = inputs;
    switch (algorithm) {
        case ProcessingAlgorithm::DetectKnownNumber:
            return {ProcessingStatus::Ran, detectKnownNumber(host, in.etalons, in.candidateCount, in.candidates,
                                                             in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::RecognizeKnownNumber:
            return {ProcessingStatus::Ran, recognizeKnownNumber(host, in.etalons, in.candidateCount, in.candidates,
                                                                in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::DetectUnknownNumber:
            return {ProcessingStatus::Ran, detectUnknownNumber(host, in.etalons, in.candidateCount, in.candidates,
                                                               in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::RecognizeUnknownNumber:
            return {ProcessingStatus::Ran, recognizeUnknownNumber(host, in.etalons, in.candidateCount, in.candidates,
                                                                  in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::RecognizeAlphabetKnownNumber:
            return {ProcessingStatus::Ran,
                    recognizeAlphabetKnownNumber(host, in.etalons, in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::RecognizeAlphabetUnknownNumber:
            return {ProcessingStatus::Ran, recognizeAlphabetUnknownNumber(host, in.etalons, in.wTmin, in.wTmax,
                                                                          in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::DetectTuplesKnownNumber:
            return {ProcessingStatus::Ran,
                    detectTuplesKnownNumber(host, in.etalons, in.subsetLength, in.selectedSubset, in.wSubsetProceeding,
                                            in.wTmin, in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::RecognizeTuplesKnownNumber:
            return {ProcessingStatus::Ran, recognizeTuplesKnownNumber(host, in.etalons, in.subsetSizes, in.subsetLists,
                                                                      in.subsetRows, in.wSubsetProceeding, in.wTmin,
                                                                      in.wTmax, in.savedEnergy, chains, series)};
        case ProcessingAlgorithm::DetectTuplesUnknownNumber:
            return {
                ProcessingStatus::Ran,
                detectTuplesUnknownNumber(host, in.etalons, in.subsetLength, in.selectedSubset, in.wSubsetProceeding,
                                          in.wTmin, in.wTmax, in.savedEnergy, in.debuggingRepeat, chains, series)};
        case ProcessingAlgorithm::RecognizeTuplesUnknownNumber:
            return {ProcessingStatus::Ran,
                    recognizeTuplesUnknownNumber(host, in.etalons, in.subsetSizes, in.subsetLists, in.subsetRows,
                                                 in.wSubsetProceeding, in.wTmin, in.wTmax, in.savedEnergy,
                                                 in.debuggingRepeat, chains, series)};
        case ProcessingAlgorithm::None:
            break;
    }
    return {ProcessingStatus::NoAlgorithm, 0};
}
