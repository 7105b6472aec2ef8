// Known-number detection and recognition, production against the literal reference, and
// the floor: a plain correlation of every candidate etalon with the series.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "detect/known_number.h"
#include "tests/reference/reference_known_number.h"

namespace {
template <auto processing>
void runKnownNumber(DefaultSeriesBench& f, benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(processing(f.maker.host, f.maker.etalons, DefaultSeriesBench::kCandidates,
                                            f.candidates.data(), 40, 181, f.savedEnergy, f.chains, f.series));
    }
    state.SetItemsProcessed(state.iterations());
}
}  // namespace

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

// L x K x n multiply-adds and nothing else: no processing can match etalons for less.
BENCHMARK_DEFINE_F(DefaultSeriesBench, CorrelationFloor)(benchmark::State& state) {
    const int32_t length = static_cast<int32_t>(series->dwSeriesSize), n = series->wImpulseSize;
    const int16_t* x = series->lpNoisyData;
    for (auto _ : state) {
        for (uint16_t e : candidates) {
            const int16_t* etalon = maker.etalons[e - 1].lpData;
            for (int32_t k = 0; k + n <= length; ++k) {
                int32_t sum = 0;
                for (int32_t i = 0; i < n; ++i) sum += etalon[i] * x[k + i];
                benchmark::DoNotOptimize(sum);
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_REGISTER_F(DefaultSeriesBench, DetectKnownNumber)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DefaultSeriesBench, DetectKnownNumberReference)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DefaultSeriesBench, RecognizeKnownNumber)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DefaultSeriesBench, RecognizeKnownNumberReference)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(DefaultSeriesBench, CorrelationFloor)->Arg(100)->Unit(benchmark::kMillisecond);
