#pragma once
// The allocation-failure loop for whole commands: for n = 1, 2, ... a fresh subject, the
// command run with its n-th allocation failing, the outcome checked, the subject released
// and nothing left allocated; it ends with the first n the command never reached. Long
// commands are sampled: every allocation up to kEveryAllocationUpTo, then evenly spread
// ones, so that the loop stays bounded (the set-up of each attempt costs more than the
// command's own allocations).
#include <gtest/gtest.h>

#include "platform/allocation.h"

constexpr long kEveryAllocationUpTo = 150;
constexpr long kSampledAllocations = 100;

// attempt(n) prepares its subject, calls failNthAllocation(n) where the command starts,
// runs it, and returns whether the failure fired (before switching injection off); it
// releases its subject before returning. `total` is the number of allocations the
// command makes when nothing fails (count it with countAllocations).
template <class Attempt>
void forEachCommandAllocationFailure(long total, Attempt attempt) {
    const long stride = total <= kEveryAllocationUpTo ? 1 : (total - kEveryAllocationUpTo) / kSampledAllocations + 1;
    for (long n = 1; n <= total + 1; n += n < kEveryAllocationUpTo ? 1 : stride) {
        const long live = liveAllocationCount();
        const bool fired = attempt(n);
        failNthAllocation(0);
        EXPECT_EQ(liveAllocationCount(), live) << "allocation " << n;
        if (!fired) return;
    }
}
