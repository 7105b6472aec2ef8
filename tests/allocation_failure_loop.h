#pragma once
// The allocation-failure loop: for n = 1, 2, ... the code under test runs with its n-th
// allocation failing. attempt(n) makes its subject afresh, calls failNthAllocation(n)
// where the code under test starts, runs it, switches injection off (failNthAllocation(0))
// before anything else allocates, checks what the failure left (outcome, message, the
// state as it was) and releases its subject. The loop checks that each attempt leaves
// nothing allocated. It ends at the first n at which no allocation failed; a failure
// still firing past the most allocations the caller allows fails the test, so that code
// that allocates more than it should, or without end, cannot pass. An attempt that fails
// another kind of allocation (operator new) returns whether its failure fired.
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "platform/allocation.h"

// The bound for code whose allocations a test does not count one by one (a processing,
// a set of records): each makes a few dozen at most.
constexpr long kFewAllocations = 50;

constexpr long kEveryAllocationUpTo = 150;
constexpr long kSampledAllocations = 100;

namespace allocation_failure_loop {
// n = 1, 2, ... up to kEveryAllocationUpTo, then in steps of `stride`, and last most + 1,
// which must not fail.
template <class Attempt>
void run(long most, long stride, Attempt& attempt) {
    for (long n = 1;; n = n < kEveryAllocationUpTo ? n + 1 : std::min(n + stride, most + 1)) {
        const long live = liveAllocationCount();
        const long failed = failedAllocationCount();
        bool fired = false;
        if constexpr (std::is_void_v<std::invoke_result_t<Attempt&, long>>) {
            attempt(n);
            fired = failedAllocationCount() != failed;
        } else {
            fired = attempt(n);
        }
        failNthAllocation(0);
        EXPECT_EQ(liveAllocationCount(), live) << "allocation " << n << " failing left blocks allocated";
        if (!fired) return;
        if (n > most) {
            ADD_FAILURE() << "allocation " << n << " failed: the code under test makes more than " << most
                          << " allocations";
            return;
        }
    }
}
}  // namespace allocation_failure_loop

// Every allocation of code that makes at most `most` of them.
template <class Attempt>
void forEachAllocationFailure(long most, Attempt attempt) {
    allocation_failure_loop::run(most, 1, attempt);
}

// A whole command that makes `total` allocations when nothing fails (the difference of
// madeAllocationCount around one run). Long commands are sampled: every allocation up
// to kEveryAllocationUpTo, then evenly spread ones, so that the loop stays short (the
// set-up of each attempt costs more than the command's own allocations).
template <class Attempt>
void forEachCommandAllocationFailure(long total, Attempt attempt) {
    const long stride = total <= kEveryAllocationUpTo ? 1 : (total - kEveryAllocationUpTo) / kSampledAllocations + 1;
    allocation_failure_loop::run(total, stride, attempt);
}
