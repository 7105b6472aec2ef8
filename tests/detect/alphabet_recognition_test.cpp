// Alphabet recognition with a known and an unknown number of pulses: the right alphabet
// and chain on noiseless series, ties, runs without a chain, and allocation failures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "allocation_failure_loop.h"
#include "detect/alphabet_recognition.h"
#include "detect/chain_buffer.h"
#include "model/subsets.h"
#include "processing_fixture.h"

namespace {

using Alphabets = std::vector<std::vector<int32_t>>;

// The suite runs once for each row of this type. Taking the pointer type from one recogniser holds
// the other to the same signature, so the fixture can call either with the same arguments.
struct Driver {
    const char* name;
    decltype(&recognizeAlphabetKnownNumber) recognize;
    uint16_t seriesType;
    std::set<std::string> failureTexts;  // what its searches say when out of memory
};

const Driver kDrivers[] = {
    {"known number", recognizeAlphabetKnownNumber, 1, {"Нет памяти для ppDw!", "Нет памяти для ppDw[m]!"}},
    {"unknown number",
     recognizeAlphabetUnknownNumber,
     4,
     {"Нет памяти для EtalonsPartialEnergy!", "Нет памяти для indexes!"}},
};

// Each test builds one series and one chain list, runs the driver of its parameter on them and
// must give back what it allocated. Members are initialised in the order written, so live is
// counted after the maker is built and anything the maker holds belongs to the baseline.
class AlphabetRecognitionTest : public ::testing::TestWithParam<Driver> {
protected:
    void TearDown() override {
        freeChainsHeader(maker.host, chains);
        freeSeriesHeader(maker.host, series);
        EXPECT_EQ(liveAllocationCount(), live);
    }

    // A noiseless series of the driver's type drawn from the etalons of `from`, carrying
    // the given alphabets.
    void makeSeries(const std::vector<uint16_t>& from, const Alphabets& alphabets) {
        SeriesRecipe recipe;
        recipe.seriesType = GetParam().seriesType;
        recipe.noise = 0;
        recipe.choice = from;
        series = maker.make(3, recipe);
        // The alphabets go in as two parallel arrays, sizes and pointers. The pointers borrow from
        // the caller's vectors, which outlive this call.
        std::vector<int32_t> sizes;
        std::vector<const int32_t*> lists;
        for (const auto& alphabet : alphabets) {
            sizes.push_back(static_cast<int32_t>(alphabet.size()));
            lists.push_back(alphabet.data());
        }
        // Skipping the call leaves a series with nothing selected, the case
        // NoSelectedAlphabetChangesNothing needs.
        if (!alphabets.empty()) {
            ASSERT_EQ(addSelectedAlphabetsToSeriesHeader(maker.host, sizes.data(), lists.data(),
                                                         static_cast<int32_t>(sizes.size()), 4, 4, 1, series),
                      1);
        }
        // The rows are as wide as the series' own pulse limit because insertChain drops a chain
        // longer than a row; the series must therefore be made first.
        chains = getChainsHeader(maker.host, 10, series->wMaxPulses, nullptr);
    }

    // Gives the number of the recognised alphabet, counted from 1, or 0 when there is none.
    int recognize(uint16_t tmax = 181) {
        return GetParam().recognize(maker.host, maker.etalons, 40, tmax, 100, chains, series);
    }

    SeriesMaker maker{20};
    SeriesHeader* series = nullptr;
    ChainsHeader* chains = nullptr;
    long live = liveAllocationCount();
};

}  // namespace

TEST_P(AlphabetRecognitionTest, NoiselessSeriesGivesItsAlphabetAndChain) {
    makeSeries({3, 5, 9}, {{1, 2}, {3, 5, 9}, {7, 8}});
    EXPECT_EQ(recognize(), 2);
    EXPECT_EQ(series->wFoundAlphabet, 2);
    expectWholeTruePlacement(*series);
    // One chain per selected alphabet competes, the wrong ones included; the best stands at entry
    // 0.
    ASSERT_EQ(chains->wPretenders, 3);
    EXPECT_EQ(chains->alphabetNumber[0], 2);
    EXPECT_EQ(chains->pulsesNumber[0], series->wImpulseQuantity);
    EXPECT_EQ(chains->wQuanPulses, series->wImpulseQuantity);
}

TEST_P(AlphabetRecognitionTest, OfTwoEqualAlphabetsTheFirstIsRecognised) {
    makeSeries({3, 5, 9}, {{7, 8}, {3, 5, 9}, {3, 5, 9}});
    EXPECT_EQ(recognize(), 2);
    ASSERT_EQ(chains->wPretenders, 3);
    EXPECT_EQ(chains->alphabetNumber[0], 2);
    EXPECT_EQ(chains->alphabetNumber[1], 3);
    EXPECT_EQ(chains->distance[0], chains->distance[1]);
    // Alphabets 2 and 3 tie, and a tie keeps the earlier chain first, so the list reads 2, 3, 1.
    EXPECT_EQ(chains->alphabetNumber[2], 1);
}

TEST_P(AlphabetRecognitionTest, NoSelectedAlphabetChangesNothing) {
    makeSeries({3}, {});
    // Non-zero marks, so that a run that merely resets the results would show. With alphabets
    // selected, as in the next test, a run without a chain does set both to 0.
    series->wFoundPulses = 9;
    series->wFoundAlphabet = 4;
    EXPECT_EQ(recognize(), 0);
    EXPECT_EQ(series->wFoundPulses, 9);
    EXPECT_EQ(series->wFoundAlphabet, 4);
}

TEST_P(AlphabetRecognitionTest, TmaxBelowTheEtalonLengthGivesNoChain) {
    // No pulse can end within the first tmax samples: every range is empty.
    makeSeries({3}, {{3}, {4}});
    series->wFoundPulses = 9;
    EXPECT_EQ(recognize(15), 0);
    EXPECT_EQ(series->wFoundAlphabet, 0);
    EXPECT_EQ(series->wFoundPulses, 0);
    EXPECT_EQ(chains->wPretenders, 0);
}

TEST_P(AlphabetRecognitionTest, OutOfMemoryStopsTheRunWithoutAChain) {
    makeSeries({3, 5}, {{1, 2}, {3, 5}});
    series->wFoundAlphabet = 4;
    forEachAllocationFailure(kFewAllocations, [&](long n) {
        maker.host.messages.clear();
        failNthAllocation(n);
        int result = recognize();
        // Still pending means the run made fewer than n allocations, so nothing failed and the
        // checks below do not apply.
        if (injectedFailurePending()) return;
        EXPECT_EQ(result, 0);
        // The 4 was set once before the loop, so a failing run must neither clear nor replace it.
        EXPECT_EQ(series->wFoundAlphabet, 4);
        if (n == 1) {  // the driver's own chains: no message
            EXPECT_TRUE(maker.host.messages.empty());
            return;
        }
        ASSERT_EQ(maker.host.messages.size(), 1u);
        EXPECT_EQ(GetParam().failureTexts.count(maker.host.messages[0].text), 1u) << maker.host.messages[0].text;
    });
}

// Test names must be unique within the suite: a further driver whose type is not 1 would also be
// called "Unknown" and needs a suffix of its own.
INSTANTIATE_TEST_SUITE_P(Drivers, AlphabetRecognitionTest, ::testing::ValuesIn(kDrivers),
                         [](const auto& instance) { return instance.param.seriesType == 1 ? "Known" : "Unknown"; });

TEST(DetectKnownNumberByIntervals, OnePulseStartsWhereTheSeriesBothBeginsAndEnds) {
    // L 300, n 20, tmax 181: the pulse starts in max(0, 300 - 181)..min(280, 161). Of the
    // two exact copies of etalon 5, the one at 100 lies outside, the one at 150 inside.
    SeriesMaker maker(20);
    SeriesHeader* series = getExtSeriesHeader(maker.host, 20, 20, 40, 181, 300, nullptr);
    series->wImpulseSize = 20;
    // The range works out as 119..161. Both copies match equally well, so cost alone cannot single
    // out 150. Etalon numbers count from 1, hence etalons[4] for number 5.
    for (int start : {100, 150})
        for (int i = 0; i < 20; ++i) series->lpNoisyData[start + i] = maker.etalons[4].lpData[i];
    int32_t words[chainBufferWords(1)] = {};
    ChainBuffer chain = bindChainBuffer(1, words);
    const uint16_t list[] = {5};
    int32_t energy = 0;
    // With a cost of e * e - 2 * x * e per sample, an exact copy (x equal to e) sums to minus the
    // etalon's energy.
    for (int i = 0; i < 20; ++i) energy += maker.etalons[4].lpData[i] * maker.etalons[4].lpData[i];
    EXPECT_EQ(detectKnownNumberByIntervals(maker.host, maker.etalons, 1, 1, list, 40, 181, 100, chain, series),
              -energy);
    ASSERT_EQ(chain.count, 1);
    EXPECT_EQ(chain.positions[0], 150);
    EXPECT_EQ(chain.etalons[0], 5);
    freeSeriesHeader(maker.host, series);
}
