#include <gtest/gtest.h>

#include <vector>

#include "detect/chain_search.h"
#include "model/pulse_header.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"

namespace {

// One hand-made etalon over a hand-made series, searched over the sets of the geometry.
class ChainSearchTest : public ::testing::Test {
protected:
    void search(std::vector<int16_t> etalonSamples, std::vector<int16_t> seriesSamples, uint16_t tmin, uint16_t tmax,
                uint16_t minPulses, uint16_t maxPulses) {
        samples = std::move(etalonSamples);
        series = std::move(seriesSamples);
        etalon = PulseHeader{static_cast<uint16_t>(samples.size()), static_cast<uint16_t>(samples.size()), 1,
                             samples.data()};
        const auto n = static_cast<int32_t>(samples.size()), length = static_cast<int32_t>(series.size());
        ASSERT_EQ(makePositionSets(host, length, static_cast<uint16_t>(n), tmin, tmax, minPulses, maxPulses, sets), 1);
        candidateWords.assign(pieceCandidatesWords(1, n), 0);
        candidates = bindPieceCandidates(1, n, candidateWords.data());
        setPieceCandidate(&etalon, 1, 100, 0, candidates);
        tableWords.assign(positionTablesWords(length), 0);
        tables = bindPositionTables(length, tableWords.data());
        chainWords.assign(chainBufferWords(maxPulses), 0);
        chain = bindChainBuffer(maxPulses, chainWords.data());
        distance = searchBestChain(series.data(), length, candidates, tmin, tmax, sets, tables, chain);
    }
    void TearDown() override { freePositionSets(host, sets); }

    HeadlessHost host;
    std::vector<int16_t> samples, series;
    PulseHeader etalon{};
    PositionSets sets{};
    std::vector<int32_t> candidateWords, tableWords, chainWords;
    PieceCandidates candidates{};
    PositionTables tables{};
    ChainBuffer chain{};
    int32_t distance = 0;
};

TEST_F(ChainSearchTest, ChainThroughBothClassesBeginsAnewWithoutANegativePredecessor) {
    // L = 100, n = 10, starts 20..40 apart, 3..5 pulses: F \ S = [0, 19], F ∩ S = [20, 30],
    // S \ F = [31, 90]. The etalon is one spike, met by the series only at 5: the piece
    // costs -9 there and 9 everywhere else.
    std::vector<int16_t> spike(10, 0);
    spike[0] = 3;
    std::vector<int16_t> x(100, 0);
    x[5] = 3;
    search(spike, x, 20, 40, 3, 5);
    EXPECT_EQ(tables.accumulated[5], -9);
    EXPECT_EQ(tables.predecessors[5], -1);
    for (int p = 20; p <= 24; ++p) {  // 5 lies outside p - 40..p - 20
        EXPECT_EQ(tables.predecessors[p], -2) << p;
        EXPECT_EQ(tables.accumulated[p], 9) << p;
    }
    for (int p = 25; p <= 30; ++p) {
        EXPECT_EQ(tables.predecessors[p], 5) << p;
        EXPECT_EQ(tables.accumulated[p], 0) << p;
    }
    // A position that must go on takes the least predecessor, negative or not (the first
    // of the equal costs 0 at 25..26).
    EXPECT_EQ(tables.predecessors[46], 25);
    EXPECT_EQ(tables.accumulated[46], 9);
}

TEST_F(ChainSearchTest, NoiselessPulsesGiveTheirChain) {
    std::vector<int16_t> x(100, 0);
    for (int start : {4, 30, 62, 88})
        for (int i = 0; i < 10; ++i) x[start + i] = static_cast<int16_t>(i % 2 ? -5 : 7);
    std::vector<int16_t> e(10);
    for (int i = 0; i < 10; ++i) e[i] = static_cast<int16_t>(i % 2 ? -5 : 7);
    search(e, x, 20, 40, 3, 5);
    ASSERT_EQ(chain.count, 4);
    EXPECT_EQ(distance, 4 * -370);
    EXPECT_EQ(std::vector<int32_t>(chain.positions, chain.positions + 4), (std::vector<int32_t>{4, 30, 62, 88}));
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(chain.etalons[j], 1);
        EXPECT_EQ(chain.begins[j], 0);
        EXPECT_EQ(chain.ends[j], 9);
    }
}

TEST_F(ChainSearchTest, PositionsLeftOutOfFullSetsGiveNoChain) {
    // Starts exactly 6 apart, 3 or 4 pulses of one sample: F ∪ S keeps only 0..11, so the
    // ends 14..17 in S \ F add the missing piece cost 99999999 and 18, 19 are never reached.
    search({10}, std::vector<int16_t>(20, 10), 6, 6, 3, 4);
    EXPECT_EQ(tables.pieceCosts[12], 99999999);
    EXPECT_EQ(tables.accumulated[14], 99999999 - 200);
    EXPECT_EQ(tables.predecessors[18], 99999999);
    EXPECT_EQ(distance, 9999999);
    EXPECT_EQ(chain.count, 0);
    // Read from 14 on purpose, the chain is whole; from 18 there is none to read.
    EXPECT_TRUE(readChain(tables, 20, 14, chain));
    EXPECT_EQ(std::vector<int32_t>(chain.positions, chain.positions + chain.count), (std::vector<int32_t>{2, 8, 14}));
    EXPECT_FALSE(readChain(tables, 20, 18, chain));
    EXPECT_EQ(chain.count, 0);
}

TEST_F(ChainSearchTest, AChainLongerThanItsBufferIsRefused) {
    std::vector<int16_t> x(100, 0);
    for (int start : {4, 30, 62, 88})
        for (int i = 0; i < 10; ++i) x[start + i] = 3;
    search(std::vector<int16_t>(10, 3), x, 20, 40, 3, 5);
    ASSERT_EQ(chain.count, 4);
    ChainBuffer shorter = bindChainBuffer(3, chainWords.data());
    EXPECT_FALSE(readChain(tables, 100, 88, shorter));
    EXPECT_EQ(shorter.count, 0);
}

}  // namespace
