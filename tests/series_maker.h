#pragma once
// Seeded random series of every series type, made by the program's own generator from
// its own twenty etalons: the same seed and recipe always give the same series. Shared
// by the processing tests and the benchmarks.
#include <cstdint>
#include <random>
#include <vector>

#include "model/etalons.h"
#include "model/pulse_header.h"
#include "model/series_generation.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "model/subsets.h"
#include "model/task_codes.h"
#include "platform/headless/headless_host.h"

struct SeriesRecipe {
    uint16_t seriesType = 1;  // 4, 8 and 40 draw their number of pulses
    uint32_t length = 1200;
    uint16_t tmin = 40;
    uint16_t tmax = 181;
    uint16_t pulses = 18;
    int16_t noise = 20;
    int16_t makingEnergy = 100;    // saved energy of the pulses made
    std::vector<uint16_t> choice;  // etalon numbers the sequence draws from; empty: all
    std::vector<int32_t> subset;   // tuple types: the subset placed, complete from pulse 1
};

// The program's own twenty etalons of one length, and series made from them.
class SeriesMaker {
public:
    static constexpr uint16_t kEtalons = 20;

    explicit SeriesMaker(uint16_t length = 20) : impulseSize(length) {
        makeEtalonSet(host, 128, kEtalons, impulseSize, 60, etalons, seeds);
    }
    ~SeriesMaker() { freeEtalonSet(kEtalons, etalons); }
    SeriesMaker(const SeriesMaker&) = delete;
    SeriesMaker& operator=(const SeriesMaker&) = delete;

    // The same seed and recipe always give the same series; free it with freeSeriesHeader.
    SeriesHeader* make(uint32_t seed, const SeriesRecipe& recipe) {
        std::mt19937 draw(seed);
        seeds.wCountSeed = static_cast<RandomState>(draw());
        seeds.wPositionSeed = static_cast<RandomState>(draw());
        seeds.wBeginSeed = static_cast<RandomState>(draw());
        seeds.wEndSeed = static_cast<RandomState>(draw());
        std::vector<uint16_t> sequence(32768 / recipe.tmin + 1);
        for (uint16_t& entry : sequence)
            entry = recipe.choice.empty() ? static_cast<uint16_t>(draw() % kEtalons + 1)
                                          : recipe.choice[draw() % recipe.choice.size()];
        SeriesHeader* series = nullptr;
        if (!recipe.subset.empty()) {
            series = getExtSeriesHeader(host, kEtalons, impulseSize, recipe.tmin, recipe.tmax, recipe.length, nullptr);
            setSelectedSubset(host, recipe.subset.data(), static_cast<int32_t>(recipe.subset.size()), 4, 1, series);
        }
        series = (hasUnknownNumber(recipe.seriesType) ? getUnfixedSeries : getCutOffSeries)(
            host, kEtalons, etalons, impulseSize, recipe.tmin, recipe.tmax, recipe.length, recipe.pulses,
            sequence.data(), 128, recipe.makingEnergy, series, seeds, nullptr);
        RandomState noiseSeed = static_cast<RandomState>(draw());
        addNoiseToSeries(host, recipe.noise, series, noiseSeed);
        return series;
    }

    HeadlessHost host;
    SignalSeeds seeds;
    uint16_t impulseSize;
    PulseHeader etalons[kEtalons] = {};
};
