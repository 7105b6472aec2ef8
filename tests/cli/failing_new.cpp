/*
 * Routes the plain and array forms of operator new through one function over malloc, which counts
 * calls, records the largest request and can throw on demand. The matching deletes go straight to
 * free. All state is thread-local, so arming, counting and resetting on one thread leave the
 * others alone.
 */
#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long callsUntilFailure = 0;
thread_local long calls = 0;
thread_local std::size_t largest = 0;

void* allocate(std::size_t bytes) {
    ++calls;
    if (bytes > largest) largest = bytes;
    // Zero means disarmed, so a failure fires once: armed with 2, the first call leaves 1 and is
    // served, the second reaches 0 and throws.
    if (callsUntilFailure > 0 && --callsUntilFailure == 0) throw std::bad_alloc();
    // malloc(0) may return null, which would pass for a shortage.
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
}
}  // namespace

void failNthNewOnThisThread(long n) {
    callsUntilFailure = n < 0 ? 0 : n;
}
bool newFailurePending() {
    return callsUntilFailure > 0;
}
long newCallsOnThisThread() {
    return calls;
}
void resetLargestNewOnThisThread() {
    largest = 0;
}
std::size_t largestNewOnThisThread() {
    return largest;
}

// Every unaligned form, so that each block is freed by the allocator that made it.
void* operator new(std::size_t bytes) {
    return allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        // Sharing the throwing path makes nothrow calls count towards the n-th too.
        return allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept {
    return operator new(bytes, tag);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
