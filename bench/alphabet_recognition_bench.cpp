// Alphabet recognition with a known number of pulses (series type 1) and with an unknown
// one (type 4), production against the literal reference. The default series is drawn
// from the second of three alphabets of four etalons, all three stored in it.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_fixture.h"
#include "detect/alphabet_recognition.h"
#include "model/subsets.h"
#include "tests/reference/reference_alphabet_recognition.h"

namespace {
// SetUp passes these numbers on as raw pointers; static storage keeps them valid through all the
// runs.
const std::vector<int32_t> kAlphabets[] = {{1, 2, 5, 6}, {3, 4, 7, 8}, {9, 10, 11, 12}};

// The benchmark library default-constructs the fixture, so the series type comes in as a template
// argument. The constructor stores it in the base member before SetUp reads it.
template <uint16_t type>
class AlphabetSeriesBench : public DefaultSeriesBench {
public:
    AlphabetSeriesBench() { seriesType = type; }

    void SetUp(benchmark::State& state) override {
        // The base must run first: it sets savedEnergy and allocates the chains, sized by
        // wMaxPulses of the series it makes. That series is then freed and replaced, while the
        // chains stay.
        DefaultSeriesBench::SetUp(state);
        // The same series again, drawn from the second alphabet only.
        freeSeriesHeader(maker.host, series);
        SeriesRecipe recipe;
        recipe.seriesType = seriesType;
        recipe.makingEnergy = static_cast<int16_t>(savedEnergy);
        recipe.choice.assign(kAlphabets[1].begin(), kAlphabets[1].end());
        // Stored in the base's own member, so the base TearDown frees this series; the first one
        // had to be freed before its pointer was overwritten.
        series = maker.make(1, recipe);
        const int32_t sizes[] = {4, 4, 4};
        const int32_t* const lists[] = {kAlphabets[0].data(), kAlphabets[1].data(), kAlphabets[2].data()};
        addSelectedAlphabetsToSeriesHeader(maker.host, sizes, lists, 3, 3, 4, 2, series);
    }
};

using KnownNumberAlphabets = AlphabetSeriesBench<1>;
using UnknownNumberAlphabets = AlphabetSeriesBench<4>;

// The function is a template argument, so production and reference run through one loop with
// identical arguments, and their times differ only by the function called. Both must accept this
// same argument list.
template <auto recognize>
void runAlphabets(DefaultSeriesBench& f, benchmark::State& state) {
    // The series and chains from SetUp are reused by every iteration, so making them stays outside
    // the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(recognize(f.maker.host, f.maker.etalons, 40, 181, f.savedEnergy, f.chains, f.series));
    state.SetItemsProcessed(state.iterations());
}
}  // namespace

BENCHMARK_DEFINE_F(KnownNumberAlphabets, RecognizeAlphabetKnownNumber)(benchmark::State& state) {
    runAlphabets<recognizeAlphabetKnownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(KnownNumberAlphabets, RecognizeAlphabetKnownNumberReference)(benchmark::State& state) {
    runAlphabets<referenceRecognizeAlphabetKnownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(UnknownNumberAlphabets, RecognizeAlphabetUnknownNumber)(benchmark::State& state) {
    runAlphabets<recognizeAlphabetUnknownNumber>(*this, state);
}
BENCHMARK_DEFINE_F(UnknownNumberAlphabets, RecognizeAlphabetUnknownNumberReference)(benchmark::State& state) {
    runAlphabets<referenceRecognizeAlphabetUnknownNumber>(*this, state);
}

// Each Arg is a separate run with its own SetUp. With 75, range(0) sets savedEnergy to 75, which
// goes into both the recipe and the recognition call.
BENCHMARK_REGISTER_F(KnownNumberAlphabets, RecognizeAlphabetKnownNumber)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(KnownNumberAlphabets, RecognizeAlphabetKnownNumberReference)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(UnknownNumberAlphabets, RecognizeAlphabetUnknownNumber)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(UnknownNumberAlphabets, RecognizeAlphabetUnknownNumberReference)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond);
