#pragma once
// Shared by the signal model tests: the default etalon set made from fresh seeds, and the
// loop that makes allocation n fail for n = 1, 2, ... until no failure fires.
#include <gtest/gtest.h>

#include "model/etalons.h"
#include "model/signal_seeds.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"

// The set as start-up makes it: a = 128, twenty etalons of 20 samples, level 60.
// Its seeds go on to make the series, as the application state's do.
struct DefaultEtalons {
    SignalSeeds seeds;
    PulseHeader set[20] = {};
    DefaultEtalons() {
        HeadlessHost host;
        EXPECT_EQ(makeEtalonSet(host, 128, 20, 20, 60, set, seeds), 1);
    }
    ~DefaultEtalons() { freeEtalonSet(20, set); }
    DefaultEtalons(const DefaultEtalons&) = delete;
    DefaultEtalons& operator=(const DefaultEtalons&) = delete;
};

// attempt(n) runs the operation with allocation n failing and checks its outcome; it
// must release what it made. Afterwards no block may be left live.
template <class Attempt>
void forEachAllocationFailure(Attempt attempt) {
    for (long n = 1; n < 1000; ++n) {
        const long live = liveAllocationCount();
        failNthAllocation(n);
        attempt(n);
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        EXPECT_EQ(liveAllocationCount(), live) << "allocation " << n;
        if (!fired) return;
    }
    FAIL() << "the failure loop did not end";
}
