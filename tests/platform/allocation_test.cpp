#include <gtest/gtest.h>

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

TEST(Allocation, InjectedFailureHitsTheNthCallOnce) {
    failNthAllocation(2);
    void* first = allocateBlock(4);
    void* second = allocateBlock(4);
    void* third = allocateBlock(4);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    EXPECT_FALSE(injectedFailurePending());
    const long failed = failedAllocationCount();
    failNthAllocation(1);
    EXPECT_EQ(allocateBlock(4), nullptr);
    EXPECT_EQ(failedAllocationCount(), failed + 1);
    releaseBlock(first);
    releaseBlock(third);
}
