#pragma once
// The series every processing benchmark works on: the program's defaults (L = 1200,
// n = 20, wTmin 40, wTmax 181, 18 pulses of any of the 20 etalons, noise 20), made in
// SetUp for the fixture's series type and the benchmark's saved energy level. Every
// benchmark counts one processed series per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "detect/chains_header.h"
#include "model/pulse_header.h"
#include "model/series_header.h"
#include "series_maker.h"

// L x K x n multiply-adds and nothing else, for the K etalons numbered in numbers: no
// processing can match those etalons against the series for less.
template <class Numbers>
void correlateEtalons(const SeriesHeader& series, const PulseHeader* etalons, const Numbers& numbers) {
    const int32_t length = static_cast<int32_t>(series.dwSeriesSize), n = series.wImpulseSize;
    const int16_t* x = series.lpNoisyData;
    for (auto e : numbers) {
        const int16_t* etalon = etalons[e - 1].lpData;
        for (int32_t k = 0; k + n <= length; ++k) {
            int32_t sum = 0;
            for (int32_t i = 0; i < n; ++i) sum += etalon[i] * x[k + i];
            benchmark::DoNotOptimize(sum);
        }
    }
}

class DefaultSeriesBench : public benchmark::Fixture {
public:
    static constexpr uint16_t kCandidates = 20;

    // state.range(0): saved energy level P, for making (cut-off types) and processing.
    void SetUp(benchmark::State& state) override {
        savedEnergy = static_cast<uint16_t>(state.range(0));
        SeriesRecipe recipe;
        recipe.seriesType = seriesType;
        recipe.makingEnergy = static_cast<int16_t>(savedEnergy);
        recipe.subset = subset;
        series = maker.make(1, recipe);
        chains = getChainsHeader(maker.host, 10, series->wMaxPulses, nullptr);
        for (uint16_t e = 1; e <= kCandidates; ++e) candidates.push_back(e);
    }
    void TearDown(benchmark::State&) override {
        freeChainsHeader(maker.host, chains);
        freeSeriesHeader(maker.host, series);
        candidates.clear();
    }

    // Set by a derived fixture before SetUp for other series types.
    uint16_t seriesType = 1;
    std::vector<int32_t> subset;

    SeriesMaker maker;
    uint16_t savedEnergy = 100;
    SeriesHeader* series = nullptr;
    ChainsHeader* chains = nullptr;
    std::vector<uint16_t> candidates;
};
