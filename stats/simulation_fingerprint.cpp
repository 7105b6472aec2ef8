/*
 * Folds the run's inputs into one running hash, field by field, in a fixed order. The order of the
 * calls and the counts hashed before arrays are part of the result, so changing either gives the
 * same run another fingerprint. The slice, slice count and thread number are left out, so slices
 * of one run agree.
 */
#include "stats/simulation_fingerprint.h"

#include <algorithm>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "stats/rest_error_header.h"
#include "stats/simulation_run.h"

namespace {
// FNV-1a over the values, each as its 64-bit two's complement, low byte first.
struct Fingerprint {
    uint64_t hash = 14695981039346656037ull;
    void add(int64_t value) {
        for (int i = 0; i < 8; ++i) {
            // The unsigned cast keeps the shift well defined for negatives; -1 feeds eight 0xFF
            // bytes.
            hash ^= uint64_t(value) >> (8 * i) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    template <class T>
    void addAll(const T* values, int64_t count) {
        // The count marks where an array ends: {1,2},{3} feeds 2,1,2,1,3 but {1},{2,3} feeds
        // 1,1,2,2,3.
        add(count);
        for (int64_t i = 0; i < count; ++i) add(values ? int64_t(values[i]) : 0);
    }
};
}  // namespace

uint64_t simulationFingerprint(const SimulationParameters& run, const RestErrorHeader& table,
                               const SeriesHeader& series) {
    Fingerprint f;
    f.add(run.etalonsNumber);
    for (uint16_t e = 0; run.etalons && e < run.etalonsNumber; ++e)
        f.addAll(run.etalons[e].lpData, run.etalons[e].wSize);
    f.addAll(run.requiredList, run.requiredNumber);
    for (int64_t value : {int64_t(run.seriesType), int64_t(run.taskType), int64_t(run.makingLevel),
                          int64_t(run.processingLevel), int64_t(run.amplitude), int64_t(run.subsetProceeding)})
        f.add(value);
    // Both seed pointers must be non-null, and read before the run writes its final states back.
    const SignalSeeds& s = *run.signalSeeds;
    for (RandomState seed :
         {s.wPositionSeed, s.wBeginSeed, s.wEndSeed, s.wSubsetOffsetSeed, s.wSubsetGapSeed, *run.noiseSeed})
        f.add(seed);

    for (int64_t value : {int64_t(series.dwSeriesSize), int64_t(series.wTmin), int64_t(series.wTmax),
                          int64_t(series.wMaxPulses), int64_t(series.wSubsetMode), int64_t(series.wSubsetPosition)})
        f.add(value);
    f.addAll(series.lpSubset, series.wSubsetSize);
    f.add(series.wSubsets);
    // With 10 reserved entries, a size of 12 hashes 10 and -1 hashes none, so no row is read past
    // its reserve.
    for (uint16_t t = 0; t < series.wSubsets; ++t)
        f.addAll(series.selectedSubsetList[t],
                 std::clamp<int64_t>(series.selectedSubsetSize[t], 0, series.wReservedSubsetLength));

    f.add(table.repeats);
    f.addAll(table.wPulseValues, table.wVariousPulses);
    f.addAll(table.lpNoiseLevel, table.wNoiseLevels);
    return f.hash;
}
