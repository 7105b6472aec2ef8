/*
 * Checks the steps of a least-cost chain search in which every pulse is a layer of possible start
 * positions. Ranges are cut to the series, fillLayer adds to each position's piece cost the
 * cheapest predecessor wTmin to wTmax samples back, a scan finds the cheapest position, and
 * traceChainPositions walks from a given end back to the first layer. Most tests use small
 * hand-made costs; one compares fillLayer with a direct scan on random input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "detect/layered_chain.h"
#include "detect/piece_matching.h"

TEST(LayeredChain, RangesAreCutToPositionsThatHoldAWholeEtalon) {
    PulseRange r = clampPulseRange(-5, 400, 300, 20);
    EXPECT_EQ(r.lo, 0);
    EXPECT_EQ(r.hi, 280);
    // A window that is empty before cutting stays empty, which shows as lo above hi.
    r = clampPulseRange(50, 40, 300, 20);
    EXPECT_GT(r.lo, r.hi);
}

TEST(LayeredChain, PenaltyIsTheLeastAdmissiblePredecessorOrTheStartValue) {
    // Entries outside 2..5 stay at -1000, so a predecessor read from beyond the previous range
    // would show at once in the sums.
    std::vector<int32_t> previous(20, -1000), pieces(20, 5), cost(20, 77), scratch(fillLayerScratchWords(20));
    previous[2] = 7, previous[3] = 3, previous[4] = 9, previous[5] = 4;
    // Previous range 2..5, current 6..12, predecessors 2..4 samples back.
    fillLayer(previous.data(), {2, 5}, {6, 12}, 2, 4, kMissing6, pieces.data(), scratch.data(), cost.data());
    // For k = 6 the window is 2..4 with costs 7, 3, 9, so 3 is taken; for k = 8 it is 4..6, cut to
    // 4..5, which gives 4. From k = 10 it begins at 6, past the range, and the start value
    // remains.
    const int32_t expected[] = {3 + 5, 3 + 5, 4 + 5, 4 + 5, kMissing6 + 5, kMissing6 + 5, kMissing6 + 5};
    for (int k = 6; k <= 12; ++k) EXPECT_EQ(cost[k], expected[k - 6]) << "k " << k;
    EXPECT_EQ(cost[5], 77);  // outside the current range: untouched
    EXPECT_EQ(cost[13], 77);
    // A predecessor not below the start value leaves the start value.
    fillLayer(previous.data(), {2, 5}, {6, 6}, 2, 4, 3, pieces.data(), scratch.data(), cost.data());
    EXPECT_EQ(cost[6], 3 + 5);
    // wTmin above wTmax: no predecessor anywhere.
    fillLayer(previous.data(), {2, 5}, {6, 9}, 4, 2, kMissing9, pieces.data(), scratch.data(), cost.data());
    // For k = 7 the window would run from 5 to 3, so it holds nothing.
    EXPECT_EQ(cost[7], kMissing9 + 5);
}

// Every penalty against a plain scan of its window: ranges apart, overlapping, touching
// the series' ends or empty, windows of one position up to far wider than the series,
// costs that tie or sit at the extremes.
TEST(LayeredChain, PenaltiesAgreeWithAPlainScanOfEveryWindow) {
    constexpr int32_t kLength = 240;
    std::mt19937 draw(5);
    auto someRange = [&] {
        // Before the cap the end lies from 10 below lo to 109 above it, so about one range in
        // twelve is empty.
        const auto lo = static_cast<int32_t>(draw() % kLength);
        return PulseRange{lo, std::min<int32_t>(kLength - 1, lo + static_cast<int32_t>(draw() % 120) - 10)};
    };
    const int32_t penaltyStarts[] = {kMissing6, kMissing9, 0};
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<int32_t> previous(kLength), pieces(kLength), cost(kLength, 77),
            scratch(fillLayerScratchWords(kLength));
        for (int32_t& c : previous) {
            const uint32_t pick = draw() % 16;
            // The narrow band -2..2 makes ties common, and the two extremes exercise the
            // comparisons and the sum at the limits of 32 bits.
            c = pick == 0 ? INT32_MAX : pick == 1 ? INT32_MIN : static_cast<int32_t>(pick % 5) - 2;
        }
        for (int32_t& c : pieces) c = static_cast<int32_t>(draw() % 9) - 4;
        const PulseRange before = someRange(), now = someRange();
        const auto wTmin = static_cast<uint16_t>(draw() % 50);
        // One trial in seven allows any 16-bit wTmax, and another may put it below wTmin, which
        // empties the window.
        const auto wTmax = static_cast<uint16_t>(trial % 7 == 0   ? draw() % 65536
                                                 : trial % 7 == 1 ? draw() % 50
                                                                  : wTmin + draw() % 60);
        const int32_t start = penaltyStarts[trial % 3];
        fillLayer(previous.data(), before, now, wTmin, wTmax, start, pieces.data(), scratch.data(), cost.data());
        for (int32_t k = 0; k < kLength; ++k) {
            int32_t penalty = start;
            for (int32_t l = std::max(k - wTmax, before.lo); l <= std::min(k - wTmin, before.hi); ++l)
                penalty = std::min(penalty, previous[l]);
            // INT32_MIN plus a negative piece leaves 32 bits, so the expected sum has to wrap as
            // well.
            const int32_t expected = k >= now.lo && k <= now.hi ? wrapAdd(penalty, pieces[k]) : 77;
            ASSERT_EQ(cost[k], expected) << "trial " << trial << ", k " << k << ", tmin " << wTmin << ", tmax "
                                         << wTmax;
        }
    }
}

TEST(LayeredChain, ScansKeepTheFirstStrictlySmallerCost) {
    const int32_t cost[] = {9, 4, 6, 4, 4, 8};
    ScanResult r = findLeastCost(cost, {0, 5}, kMissing7);
    EXPECT_EQ(r.position, 1);
    EXPECT_EQ(r.cost, 4);
    // No cost is below the start value 4 and an equal one does not count, so there is no position
    // to return.
    r = findLeastCost(cost, {0, 5}, 4);
    EXPECT_EQ(r.position, -1);
    EXPECT_EQ(r.cost, 4);
    r = findPredecessor(cost, {2, 5}, 7, 2, 5, kMissing9);  // window 2..5
    EXPECT_EQ(r.position, 3);
    EXPECT_EQ(findLeastCost(cost, {4, 3}, kMissing9).position, -1);
}

TEST(LayeredChain, TracingStopsWhereALayerHasNoPositionToTake) {
    std::vector<int32_t> row0 = {5, 1, 5, 5, 5, 5, 5, 5}, row1 = {0, 0, 0, 0, 2, 1, 0, 0};
    const int32_t* rows[] = {row0.data(), row1.data()};
    PulseRange ranges[] = {{0, 3}, {4, 7}};
    int32_t positions[2] = {-7, -7};
    // From 5 the window is 1..3, where row0 holds 1, 5, 5, so the trace goes to 1.
    EXPECT_TRUE(traceChainPositions(rows, ranges, 2, 5, 2, 4, kMissing9, positions));
    EXPECT_EQ(positions[0], 1);
    EXPECT_EQ(positions[1], 5);
    // From 7 the window 3..5 meets range 0..3 at 3 only; from 4 the window -2..-1 none.
    EXPECT_TRUE(traceChainPositions(rows, ranges, 2, 7, 2, 4, kMissing9, positions));
    EXPECT_EQ(positions[0], 3);
    EXPECT_FALSE(traceChainPositions(rows, ranges, 2, 4, 5, 6, kMissing9, positions));
    // A scan that finds nothing gives -1 as its position, and tracing from it must report that
    // there is no chain.
    EXPECT_FALSE(traceChainPositions(rows, ranges, 2, -1, 2, 4, kMissing9, positions));
}
