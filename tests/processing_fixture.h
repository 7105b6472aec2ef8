#pragma once
// The comparison of a production processing with its straightforward reference on the
// same seeded series: the series, the chain list, the result and the placement found
// must agree.
#include <gtest/gtest.h>

#include <functional>

#include "detect/chains_header.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "series_maker.h"

// While it lives, the processings' unfilled working blocks come filled with a byte that
// no table starts with, so that a processing reading an entry it never wrote parts from
// its reference instead of agreeing by luck of the heap.
struct GarbageInWorkingBlocks {
    GarbageInWorkingBlocks() { fillUnfilledBlocks(0xA5); }
    ~GarbageInWorkingBlocks() { fillUnfilledBlocks(-1); }
    GarbageInWorkingBlocks(const GarbageInWorkingBlocks&) = delete;
    GarbageInWorkingBlocks& operator=(const GarbageInWorkingBlocks&) = delete;
};

// A processing under test: what runs on the series with its chain list.
using Processing = std::function<int(Host&, ChainsHeader*, SeriesHeader*)>;

// A run on a noiseless series of whole 20-sample pulses found exactly the true chain.
inline void expectWholeTruePlacement(const SeriesHeader& series) {
    ASSERT_EQ(series.wFoundPulses, series.wImpulseQuantity);
    for (int j = 0; j < series.wImpulseQuantity; ++j) {
        SCOPED_TRACE(testing::Message() << "pulse " << j);
        EXPECT_EQ(series.lpFoundPositions[j], series.lpPositions[j]);
        EXPECT_EQ(series.lpFoundEtalons[j], series.lpEtalonNumbers[j]);
        EXPECT_EQ(series.lpFoundBegins[j], 0);
        EXPECT_EQ(series.lpFoundEnds[j], 19);
    }
}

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
