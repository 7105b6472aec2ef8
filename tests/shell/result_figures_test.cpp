/*
 * Checks two figures worked out from a series and its chains against sums done by hand. A started
 * shell supplies the noiseless first series; TrueChain copies its pulses, a test may alter the
 * copy, and offer puts it into a reset chains header for restoreError to measure.
 * trueChainDistance needs no chain and reads the pulses in the series itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "detect/chains_header.h"
#include "model/series_header.h"
#include "shell_fixture.h"
#include "stats/result_figures.h"

namespace {

// The first series holds 18 whole pulses of etalon 1 (twenty samples of 60), no noise.
struct TrueChain {
    std::vector<int32_t> etalons, positions, begins, ends;

    explicit TrueChain(const SeriesHeader& series) {
        for (int p = 0; p < series.wImpulseQuantity; ++p) {
            etalons.push_back(series.lpEtalonNumbers[p]);
            positions.push_back(series.lpPositions[p]);
            begins.push_back(series.lpBegins[p]);
            ends.push_back(series.lpEnds[p]);
        }
    }
    // A count below the number of pulses offers only the first ones, so 17 of 18 leaves the last
    // pulse out.
    void offer(int32_t count, ChainsHeader* chains) const {
        resetChainsHeader(static_cast<uint16_t>(count), 30, chains);
        insertChain(0, kNoAlphabet, ChainView{count, etalons.data(), positions.data(), begins.data(), ends.data()},
                    chains);
    }
};

constexpr int32_t kPulseEnergy = 20 * 60 * 60;

}  // namespace

TEST(ResultFigures, RestoreErrorCountsWhatTheBestChainDoesNotRebuild) {
    struct Case {
        const char* what;
        int pulses;
        int firstEtalon;
        int firstBegin;
        int32_t expected;
    };
    for (const Case c : {Case{"the true chain", 18, 1, 0, 0}, Case{"one pulse missing", 17, 1, 0, kPulseEnergy},
                         Case{"first five samples cut", 18, 1, 5, 5 * 60 * 60},
                         Case{"an etalon number outside the set", 18, 25, 0, kPulseEnergy},
                         Case{"the negated etalon", 18, 2, 0, 20 * 120 * 120}}) {
        StartedShell shell;
        TrueChain chain(*shell.state.lpSeriesHeader);
        chain.etalons[0] = c.firstEtalon;
        chain.begins[0] = c.firstBegin;
        chain.offer(c.pulses, shell.state.lpChainsHeader);
        // A wrong etalon can cost more than a missing one: the negated one differs by 60 + 60 =
        // 120 in each sample, so 20 * 14400 = 288000 against 72000.
        EXPECT_EQ(restoreError(shell.state.lpChainsHeader, shell.state.lpSeriesHeader), c.expected) << c.what;
    }
}

TEST(ResultFigures, RestoreErrorWithoutAChainIsTheEnergyOfTheSeries) {
    StartedShell shell;
    ChainsHeader* chains = shell.state.lpChainsHeader;
    resetChainsHeader(18, 30, chains);  // sought pulses, but nothing offered
    EXPECT_EQ(restoreError(chains, shell.state.lpSeriesHeader), 18 * kPulseEnergy);
    EXPECT_EQ(restoreError(nullptr, shell.state.lpSeriesHeader), 18 * kPulseEnergy);
    EXPECT_EQ(restoreError(chains, nullptr), 0);
}

TEST(ResultFigures, TrueChainDistanceMeasuresTheKeptSamplesAgainstTheNoisySeries) {
    StartedShell shell;
    SeriesHeader* series = shell.state.lpSeriesHeader;
    // (60 - 2 * 60) * 60 per sample of every pulse.
    EXPECT_EQ(trueChainDistance(series), 18 * 20 * -3600);
    series->lpNoisyData[series->lpPositions[3]] += 10;
    series->lpBegins[5] = 15;  // pulse 5 keeps its last five samples only
    // A kept sample y of etalon value e adds (e - 2 * y) * e. Raising y by 10 takes off 2 * 10 *
    // 60 = 1200, and 15 dropped samples give back 54000, so the sum goes from -1296000 to
    // -1243200.
    EXPECT_EQ(trueChainDistance(series), 18 * 20 * -3600 - 2 * 10 * 60 + 15 * 3600);
    EXPECT_EQ(trueChainDistance(nullptr), 0);
}
