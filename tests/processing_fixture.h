#pragma once
// Seeded random series of every series type made by the program's own generator, and
// the comparison of a production processing with its straightforward reference on the
// same series: the series, the chain list, the result and the placement found must agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "detect/chains_header.h"
#include "model/etalons.h"
#include "model/pulse_header.h"
#include "model/series_generation.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "model/subsets.h"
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

    explicit SeriesMaker(uint16_t impulseSize = 20) : impulseSize(impulseSize) {
        signalSeeds = {};
        makeEtalonSet(host, 128, kEtalons, impulseSize, 60, etalons);
    }
    ~SeriesMaker() { freeEtalonSet(kEtalons, etalons); }
    SeriesMaker(const SeriesMaker&) = delete;
    SeriesMaker& operator=(const SeriesMaker&) = delete;

    // The same seed and recipe always give the same series; free it with freeSeriesHeader.
    SeriesHeader* make(uint32_t seed, const SeriesRecipe& recipe) {
        std::mt19937 draw(seed);
        signalSeeds.wCountSeed = static_cast<RandomState>(draw());
        signalSeeds.wPositionSeed = static_cast<RandomState>(draw());
        signalSeeds.wBeginSeed = static_cast<RandomState>(draw());
        signalSeeds.wEndSeed = static_cast<RandomState>(draw());
        std::vector<uint16_t> sequence(32768 / recipe.tmin + 1);
        for (uint16_t& entry : sequence)
            entry = recipe.choice.empty()
                        ? static_cast<uint16_t>(draw() % kEtalons + 1)
                        : recipe.choice[draw() % recipe.choice.size()];
        SeriesHeader* series = nullptr;
        if (!recipe.subset.empty()) {
            series = getExtSeriesHeader(host, kEtalons, impulseSize, recipe.tmin, recipe.tmax,
                                        recipe.length, nullptr);
            setSelectedSubset(host, recipe.subset.data(), static_cast<int32_t>(recipe.subset.size()),
                              4, 1, series);
        }
        const bool unfixed =
            recipe.seriesType == 4 || recipe.seriesType == 8 || recipe.seriesType == 40;
        series = (unfixed ? getUnfixedSeries : getCutOffSeries)(
            host, kEtalons, etalons, impulseSize, recipe.tmin, recipe.tmax, recipe.length,
            recipe.pulses, sequence.data(), 128, recipe.makingEnergy, series);
        RandomState noiseSeed = static_cast<RandomState>(draw());
        addNoiseToSeries(host, recipe.noise, series, noiseSeed);
        return series;
    }

    HeadlessHost host;
    uint16_t impulseSize;
    PulseHeader etalons[kEtalons] = {};
};

// A processing under test: what runs on the series with its chain list.
using Processing = std::function<int(Host&, ChainsHeader*, SeriesHeader*)>;

inline void expectSameChains(const ChainsHeader& a, const ChainsHeader& b) {
    ASSERT_EQ(a.wMaxSize, b.wMaxSize);
    ASSERT_EQ(a.wMaxPulses, b.wMaxPulses);
    EXPECT_EQ(a.wPretenders, b.wPretenders);
    EXPECT_EQ(a.wQuanPulses, b.wQuanPulses);
    EXPECT_EQ(a.wSeekingPulsesQuantity, b.wSeekingPulsesQuantity);
    for (int i = 0; i < a.wMaxSize; ++i) {
        SCOPED_TRACE(testing::Message() << "chain " << i);
        EXPECT_EQ(a.distance[i], b.distance[i]);
        EXPECT_EQ(a.pulsesNumber[i], b.pulsesNumber[i]);
        EXPECT_EQ(a.alphabetNumber[i], b.alphabetNumber[i]);
        for (int j = 0; j < a.wMaxPulses; ++j) {
            EXPECT_EQ(a.pulsesList[i][j], b.pulsesList[i][j]) << "pulse " << j;
            EXPECT_EQ(a.positionsList[i][j], b.positionsList[i][j]) << "pulse " << j;
            EXPECT_EQ(a.beginsList[i][j], b.beginsList[i][j]) << "pulse " << j;
            EXPECT_EQ(a.endsList[i][j], b.endsList[i][j]) << "pulse " << j;
        }
    }
}

// Everything a processing may write, and the samples it must leave alone.
inline void expectSameSeries(const SeriesHeader& a, const SeriesHeader& b) {
    ASSERT_EQ(a.dwSeriesSize, b.dwSeriesSize);
    ASSERT_EQ(a.wReservedQuantity, b.wReservedQuantity);
    for (uint32_t i = 0; i < a.dwSeriesSize; ++i) {
        ASSERT_EQ(a.lpNoisyData[i], b.lpNoisyData[i]) << "sample " << i;
        ASSERT_EQ(a.lpPureData[i], b.lpPureData[i]) << "sample " << i;
    }
    EXPECT_EQ(a.wFoundPulses, b.wFoundPulses);
    EXPECT_EQ(a.wFoundAlphabet, b.wFoundAlphabet);
    EXPECT_EQ(a.wFoundTuple, b.wFoundTuple);
    EXPECT_EQ(a.wTupleGroups, b.wTupleGroups);
    for (int p = 0; p < a.wReservedQuantity; ++p) {
        EXPECT_EQ(a.lpFoundEtalons[p], b.lpFoundEtalons[p]) << "pulse " << p;
        EXPECT_EQ(a.lpFoundPositions[p], b.lpFoundPositions[p]) << "pulse " << p;
        EXPECT_EQ(a.lpFoundBegins[p], b.lpFoundBegins[p]) << "pulse " << p;
        EXPECT_EQ(a.lpFoundEnds[p], b.lpFoundEnds[p]) << "pulse " << p;
        EXPECT_EQ(a.lpTupleGroupFirst[p], b.lpTupleGroupFirst[p]) << "pulse " << p;
        EXPECT_EQ(a.lpTupleGroupLast[p], b.lpTupleGroupLast[p]) << "pulse " << p;
    }
}

// Makes the seeded series twice, lets tweak change both alike (for example narrow the
// recorded windows), runs production on one and reference on the other, each with its
// own chain list of 10 chains of wMaxPulses, and expects the same outcome. Returns the
// production's result.
inline int expectSameProcessing(SeriesMaker& maker, uint32_t seed, const SeriesRecipe& recipe,
                                const Processing& production, const Processing& reference,
                                const std::function<void(SeriesHeader&)>& tweak = {}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", series type " << recipe.seriesType);
    SeriesHeader* series[2] = {maker.make(seed, recipe), maker.make(seed, recipe)};
    ChainsHeader* chains[2] = {nullptr, nullptr};
    int result[2] = {0, 0};
    for (int r = 0; r < 2; ++r) {
        if (tweak) tweak(*series[r]);
        chains[r] = getChainsHeader(maker.host, 10, series[r]->wMaxPulses, nullptr);
        result[r] = (r == 0 ? production : reference)(maker.host, chains[r], series[r]);
    }
    EXPECT_EQ(result[0], result[1]);
    expectSameSeries(*series[0], *series[1]);
    expectSameChains(*chains[0], *chains[1]);
    for (int r = 0; r < 2; ++r) {
        freeChainsHeader(maker.host, chains[r]);
        freeSeriesHeader(maker.host, series[r]);
    }
    return result[0];
}
