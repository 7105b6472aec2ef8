// Detection and recognition with an unknown number of pulses, production against the
// literal reference, on the default series with a drawn number of pulses (type 4).
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "detect/unknown_number.h"
#include "tests/reference/reference_unknown_number.h"

namespace {
// The type has to be set in the constructor: the library creates the fixture itself and then calls
// SetUp, which reads seriesType to make the series.
class UnknownNumberSeriesBench : public DefaultSeriesBench {
public:
    UnknownNumberSeriesBench() { seriesType = 4; }
};

// The argument list matches the one in the known-number benchmark. Nothing in the call says that
// the number of pulses is unknown; that lies in the function chosen and in the series type.
template <auto processing>
void runUnknownNumber(DefaultSeriesBench& f, benchmark::State& state) {
    // Every iteration processes the same series and hands over the same chains, so a processing
    // has to cope with chains left by the previous call.
    for (auto _ : state)
        benchmark::DoNotOptimize(processing(f.maker.host, f.maker.etalons, DefaultSeriesBench::kCandidates,
                                            f.candidates.data(), 40, 181, f.savedEnergy, f.chains, f.series));
    state.SetItemsProcessed(state.iterations());
}
}  // namespace

// This only defines the benchmark; it runs because of its registration below, which also supplies
// the range(0) that SetUp reads.
BENCHMARK_DEFINE_F(UnknownNumberSeriesBench, DetectUnknownNumber)(benchmark::State& state) {
    runUnknownNumber<detectUnknownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(UnknownNumberSeriesBench, DetectUnknownNumberReference)(benchmark::State& state) {
    runUnknownNumber<referenceDetectUnknownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(UnknownNumberSeriesBench, RecognizeUnknownNumber)(benchmark::State& state) {
    runUnknownNumber<recognizeUnknownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(UnknownNumberSeriesBench, RecognizeUnknownNumberReference)(benchmark::State& state) {
    runUnknownNumber<referenceRecognizeUnknownNumber>(*this, state);
}

// Production and reference are registered with the same levels, 100 and 75, so their times can be
// compared pair by pair.
BENCHMARK_REGISTER_F(UnknownNumberSeriesBench, DetectUnknownNumber)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(UnknownNumberSeriesBench, DetectUnknownNumberReference)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(UnknownNumberSeriesBench, RecognizeUnknownNumber)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(UnknownNumberSeriesBench, RecognizeUnknownNumberReference)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
