// The tuple processings, production against the literal reference, on the default
// series built on the tuple (3, 7, 12): series type 36 for a known number of pulses, 40
// for an unknown one. Recognition chooses among three tuples, the series' own second.
// The floors correlate the etalons a processing matches, the tuple's three for
// detection and the nine of the three tuples for recognition, with the series.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_fixture.h"
#include "detect/tuples_known_number.h"
#include "detect/tuples_unknown_number.h"
#include "tests/reference/reference_tuples.h"

namespace {
// The fixture builds the series on this tuple and the detection calls search for it. Its length is
// repeated as a literal 3 in those calls and in kTupleSizes, and its numbers in kAllTupleEtalons,
// so all of them change together.
const std::vector<int32_t> kTuple{3, 7, 12};
const std::vector<int32_t> kOtherTuples[] = {{9, 10}, {1, 5, 11, 4}};
// Parallel to kTupleLists: entry i is the length of list i, so 2 goes with (9, 10), 3 with (3, 7,
// 12) and 4 with (1, 5, 11, 4).
const int32_t kTupleSizes[] = {2, 3, 4};
// Takes pointers into the vectors above, so it must stay below them: objects in one source file
// are initialized in the order of their definitions.
const int32_t* const kTupleLists[] = {kOtherTuples[0].data(), kTuple.data(), kOtherTuples[1].data()};
// The three lists joined in the order of kTupleLists, 2 + 3 + 4 = 9 numbers. It is written by hand
// and does not follow a change to a tuple.
const std::vector<int32_t> kAllTupleEtalons{9, 10, 3, 7, 12, 1, 5, 11, 4};

// Setting the type and the subset in the constructor is enough, because the base SetUp copies both
// into its recipe; no SetUp of its own is needed to make the tuple series.
template <uint16_t type>
class TupleSeriesBench : public DefaultSeriesBench {
public:
    TupleSeriesBench() {
        seriesType = type;
        subset = kTuple;
    }
};

// state.range(1): wSubsetProceeding, 1 phase 0 only, 2 every phase.
template <auto detect>
void runDetectKnown(DefaultSeriesBench& f, benchmark::State& state) {
    // Reads a second benchmark argument, so whatever uses this runner has to be registered with
    // Args of two values, not with a single Arg.
    const uint16_t proceeding = static_cast<uint16_t>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(detect(f.maker.host, f.maker.etalons, 3, kTuple.data(), proceeding, 40, 181,
                                        f.savedEnergy, f.chains, f.series));
    state.SetItemsProcessed(state.iterations());
}

// Unlike detection, which gets one tuple and its length, recognition gets the parallel arrays of
// sizes and lists and their count, 3. The series' own tuple is among them, so the right answer can
// be found.
template <auto recognize>
void runRecognizeKnown(DefaultSeriesBench& f, benchmark::State& state) {
    const uint16_t proceeding = static_cast<uint16_t>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(recognize(f.maker.host, f.maker.etalons, kTupleSizes, kTupleLists, 3, proceeding, 40,
                                           181, f.savedEnergy, f.chains, f.series));
    state.SetItemsProcessed(state.iterations());
}

// Separate from the known-number runner because the call differs: a fixed 1 stands where that one
// passes proceeding, and a null pointer comes before the chains. range(1) is not read, so one Arg
// is enough.
template <auto detect>
void runDetectUnknown(DefaultSeriesBench& f, benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(detect(f.maker.host, f.maker.etalons, 3, kTuple.data(), 1, 40, 181, f.savedEnergy,
                                        nullptr, f.chains, f.series));
    state.SetItemsProcessed(state.iterations());
}

// Takes the same tuple arrays as runRecognizeKnown, with the fixed 1 and the null pointer of
// runDetectUnknown.
template <auto recognize>
void runRecognizeUnknown(DefaultSeriesBench& f, benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(recognize(f.maker.host, f.maker.etalons, kTupleSizes, kTupleLists, 3, 1, 40, 181,
                                           f.savedEnergy, nullptr, f.chains, f.series));
    state.SetItemsProcessed(state.iterations());
}
}  // namespace

// The trailing 36 is the fixture's template argument and so the series type. It is fixed here,
// which is why the registration below names only the fixture and the benchmark.
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, DetectTuplesKnownNumber, 36)(benchmark::State& state) {
    runDetectKnown<detectTuplesKnownNumber>(*this, state);
}
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, DetectTuplesKnownNumberReference, 36)(benchmark::State& state) {
    runDetectKnown<referenceDetectTuplesKnownNumber>(*this, state);
}
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, RecognizeTuplesKnownNumber, 36)(benchmark::State& state) {
    runRecognizeKnown<recognizeTuplesKnownNumber>(*this, state);
}
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, RecognizeTuplesKnownNumberReference, 36)(benchmark::State& state) {
    runRecognizeKnown<referenceRecognizeTuplesKnownNumber>(*this, state);
}
// From here on the fixture is instantiated with 40, so SetUp makes the series with an unknown
// number of pulses.
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, DetectTuplesUnknownNumber, 40)(benchmark::State& state) {
    runDetectUnknown<detectTuplesUnknownNumber>(*this, state);
}
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, DetectTuplesUnknownNumberReference, 40)(benchmark::State& state) {
    runDetectUnknown<referenceDetectTuplesUnknownNumber>(*this, state);
}
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, RecognizeTuplesUnknownNumber, 40)(benchmark::State& state) {
    runRecognizeUnknown<recognizeTuplesUnknownNumber>(*this, state);
}
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, RecognizeTuplesUnknownNumberReference, 40)(benchmark::State& state) {
    runRecognizeUnknown<referenceRecognizeTuplesUnknownNumber>(*this, state);
}

// For 1200 samples and etalons of 20, three etalons cost 1181 x 20 x 3 = 70,860 multiply-adds. The
// count does not depend on the series type, so the figure also serves the known-number detection.
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, DetectTuplesCorrelationFloor, 40)(benchmark::State& state) {
    for (auto _ : state) correlateEtalons(*series, maker.etalons, kTuple);
    state.SetItemsProcessed(state.iterations());
}
// Nine etalons cost 1181 x 20 x 9 = 212,580 multiply-adds, three times the detection floor.
BENCHMARK_TEMPLATE_DEFINE_F(TupleSeriesBench, RecognizeTuplesCorrelationFloor, 40)(benchmark::State& state) {
    for (auto _ : state) correlateEtalons(*series, maker.etalons, kAllTupleEtalons);
    state.SetItemsProcessed(state.iterations());
}

// Arguments: saved energy level P, and for the known number wSubsetProceeding.
BENCHMARK_REGISTER_F(TupleSeriesBench, DetectTuplesKnownNumber)
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({75, 2})
    ->Unit(benchmark::kMillisecond);
// The same pairs as for production, so each reference time has its counterpart; {75, 2} means
// savedEnergy 75 and proceeding 2.
BENCHMARK_REGISTER_F(TupleSeriesBench, DetectTuplesKnownNumberReference)
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({75, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TupleSeriesBench, RecognizeTuplesKnownNumber)
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({75, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TupleSeriesBench, RecognizeTuplesKnownNumberReference)
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({75, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TupleSeriesBench, DetectTuplesUnknownNumber)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TupleSeriesBench, DetectTuplesUnknownNumberReference)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TupleSeriesBench, RecognizeTuplesUnknownNumber)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TupleSeriesBench, RecognizeTuplesUnknownNumberReference)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
// Registered at 100 only, since the correlation does the same work at any saved energy level.
BENCHMARK_REGISTER_F(TupleSeriesBench, DetectTuplesCorrelationFloor)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TupleSeriesBench, RecognizeTuplesCorrelationFloor)->Arg(100)->Unit(benchmark::kMillisecond);
