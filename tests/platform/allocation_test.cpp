/*
 * Checks the counting allocator, its injected failures and the loop that makes one allocation
 * after another fail. The counters, the armed failure and the filling outlive a single call, so
 * the tests compare against a count taken at their start, and release or reset what they have
 * changed.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "allocation_failure_loop.h"
#include "platform/allocation.h"

TEST(Allocation, BlocksAreZeroFilledAndCounted) {
    long before = liveAllocationCount();
    int* block = allocateArray<int>(8);
    ASSERT_NE(block, nullptr);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(block[k], 0);
    EXPECT_EQ(liveAllocationCount(), before + 1);
    releaseBlock(block);
    releaseBlock(nullptr);
    EXPECT_EQ(liveAllocationCount(), before);
}

TEST(Allocation, UnfilledBlocksAreCountedFailLikeTheOthersAndTakeTheTestFilling) {
    const long before = liveAllocationCount();
    // Armed before the first call: the block below goes through and takes the filling, the one
    // after it is the second call and fails.
    failNthAllocation(2);
    fillUnfilledBlocks(0xA5);
    unsigned char* block = allocateUnfilledArray<unsigned char>(8);
    EXPECT_EQ(allocateUnfilledArray<unsigned char>(8), nullptr);
    // Reset ahead of the ASSERT, which leaves the test at once when it fails.
    fillUnfilledBlocks(-1);
    ASSERT_NE(block, nullptr);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(block[k], 0xA5);
    EXPECT_EQ(liveAllocationCount(), before + 1);
    releaseBlock(block);
    EXPECT_EQ(liveAllocationCount(), before);
}

TEST(Allocation, InjectedFailureHitsTheNthCallOnce) {
    failNthAllocation(2);
    void* first = allocateBlock(4);
    void* second = allocateBlock(4);
    void* third = allocateBlock(4);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    EXPECT_FALSE(injectedFailurePending());
    // This counter is not set back between failures, so just the difference over the next call is
    // compared.
    const long failed = failedAllocationCount();
    failNthAllocation(1);
    EXPECT_EQ(allocateBlock(4), nullptr);
    EXPECT_EQ(failedAllocationCount(), failed + 1);
    releaseBlock(first);
    releaseBlock(third);
}

namespace {

// Three blocks made and released, in order; a failed one is simply not made.
void makeThreeBlocks(long n) {
    // With n = 4 the three calls below never reach the failure, which is how the loop finds its
    // end.
    failNthAllocation(n);
    void* blocks[3] = {allocateBlock(1), allocateBlock(1), allocateBlock(1)};
    for (void* block : blocks) releaseBlock(block);
}

// Two blocks, of which the first is kept when the second fails.
void* keptBlock = nullptr;
void keepTheFirstWhenTheSecondFails(long n) {
    failNthAllocation(n);
    void* first = allocateBlock(1);
    void* second = allocateBlock(1);
    // True for n = 2 only: with n = 1 the first block is null, from n = 3 on both are made.
    if (first && !second) {
        keptBlock = first;
    } else {
        releaseBlock(first);
    }
    releaseBlock(second);
}

}  // namespace

TEST(AllocationFailureLoop, EndsAtTheFirstAllocationNeverReached) {
    long attempts = 0;
    forEachAllocationFailure(3, [&](long n) {
        ++attempts;
        makeThreeBlocks(n);
    });
    // Runs 1 to 3 each lose one block and run 4 loses none; the bound of 3 counts allocations, not
    // runs.
    EXPECT_EQ(attempts, 4);
}

TEST(AllocationFailureLoop, AFailurePastTheBoundOrABlockLeftFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(forEachAllocationFailure(2, makeThreeBlocks), "makes more than 2 allocations");
    EXPECT_NONFATAL_FAILURE(forEachAllocationFailure(2, keepTheFirstWhenTheSecondFails),
                            "allocation 2 failing left blocks allocated");
    // The block was held back on purpose and still counts as live until it is released here.
    releaseBlock(keptBlock);
}
