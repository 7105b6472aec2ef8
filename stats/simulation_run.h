#pragma once
// The statistical simulation run: for every pulse count and noise level of the error
// table it makes `repeats` series, adds noise, processes each with the algorithm of the
// task and series type, scores it and stores the averaged figures.
//
// Every series is made, noised, processed and scored on a worker, from the start that a
// walk through the series order hands it (sequence, subset and generator states had
// without making the earlier series). Sums are exact 64-bit integers, messages are shown
// in series order after the run, so the table, the generator states, the series left in
// the header and the messages do not depend on the number of threads. A run may cover
// one contiguous slice of the series order only; the slices' sums add up to the whole.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/random_state.h"
#include "model/signal_seeds.h"
#include "stats/error_measures.h"

class Messages;
struct PulseHeader;
struct SeriesHeader;
struct RestErrorHeader;

// The exact sums a run leaves for each combination, cell j·K + k of the series order.
struct SimulationSums {
    uint64_t fingerprint = 0;  // of every input that shapes the sums
    long first = 0;            // the slice of the series order covered: first..end-1
    long end = 0;
    long total = 0;                      // series in the whole order, P·K·R
    std::vector<CombinationSums> cells;  // P·K entries
};

enum class SimulationStatus {
    Completed,  // every series of the slice was scored
    Stopped,    // a failure, shown in a message box, stopped it
    Cancelled,  // the cancel flag was raised; nothing was changed
};

struct SimulationParameters {
    uint16_t etalonsNumber = 0;
    PulseHeader* etalons = nullptr;  // etalon number e is etalons[e - 1]
    uint16_t requiredNumber = 0;     // > 0
    const uint16_t* requiredList = nullptr;
    uint16_t seriesType = 0;
    uint16_t taskType = 0;          // the task case
    int16_t makingLevel = 100;      // saved energy, percent, for making
    int16_t processingLevel = 100;  // saved energy, percent, for processing
    int16_t amplitude = 0;
    RandomState* noiseSeed = nullptr;    // the noise generator's state word; not null
    SignalSeeds* signalSeeds = nullptr;  // the signal model's state words; not null
    uint16_t subsetProceeding = 1;
    unsigned threads = 1;  // workers; 0 and 1: the calling thread alone
    // Run only the slice-th of `slices` contiguous slices of the series order;
    // 1 <= slice <= slices.
    long slice = 1;
    long slices = 1;
    // Raised from anywhere (a Cancel button); the workers look at it before every series.
    const std::atomic<bool>* cancel = nullptr;
    // Called on the calling thread as series are scored: series of the slice done, and
    // how many it has; once for each count, in order, none after Cancel. Unless
    // cancelled, the last call reports all of them done.
    std::function<void(long done, long total)> progress;
    // Filled by a run that completed, when given.
    SimulationSums* sums = nullptr;
    // Written by the run: calendar seconds at its start and end.
    int32_t tSimulationStart = 0;
    int32_t tSimulationEnd = 0;
};

// Runs the simulation for errorTable (made and initialised by the caller) on the series
// header prepared for the simulation's geometry. Only a completed run of the whole order
// writes the table (description, figures, ifComplete = 1). A completed run leaves the
// generator states and the header as its last series left them; a run stopped by a
// failure (reported in a message box) leaves the table as it was, the generators and the
// header as the stopping series left them; a cancelled run changes nothing. The caller
// replaces its pointer by `series`.
SimulationStatus statCutoffTarrowing(Messages& messages, SimulationParameters& run, RestErrorHeader* errorTable,
                                     SeriesHeader*& series);

// Stores the figures of every combination whose R repeats the sums hold. repeats > 0.
void storeSimulationSums(const std::vector<CombinationSums>& cells, int32_t repeats, RestErrorHeader& table);
