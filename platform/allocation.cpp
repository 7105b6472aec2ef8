/*
 * Hands out heap blocks, zeroed or not, and keeps process-wide counts of them. Both allocators let
 * the injection countdown decide first, then pass the result through one counting step; release
 * lowers only the live count. The shared state is atomic, so no lock is needed.
 */
#include "platform/allocation.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<long> allocationsUntilFailure{0};
std::atomic<long> liveBlocks{0};
std::atomic<long> failedBlocks{0};
std::atomic<long> madeBlocks{0};
std::atomic<int> unfilledByte{-1};

bool injectedFailureFires() {
    long left = allocationsUntilFailure.load();
    while (left > 0) {
        // A failed exchange reloads left and the loop retries. After failNthAllocation(3) the
        // calls take 3 to 2, 2 to 1, then 1 to 0, and only that third one fails.
        if (allocationsUntilFailure.compare_exchange_weak(left, left - 1)) return left == 1;
    }
    return false;
}

// Every block is counted the same way, filled or not.
void* counted(void* block) {
    if (block) {
        ++liveBlocks;
        ++madeBlocks;
    } else {
        ++failedBlocks;
    }
    return block;
}
}  // namespace

void* allocateBlock(std::size_t bytes) {
    // calloc(0) may return null; one byte keeps "null means failure" true.
    return counted(injectedFailureFires() ? nullptr : std::calloc(bytes == 0 ? 1 : bytes, 1));
}

void* allocateUnfilledBlock(std::size_t bytes) {
    void* block = counted(injectedFailureFires() ? nullptr : std::malloc(bytes == 0 ? 1 : bytes));
    const int byte = unfilledByte.load();
    // Fills just the requested bytes, so a zero-byte request writes nothing.
    if (block && byte >= 0) std::memset(block, byte, bytes);
    return block;
}

void releaseBlock(void* block) {
    if (!block) return;
    --liveBlocks;
    std::free(block);
}

void failNthAllocation(long n) {
    allocationsUntilFailure = n < 0 ? 0 : n;
}
bool injectedFailurePending() {
    return allocationsUntilFailure.load() > 0;
}
long liveAllocationCount() {
    return liveBlocks.load();
}
void fillUnfilledBlocks(int byte) {
    unfilledByte = byte;
}
long madeAllocationCount() {
    return madeBlocks.load();
}
long failedAllocationCount() {
    return failedBlocks.load();
}
