/*
 * Runs detectKnownNumber and recognizeKnownNumber on series generated from a seed and a recipe,
 * and compares the pulses they report with those the generator placed or with a separate search.
 * Each test calls make for a new series and chains header, then run, then reads the found arrays
 * of the series and the ranked chains. Both outputs belong to the fixture and are overwritten by
 * the next run, so a test that compares two runs copies the first. The fixture also checks that no
 * allocation outlives a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detect/chains_header.h"
#include "detect/known_number.h"
#include "detect/piece_matching.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "processing_fixture.h"

namespace {
using KnownNumberProcessing = decltype(&detectKnownNumber);

std::vector<uint16_t> allEtalons() {
    std::vector<uint16_t> list(20);
    for (uint16_t e = 0; e < 20; ++e) list[e] = static_cast<uint16_t>(e + 1);
    return list;
}

class KnownNumberTest : public testing::Test {
protected:
    void TearDown() override {
        freeChainsHeader(maker.host, chains);
        freeSeriesHeader(maker.host, series);
        EXPECT_EQ(liveAllocationCount(), live);
    }
    void make(uint32_t seed, const SeriesRecipe& recipe) {
        freeChainsHeader(maker.host, chains);
        freeSeriesHeader(maker.host, series);
        series = maker.make(seed, recipe);
        chains = getChainsHeader(maker.host, 10, series->wMaxPulses, nullptr);
    }
    int run(KnownNumberProcessing processing, const std::vector<uint16_t>& list, uint16_t p) {
        return processing(maker.host, maker.etalons, static_cast<uint16_t>(list.size()), list.data(), series->wTmin,
                          series->wTmax, p, chains, series);
    }
    void expectTruePlacement() {
        // A failed ASSERT leaves only this helper, before the loop can read found entries beyond
        // the reported count; the calling test goes on.
        ASSERT_EQ(series->wFoundPulses, series->wImpulseQuantity);
        for (int j = 0; j < series->wImpulseQuantity; ++j) {
            EXPECT_EQ(series->lpFoundPositions[j], series->lpPositions[j]) << "pulse " << j;
            EXPECT_EQ(series->lpFoundEtalons[j], series->lpEtalonNumbers[j]) << "pulse " << j;
            EXPECT_EQ(series->lpFoundBegins[j], series->lpBegins[j]) << "pulse " << j;
            EXPECT_EQ(series->lpFoundEnds[j], series->lpEnds[j]) << "pulse " << j;
        }
    }

    SeriesMaker maker;
    // Taken after maker is built, because members initialise in declaration order, so allocations
    // held by maker do not count as leaks.
    long live = liveAllocationCount();
    SeriesHeader* series = nullptr;
    ChainsHeader* chains = nullptr;
};
}  // namespace

TEST_F(KnownNumberTest, DetectionRestoresANoiselessSeriesOfWholePulses) {
    SeriesRecipe recipe;
    recipe.noise = 0;
    // A piece costs the sum of e * (e - 2x), so where x equals e it costs minus its own energy. A
    // pulse with samples 3 and 4 costs -25 whole but -9 or -16 in halves, so the whole wins even
    // at P 50, where some shorter pieces are admitted.
    for (uint16_t p : {50, 75, 100}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "P " << p << ", seed " << seed);
            make(seed, recipe);
            EXPECT_EQ(run(detectKnownNumber, allEtalons(), p), 1);
            expectTruePlacement();
            ASSERT_EQ(chains->wPretenders, 1);
            EXPECT_EQ(chains->wQuanPulses, 18);
            EXPECT_EQ(chains->pulsesNumber[0], 18);
            EXPECT_EQ(chains->positionsList[0][17], series->lpPositions[17]);
        }
    }
}

TEST_F(KnownNumberTest, RecognitionRestoresANoiselessSeriesOfOneEtalon) {
    SeriesRecipe recipe;
    recipe.noise = 0;
    recipe.choice = {13};
    make(4, recipe);
    // Recognition returns the number of the one etalon that fits the entire series best, whereas
    // detection returns 1 for a finished run.
    EXPECT_EQ(run(recognizeKnownNumber, allEtalons(), 100), 13);
    expectTruePlacement();
    EXPECT_EQ(chains->wPretenders, 10);  // one chain per candidate, the best ten kept
    EXPECT_EQ(chains->pulsesList[0][0], 13);
    for (int i = 1; i < chains->wPretenders; ++i) EXPECT_LE(chains->distance[i - 1], chains->distance[i]);
}

TEST_F(KnownNumberTest, WithSavedEnergy100EveryRestoredPulseIsWhole) {
    SeriesRecipe recipe;
    recipe.seriesType = 2;
    recipe.makingEnergy = 40;
    recipe.noise = 60;
    make(9, recipe);
    for (KnownNumberProcessing processing : {detectKnownNumber, recognizeKnownNumber}) {
        // At P 100 the threshold equals the energy of the whole etalon, which no shorter piece can
        // exceed, so 0..19 is the only piece left.
        run(processing, allEtalons(), 100);
        ASSERT_EQ(series->wFoundPulses, 18);
        for (int j = 0; j < 18; ++j) {
            EXPECT_EQ(series->lpFoundBegins[j], 0);
            EXPECT_EQ(series->lpFoundEnds[j], 19);
        }
    }
    // At lower levels cut-off pieces are found.
    run(detectKnownNumber, allEtalons(), 30);
    int cut = 0;
    for (int j = 0; j < 18; ++j) cut += series->lpFoundBegins[j] != 0 || series->lpFoundEnds[j] != 19;
    EXPECT_GT(cut, 0);
}

TEST_F(KnownNumberTest, OneCandidateGivesTheSameChainToBothProcessings) {
    SeriesRecipe recipe;
    recipe.choice = {7};
    recipe.noise = 40;
    make(11, recipe);
    // Detection chooses an etalon for each pulse and recognition one for the entire series; with a
    // single candidate both searches have the same choices.
    const std::vector<uint16_t> list = {7};
    run(detectKnownNumber, list, 75);
    // The second run overwrites the found arrays and the chains, so the first result is copied out
    // before it.
    std::vector<int16_t> detected(series->lpFoundPositions, series->lpFoundPositions + 18);
    std::vector<int16_t> begins(series->lpFoundBegins, series->lpFoundBegins + 18);
    const int32_t distance = chains->distance[0];
    EXPECT_EQ(run(recognizeKnownNumber, list, 75), 7);
    EXPECT_EQ(chains->distance[0], distance);
    for (int j = 0; j < 18; ++j) {
        EXPECT_EQ(series->lpFoundPositions[j], detected[j]);
        EXPECT_EQ(series->lpFoundBegins[j], begins[j]);
        EXPECT_EQ(series->lpFoundEtalons[j], 7);
    }
}

TEST_F(KnownNumberTest, EqualEtalonsKeepTheEarlierOfTheList) {
    SeriesRecipe recipe;
    recipe.choice = {3};
    make(2, recipe);
    // Etalon 5 takes the samples of etalon 3.
    for (int i = 0; i < 20; ++i) maker.etalons[4].lpData[i] = maker.etalons[2].lpData[i];
    // The series was made before the copy, and both etalons now fit it equally well. Etalon 5 wins
    // because it stands first in the list, although its number is higher.
    EXPECT_EQ(run(recognizeKnownNumber, {5, 3}, 100), 5);
    ASSERT_EQ(chains->wPretenders, 2);
    EXPECT_EQ(chains->distance[0], chains->distance[1]);
    EXPECT_EQ(chains->pulsesList[0][0], 5);
    EXPECT_EQ(chains->pulsesList[1][0], 3);
    run(detectKnownNumber, {5, 3}, 100);
    for (int j = 0; j < 18; ++j) EXPECT_EQ(series->lpFoundEtalons[j], 5);
}

TEST_F(KnownNumberTest, OnePulseIsTheBestPieceWithinItsWindow) {
    SeriesRecipe recipe;
    recipe.length = 150;
    recipe.tmin = 40;
    recipe.tmax = 181;
    recipe.pulses = 1;
    recipe.noise = 50;
    make(3, recipe);
    ASSERT_EQ(series->lpMinPositions[0], 0);
    ASSERT_EQ(series->lpMaxPositions[0], 130);
    const std::vector<uint16_t> list = {2, 9, 14};
    run(detectKnownNumber, list, 75);
    std::vector<int32_t> words(pieceCandidatesWords(3, 20));
    PieceCandidates candidates = bindPieceCandidates(3, 20, words.data());
    for (int c = 0; c < 3; ++c) setPieceCandidate(maker.etalons, list[c], 75, c, candidates);
    PieceMatch best{kMissing7, 0, 0, 0};
    int32_t at = -1;
    for (int32_t k = 0; k <= 130; ++k) {
        PieceMatch m = bestPiece(series->lpNoisyData, k, candidates);
        // Strictly smaller, so the first of equally cheap positions is kept.
        if (m.cost < best.cost) best = m, at = k;
    }
    ASSERT_EQ(series->wFoundPulses, 1);
    EXPECT_EQ(series->lpFoundPositions[0], at);
    EXPECT_EQ(series->lpFoundEtalons[0], best.etalon);
    EXPECT_EQ(series->lpFoundBegins[0], best.begin);
    EXPECT_EQ(series->lpFoundEnds[0], best.end);
    // With one pulse no earlier layer adds anything, so the chain's distance is the piece cost
    // itself.
    EXPECT_EQ(chains->distance[0], best.cost);
}

TEST_F(KnownNumberTest, ARunWithNoChainWritesNoPulsesAndOffersNoChain) {
    make(5, SeriesRecipe{});
    series->lpMinPositions[6] = 500;  // empty window for pulse 6
    series->lpMaxPositions[6] = 400;
    // With a chain already in the header, the zero expected below proves that a run clears old
    // results, not merely that it adds none.
    insertChain(1, kNoAlphabet, ChainView{0, nullptr, nullptr, nullptr, nullptr}, chains);
    EXPECT_EQ(run(detectKnownNumber, allEtalons(), 100), 1);
    EXPECT_EQ(series->wFoundPulses, 0);
    EXPECT_EQ(chains->wPretenders, 0);
    // Without a chain detection still returns 1, but recognition has no etalon number to give and
    // returns -1, the same value as after a failed allocation.
    EXPECT_EQ(run(recognizeKnownNumber, allEtalons(), 100), -1);
    EXPECT_EQ(series->wFoundPulses, 0);
    EXPECT_EQ(chains->wPretenders, 0);
    // Windows reaching outside the series are cut to it, never read beyond.
    series->lpMinPositions[6] = -300;
    series->lpMaxPositions[6] = 32000;
    run(detectKnownNumber, allEtalons(), 100);
    EXPECT_EQ(series->wFoundPulses, 18);
}

TEST_F(KnownNumberTest, AllocationFailuresAreReportedAndLeaveEverythingAsItWas) {
    make(6, SeriesRecipe{});
    struct Case {
        KnownNumberProcessing processing;
        const char* dataBlock;
        int failure;
    };
    for (const Case& c : {Case{detectKnownNumber, "Нет памяти для ppDw[m]!", 0},
                          Case{recognizeKnownNumber, "Нет памяти для indexes!", -1}}) {
        // The inserted chain and the count of 3 are markers: a change in either means a failed run
        // wrote to its outputs before it had its memory.
        insertChain(5, kNoAlphabet, ChainView{0, nullptr, nullptr, nullptr, nullptr}, chains);
        series->wFoundPulses = 3;
        const long before = liveAllocationCount();
        for (long n = 1; n <= 2; ++n) {
            maker.host.messages.clear();
            failNthAllocation(n);
            EXPECT_EQ(run(c.processing, {1, 2}, 100), c.failure);
            ASSERT_EQ(maker.host.messages.size(), 1u);
            EXPECT_EQ(maker.host.messages[0].text, n == 1 ? std::string("Нет памяти для ppDw!") : c.dataBlock);
            EXPECT_FALSE(maker.host.messages[0].caption.has_value());
            // For n = 2 the first block was already obtained, so an unchanged count shows that it
            // was released on the way out.
            EXPECT_EQ(liveAllocationCount(), before);
            EXPECT_EQ(series->wFoundPulses, 3);
            EXPECT_EQ(chains->wPretenders, 1);
        }
        failNthAllocation(3);  // two allocations: the third never comes
        EXPECT_NE(run(c.processing, {1, 2}, 100), c.failure);
        EXPECT_TRUE(injectedFailurePending());
        // The unused injection must be disarmed, or it would fail some later allocation.
        failNthAllocation(0);
        EXPECT_EQ(liveAllocationCount(), before);
        // The successful run left its chains in the header; they are cleared so that the next case
        // again counts exactly one after its own insertChain.
        resetChainsHeader(0, 0, chains);
    }
}
