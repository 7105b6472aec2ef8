/*
 * Exercises commitSeriesGeometry, which turns a series length and the bounds of the interval
 * between pulses into a pulse range, an etalon sequence and a chain list. The tests cover a commit
 * that grows the storage, refusals that leave the state alone, and a failure at each allocation in
 * turn.
 */
#include <gtest/gtest.h>

#include "detect/chains_header.h"
#include "platform/allocation.h"
#include "shell/series_geometry.h"
#include "shell_fixture.h"

TEST(SeriesGeometry, CommitsBoundsPulsesSequenceAndChainList) {
    StartedShell shell;
    AppState& s = shell.state;
    ASSERT_TRUE(commitSeriesGeometry(shell.host, 2000, 25, 100, s));
    EXPECT_EQ(s.dwSeriesLengthRequested, 2000);
    EXPECT_EQ(s.dwSeriesLength, 1200) << "the series on screen keeps its length";
    EXPECT_EQ(s.wTmin, 25);
    EXPECT_EQ(s.wTmax, 100);
    EXPECT_EQ(s.wMinPulses, 20);  // (2000 + 19) / 100
    EXPECT_EQ(s.wMaxPulses, 80);  // (2000 - 20 + 25) / 25
    EXPECT_EQ(s.wPulsesNumber, 50);
    EXPECT_EQ(s.wEtalonSequenceSize, 80);
    // The sequence grew from 30 to 80 places, and the last new one holds etalon 1.
    EXPECT_EQ(s.lpEtalonSequence[79], 1);
    EXPECT_EQ(s.lpChainsHeader->wMaxPulses, 80);
    EXPECT_EQ(s.wSeriesType, 1);
}

TEST(SeriesGeometry, AGeometryWithoutASeriesIsRefusedWithTheStateUnchanged) {
    struct Case {
        int32_t length;
        uint16_t tmin, tmax;
    };
    // For length 25 with intervals 20..20 the least count is (25 + 19) / 20 = 2 and the largest
    // (25 - 20 + 20) / 20 = 1, so no count fits.
    for (const Case c : {Case{1200, 50, 40}, Case{1200, 10, 15}, Case{25, 20, 20}, Case{0, 40, 181},
                         Case{40000, 40, 181}}) {
        StartedShell shell;
        AppState& s = shell.state;
        EXPECT_FALSE(commitSeriesGeometry(shell.host, c.length, c.tmin, c.tmax, s)) << c.length;
        EXPECT_EQ(shell.host.messages.size(), 1u) << c.length;
        EXPECT_EQ(s.dwSeriesLengthRequested, 1200);
        EXPECT_EQ(s.wTmin, 40);
        EXPECT_EQ(s.wTmax, 181);
        EXPECT_EQ(s.wMaxPulses, 30);
        EXPECT_EQ(s.wEtalonSequenceSize, 30);
    }
}

TEST(SeriesGeometry, AllocationFailuresAreReportedWithoutLeak) {
    for (long n = 1;; ++n) {
        StartedShell shell;
        const long before = liveAllocationCount();
        failNthAllocation(n);
        const bool committed = commitSeriesGeometry(shell.host, 2000, 25, 100, shell.state);
        // Read before the injection is disarmed; a failure still pending means that n is past the
        // last allocation, which ends the loop.
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        if (!fired) break;
        EXPECT_FALSE(shell.host.messages.empty()) << n;
        // A commit may still go through after a failed allocation, so state and live blocks are
        // compared only when it was refused.
        if (!committed) {
            EXPECT_EQ(shell.state.wTmin, 40) << "a sequence that cannot grow changes nothing";
            EXPECT_EQ(liveAllocationCount(), before) << n;
        }
    }
}
