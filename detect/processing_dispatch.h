#pragma once
// Which processing algorithm restores a series, by task case and series type, and the
// one entry through which the menu's processing command and the statistical simulation
// run it. Keeps no state of its own: series processed in different threads, each with
// its own chains header, series and messages, do not meet here.
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;

enum class ProcessingAlgorithm {
    None,  // the task processes nothing (task 8 in the simulation)
    RecognizeAlphabetKnownNumber,
    RecognizeAlphabetUnknownNumber,
    DetectKnownNumber,
    RecognizeKnownNumber,
    DetectUnknownNumber,
    RecognizeUnknownNumber,
    DetectTuplesKnownNumber,
    RecognizeTuplesKnownNumber,
    DetectTuplesUnknownNumber,
    RecognizeTuplesUnknownNumber,
};

// The simulation does not recognise alphabets (task 48 detects) and skips task 8.
enum class ProcessingCaller { Menu, Simulation };

ProcessingAlgorithm chooseProcessingAlgorithm(ProcessingCaller caller, uint16_t taskCase, uint16_t seriesType);

// Everything an algorithm may read besides the chains header and the series.
struct ProcessingInputs {
    const PulseHeader* etalons = nullptr;  // etalon number e is etalons[e - 1]
    uint16_t etalonsNumber = 0;
    uint16_t wTmin = 0;
    uint16_t wTmax = 0;
    uint16_t savedEnergy = 100;  // P: processing saved energy level, percent
    // Candidate etalons (detection and recognition).
    uint16_t candidateCount = 0;
    const uint16_t* candidates = nullptr;
    // Tuples: the selected subset, the selected tuple list and wSubsetProceeding.
    int32_t subsetLength = 0;
    const int32_t* selectedSubset = nullptr;
    int32_t subsetRows = 0;
    const int32_t* subsetSizes = nullptr;
    const int32_t* const* subsetLists = nullptr;
    uint16_t wSubsetProceeding = 1;
    // dwDebuggingRepeat, read and cleared by tuples with an unknown number; null: off.
    int32_t* debuggingRepeat = nullptr;
};

enum class ProcessingStatus {
    Ran,          // the algorithm ran; result is its return value
    NoAlgorithm,  // ProcessingAlgorithm::None: nothing to run
    Rejected,     // the inputs were unusable; a message said why, nothing changed
};

struct ProcessingOutcome {
    ProcessingStatus status;
    int32_t result;  // the algorithm's return value when it ran, else 0
};

// Checks the inputs the algorithm reads (a clear message and Rejected when one would
// lead outside a table), then runs it on the series and the chains header (may be null).
ProcessingOutcome runProcessingAlgorithm(Messages& messages, ProcessingAlgorithm algorithm,
                                         const ProcessingInputs& inputs, ChainsHeader* chains, SeriesHeader* series);
