// Known-number detection and recognition, production against the literal reference, and
// the floor: a plain correlation of every candidate etalon with the series.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "detect/known_number.h"
#include "tests/reference/reference_known_number.h"

namespace {
// One loop serves detection and recognition, production and reference, so a function can be
// measured here only if it takes exactly these arguments.
template <auto processing>
void runKnownNumber(DefaultSeriesBench& f, benchmark::State& state) {
    for (auto _ : state) {
        // The candidates are the numbers 1 to 20 filled in by SetUp. 40 and 181 are written out
        // rather than read from the series, so they have to follow any change to its wTmin and
        // wTmax.
        benchmark::DoNotOptimize(processing(f.maker.host, f.maker.etalons, DefaultSeriesBench::kCandidates,
                                            f.candidates.data(), 40, 181, f.savedEnergy, f.chains, f.series));
    }
    state.SetItemsProcessed(state.iterations());
}
}  // namespace

// The base fixture is used directly, so seriesType keeps its default of 1.
BENCHMARK_DEFINE_F(DefaultSeriesBench, DetectKnownNumber)(benchmark::State& state) {
    runKnownNumber<detectKnownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(DefaultSeriesBench, DetectKnownNumberReference)(benchmark::State& state) {
    runKnownNumber<referenceDetectKnownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(DefaultSeriesBench, RecognizeKnownNumber)(benchmark::State& state) {
    runKnownNumber<recognizeKnownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(DefaultSeriesBench, RecognizeKnownNumberReference)(benchmark::State& state) {
    runKnownNumber<referenceRecognizeKnownNumber>(*this, state);
}

// The floor: every candidate etalon correlated with the series.
BENCHMARK_DEFINE_F(DefaultSeriesBench, CorrelationFloor)(benchmark::State& state) {
    // With 1200 samples and etalons of 20 there are 1181 positions, so 20 candidates cost 1181 x
    // 20 x 20 = 472,400 multiply-adds.
    for (auto _ : state) correlateEtalons(*series, maker.etalons, candidates);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_REGISTER_F(DefaultSeriesBench, DetectKnownNumber)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DefaultSeriesBench, DetectKnownNumberReference)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DefaultSeriesBench, RecognizeKnownNumber)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DefaultSeriesBench, RecognizeKnownNumberReference)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
// One level is enough: the correlation never reads savedEnergy, and its amount of work depends
// only on the lengths and the number of candidates.
BENCHMARK_REGISTER_F(DefaultSeriesBench, CorrelationFloor)->Arg(100)->Unit(benchmark::kMillisecond);
