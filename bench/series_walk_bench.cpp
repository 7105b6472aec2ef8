// Reaching the first series of a slice of a long simulation order without making the
// series before it: 100 pulse counts, 100 noise levels and 65,535 repeats (655 million
// series of 32,767 samples), detection. ReachLastSlice skips to the first series of the
// last of 10^6 slices; StepSeriesBySeries replays series one at a time, as the walk does
// for what it cannot pass whole (its time per series times 655 million is the wait a
// replayed slice would have).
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

struct LongOrder {
    HeadlessHost host;
    RestErrorHeader* table = getRestErrHeader(host, kPulseCounts, kNoiseLevels, kRepeats, nullptr);
    uint16_t required[1] = {1};
    std::vector<uint16_t> sequence = std::vector<uint16_t>(kPulseCounts, 1);
    std::vector<uint16_t> counters = std::vector<uint16_t>(kPulseCounts, 1);
    std::vector<int16_t> subset = std::vector<int16_t>(kPulseCounts, 0);

    LongOrder() { initRestErrHeader(host, kPulseCounts, 1, 1, kNoiseLevels, 0, 10, kRepeats, table); }
    ~LongOrder() { freeRestErrHeader(host, table); }

    SeriesWalk start() {
        SeriesWalk walk;
        walk.table = table;
        walk.repeats = kRepeats;
        walk.etalonsNumber = 20;
        walk.seriesLength = 32767;
        walk.maxPulses = kPulseCounts;
        walk.variation = {kTaskDetection, 1, required, 0, sequence.data(), counters.data()};
        walk.subset.lpSubset = subset.data();
        walk.subset.wReservedQuantity = kPulseCounts;
        return walk;
    }
};

void ReachLastSlice(benchmark::State& state) {
    LongOrder order;
    SeriesWalk first = order.start();
    const long total = seriesInOrder(first);
    const long slices = 1000000;
    const long skipped = sliceOfSeriesOrder(total, slices, slices).first;
    for (auto _ : state) {
        SeriesWalk walk = order.start();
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

BENCHMARK(ReachLastSlice)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepSeriesBySeries)->Arg(100000)->Unit(benchmark::kMillisecond);
