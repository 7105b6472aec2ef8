// Reaching the first series of a slice of a long simulation order without making the
// series before it: 100 pulse counts, 100 noise levels and 65,535 repeats (655 million
// series of 32,767 samples). ReachLastSlice skips to the first series of the last of 10^6
// slices, for each kind of walk: detection (no subset), a subset placed once at random,
// a subset placed at random until the sequence is full (its gaps drawn), and tuple
// recognition stepping through three subsets, placed once or until full.
// StepSeriesBySeries replays detection series one at a time, as the walk does within a
// combination (its time per series times 655 million is the wait a replayed slice
// would have).
#include <benchmark/benchmark.h>

#include <vector>

#include "model/task_codes.h"
#include "platform/headless/headless_host.h"
#include "stats/rest_error_header.h"
#include "stats/series_walk.h"

namespace {

constexpr uint16_t kPulseCounts = 100;
constexpr uint16_t kNoiseLevels = 100;
constexpr uint16_t kRepeats = 65535;

struct WalkKind {
    uint16_t task;
    uint16_t subsetMode;  // placement of the subset (1, 3) or 0 for none
};

struct LongOrder {
    HeadlessHost host;
    RestErrorHeader* table = getRestErrHeader(host, kPulseCounts, kNoiseLevels, kRepeats, nullptr);
    uint16_t required[1] = {1};
    std::vector<uint16_t> sequence = std::vector<uint16_t>(kPulseCounts, 1);
    std::vector<uint16_t> counters = std::vector<uint16_t>(kPulseCounts, 1);
    std::vector<int16_t> subset = std::vector<int16_t>(kPulseCounts, 0);
    // The selected subsets of tuple recognition: (3,5), (7,1,9,2), (4).
    const int32_t a[2] = {3, 5}, b[4] = {7, 1, 9, 2}, c[1] = {4};
    const int32_t sizes[3] = {2, 4, 1};
    const int32_t* rows[3] = {a, b, c};

    LongOrder() { initRestErrHeader(host, kPulseCounts, 1, 1, kNoiseLevels, 0, 10, kRepeats, table); }
    ~LongOrder() { freeRestErrHeader(host, table); }

    SeriesWalk start(WalkKind kind = {kTaskDetection, 0}) {
        SeriesWalk walk;
        walk.table = table;
        walk.repeats = kRepeats;
        walk.etalonsNumber = 20;
        walk.seriesLength = 32767;
        walk.maxPulses = kPulseCounts;
        walk.subsetSizes = sizes;
        walk.subsetRows = rows;
        walk.variation = {kind.task, 1, required, 3, sequence.data(), counters.data()};
        subset[0] = 3;
        subset[1] = 5;
        walk.subset.lpSubset = subset.data();
        walk.subset.wReservedQuantity = kPulseCounts;
        walk.subset.wSubsetSize = kind.subsetMode ? 2 : 0;
        walk.subset.wSubsetMode = kind.subsetMode;
        walk.subset.wSubsetPosition = 1;
        return walk;
    }
};

void ReachLastSlice(benchmark::State& state, WalkKind kind) {
    LongOrder order;
    SeriesWalk first = order.start(kind);
    const long total = seriesInOrder(first);
    const long slices = 1000000;
    const long skipped = sliceOfSeriesOrder(total, slices, slices).first;
    for (auto _ : state) {
        SeriesWalk walk = order.start(kind);
        skipSeries(walk, skipped);
        benchmark::DoNotOptimize(walk.noise);
        if (walk.index != skipped) state.SkipWithError("the walk stands elsewhere");
    }
    state.counters["series skipped"] = double(skipped);
}

void StepSeriesBySeries(benchmark::State& state) {
    LongOrder order;
    const long count = state.range(0);
    for (auto _ : state) {
        SeriesWalk walk = order.start();
        for (long i = 0; i < count; ++i) {
            beginSeries(walk);
            endSeries(walk);
        }
        benchmark::DoNotOptimize(walk.noise);
    }
    state.counters["series/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK_CAPTURE(ReachLastSlice, detection, WalkKind{kTaskDetection, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReachLastSlice, placed_once, WalkKind{kTaskSeriesProcessing, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReachLastSlice, placed_until_full, WalkKind{kTaskSeriesProcessing, 3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReachLastSlice, tuples_placed_once, WalkKind{kTaskCaseTupleRecognition, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReachLastSlice, tuples_placed_until_full, WalkKind{kTaskCaseTupleRecognition, 3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StepSeriesBySeries)->Arg(100000)->Unit(benchmark::kMillisecond);
