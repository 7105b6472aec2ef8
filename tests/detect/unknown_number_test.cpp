// Detection and recognition with an unknown number of pulses: noiseless series restored
// exactly, runs that find no chain, and allocation failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_failure_loop.h"
#include "detect/unknown_number.h"
#include "model/series_header.h"
#include "processing_fixture.h"

namespace {

std::vector<uint16_t> allEtalons() {
    std::vector<uint16_t> all(20);
    for (uint16_t e = 0; e < 20; ++e) all[e] = static_cast<uint16_t>(e + 1);
    return all;
}

class UnknownNumberTest : public ::testing::Test {
protected:
    void TearDown() override {
        freeChainsHeader(maker.host, chains);
        freeSeriesHeader(maker.host, series);
        EXPECT_EQ(liveAllocationCount(), live);
    }

    // A noiseless series of whole pulses with a drawn number of pulses at the program's
    // geometry (L 1200, n 20, starts 40..181 apart).
    void makeSeries(uint32_t seed, std::vector<uint16_t> choice = {}) {
        SeriesRecipe recipe;
        recipe.seriesType = 4;
        recipe.noise = 0;
        recipe.choice = std::move(choice);
        series = maker.make(seed, recipe);
        chains = getChainsHeader(maker.host, 10, series->wMaxPulses, nullptr);
    }

    // A series of 20 samples of one value, searched with a one-sample etalon at starts
    // exactly 6 apart (3 or 4 pulses): the position sets overflow their capacity.
    void makeOverflowingSeries(int16_t value) {
        series = getExtSeriesHeader(maker.host, 20, 1, 6, 6, 20, nullptr);
        for (int i = 0; i < 20; ++i) series->lpNoisyData[i] = value;
        series->wImpulseSize = 1;
        chains = getChainsHeader(maker.host, 10, series->wMaxPulses, nullptr);
        spike = PulseHeader{1, 1, 1, spikeSample};
    }

    SeriesMaker maker{20};
    SeriesHeader* series = nullptr;
    ChainsHeader* chains = nullptr;
    int16_t spikeSample[1] = {10};
    PulseHeader spike{};
    long live = liveAllocationCount();
};

}  // namespace

TEST_F(UnknownNumberTest, DetectionRestoresANoiselessSeries) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        freeChainsHeader(maker.host, chains);
        freeSeriesHeader(maker.host, series);
        makeSeries(seed);
        const std::vector<uint16_t> all = allEtalons();
        EXPECT_EQ(detectUnknownNumber(maker.host, maker.etalons, 20, all.data(), 40, 181, 100, chains, series), 1);
        expectWholeTruePlacement(*series);
        EXPECT_EQ(chains->wPretenders, 1);
        EXPECT_EQ(chains->pulsesNumber[0], series->wImpulseQuantity);
        EXPECT_EQ(chains->wSeekingPulsesQuantity, series->wImpulseQuantity);
        EXPECT_EQ(chains->wQuanPulses, 0);
    }
}

TEST_F(UnknownNumberTest, RecognitionFindsTheOneEtalonOfANoiselessSeries) {
    makeSeries(4, {7});
    const uint16_t candidates[] = {3, 7, 9};
    EXPECT_EQ(recognizeUnknownNumber(maker.host, maker.etalons, 3, candidates, 40, 181, 100, chains, series), 7);
    expectWholeTruePlacement(*series);
    ASSERT_EQ(chains->wPretenders, 3);
    EXPECT_EQ(chains->pulsesList[0][0], 7);
    EXPECT_EQ(chains->wSeekingPulsesQuantity, series->wImpulseQuantity);
    EXPECT_EQ(chains->wQuanPulses, series->wImpulseQuantity);
    EXPECT_LT(chains->distance[0], chains->distance[1]);
}

TEST_F(UnknownNumberTest, NoEndBelowTheSentinelGivesNoChain) {
    // The ends 14..17 carry the missing piece cost 99999999: detection finds no chain.
    makeOverflowingSeries(10);
    const uint16_t one[] = {1};
    series->wFoundPulses = 5;
    EXPECT_EQ(detectUnknownNumber(maker.host, &spike, 1, one, 6, 6, 100, chains, series), 1);
    EXPECT_EQ(series->wFoundPulses, 0);
    EXPECT_EQ(chains->wPretenders, 0);
    EXPECT_EQ(chains->wSeekingPulsesQuantity, 0);
    // Recognition still offers the chain it reads from below 999999999, unrecognised.
    EXPECT_EQ(recognizeUnknownNumber(maker.host, &spike, 1, one, 6, 6, 100, chains, series), 65535);
    ASSERT_EQ(chains->wPretenders, 1);
    EXPECT_EQ(chains->distance[0], 99999999 - 200);
    EXPECT_EQ(chains->pulsesNumber[0], 3);
    EXPECT_EQ(series->wFoundPulses, 3);
    EXPECT_EQ(series->lpFoundPositions[2], 14);
}

TEST_F(UnknownNumberTest, RecognitionOffersNothingFromAnEndNoChainReached) {
    // Every piece costs its energy: the least end is 18, which no class assigned.
    makeOverflowingSeries(0);
    const uint16_t one[] = {1};
    series->wFoundPulses = 5;
    EXPECT_EQ(recognizeUnknownNumber(maker.host, &spike, 1, one, 6, 6, 100, chains, series), 65535);
    EXPECT_EQ(chains->wPretenders, 0);
    EXPECT_EQ(series->wFoundPulses, 0);
}

TEST_F(UnknownNumberTest, DetectionOutOfMemoryTellsWhichTableAndChangesNothing) {
    makeSeries(1);
    const std::vector<uint16_t> all = allEtalons();
    series->wFoundPulses = 77;
    forEachAllocationFailure(kFewAllocations, [&](long n) {
        maker.host.messages.clear();
        failNthAllocation(n);
        int result = detectUnknownNumber(maker.host, maker.etalons, 20, all.data(), 40, 181, 100, chains, series);
        if (injectedFailurePending()) return;  // the run went through
        EXPECT_EQ(result, 0);
        ASSERT_EQ(maker.host.messages.size(), 1u);
        EXPECT_EQ(maker.host.messages[0].text,
                  n == 1 ? "Нет памяти для EtalonsPartialEnergy!" : "Нет памяти для indexes!");
        EXPECT_FALSE(maker.host.messages[0].caption.has_value());
        EXPECT_EQ(series->wFoundPulses, 77);
    });
}

TEST_F(UnknownNumberTest, RecognitionOutOfMemory) {
    makeSeries(4, {7});
    const uint16_t candidates[] = {3, 7};
    forEachAllocationFailure(kFewAllocations, [&](long n) {
        maker.host.messages.clear();
        failNthAllocation(n);
        int result = recognizeUnknownNumber(maker.host, maker.etalons, 2, candidates, 40, 181, 100, chains, series);
        if (injectedFailurePending()) return;
        if (n == 1) {
            EXPECT_EQ(result, 0);
            ASSERT_EQ(maker.host.messages.size(), 1u);
            EXPECT_EQ(maker.host.messages[0].text, "Нет памяти для indexes!");
        } else {
            // Without its tables no etalon is searched, and nothing is said.
            EXPECT_EQ(result, 65535);
            EXPECT_TRUE(maker.host.messages.empty());
            EXPECT_EQ(chains->wPretenders, 0);
            EXPECT_EQ(series->wFoundPulses, 0);
        }
    });
}

TEST_F(UnknownNumberTest, OnePulseIsTheBestPieceWhereItBothBeginsAndEndsTheSeries) {
    // L 300, n 20, tmax 181, exactly one pulse: F = Z = [119, 161]. Of two exact copies of
    // etalon 5 the one at 100 lies outside, the one at 150 inside.
    series = getExtSeriesHeader(maker.host, 20, 20, 40, 181, 300, nullptr);
    series->wImpulseSize = 20;
    series->wMinPulses = series->wMaxPulses = 1;
    for (int start : {100, 150})
        for (int i = 0; i < 20; ++i) series->lpNoisyData[start + i] = maker.etalons[4].lpData[i];
    chains = getChainsHeader(maker.host, 10, 1, nullptr);
    const std::vector<uint16_t> all = allEtalons();
    EXPECT_EQ(detectUnknownNumber(maker.host, maker.etalons, 20, all.data(), 40, 181, 100, chains, series), 1);
    ASSERT_EQ(series->wFoundPulses, 1);
    EXPECT_EQ(series->lpFoundPositions[0], 150);
    EXPECT_EQ(series->lpFoundEtalons[0], 5);
    EXPECT_EQ(chains->wSeekingPulsesQuantity, 1);
}
