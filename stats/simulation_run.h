#pragma once
// The statistical simulation run: for every pulse count and noise level of the error
// table it makes `repeats` series, adds noise, processes each with the algorithm of the
// task and series type, scores it and stores the averaged figures.
//
// Series are made in the one fixed order on the calling thread, so every generator draws
// exactly the sequence a plain run would; adding noise and processing, the expensive
// parts, may run on several threads, each with its own chains header and copy of the
// series, the noise drawn from the generator state jumped ahead to where that series'
// noise starts. Repeats are
// scored and their message boxes shown on the calling thread in repeat order, so the
// table, the generator states and the series left in the header do not depend on the
// number of threads.
#include <atomic>
#include <cstdint>
#include <functional>

#include "model/random_state.h"

class Host;
struct PulseHeader;
struct SeriesHeader;
struct RestErrorHeader;

struct SimulationParameters {
    uint16_t etalonsNumber = 0;
    PulseHeader* etalons = nullptr;  // etalon number e is etalons[e - 1]
    uint16_t requiredNumber = 0;           // > 0
    const uint16_t* requiredList = nullptr;
    uint16_t seriesType = 0;
    uint16_t taskType = 0;                 // the task case
    int16_t makingLevel = 100;             // saved energy, percent, for making
    int16_t processingLevel = 100;         // saved energy, percent, for processing
    int16_t amplitude = 0;
    RandomState* noiseSeed = nullptr;      // the noise generator's state word; not null
    uint16_t subsetProceeding = 1;
    unsigned threads = 1;                  // processing threads; 0 and 1: the calling thread
    // Called on the calling thread after every scored repeat.
    std::function<void(long done, long total)> progress;
    // Raised from anywhere (a Cancel button): no further series is made and the run
    // returns 0, leaving ifComplete at 0.
    const std::atomic<bool>* cancel = nullptr;
    // Written by the run: calendar seconds at its start and end.
    int32_t tSimulationStart = 0;
    int32_t tSimulationEnd = 0;
};

// Runs the simulation into errorTable (made and initialised by the caller) on the series
// header prepared for the simulation's geometry. Returns 1 when every combination was
// filled (ifComplete = 1), 0 when it stopped at a failure, reported in a message box.
// The series keeps the last series made; the caller replaces its pointer by `series`,
// which only an allocation failure can null.
int statCutoffTarrowing(Host& host, SimulationParameters& run, RestErrorHeader* errorTable,
                        SeriesHeader*& series);
