#pragma once
// Every block a record owns comes from here, so that tests can make the Nth allocation
// fail and check each "no memory" path, and can count the blocks still live.
#include <cstddef>
#include <cstring>

// Returns a zero-filled block, or null when memory is short or a failure was injected.
void* allocateBlock(std::size_t bytes);
// Accepts null.
void releaseBlock(void* block);

// Typed form for arrays of plain values: n elements, zero-filled, or null.
template <class T>
T* allocateArray(std::size_t n) {
    return static_cast<T*>(allocateBlock(n * sizeof(T)));
}

// As allocateBlock, but not zero-filled: for working storage whose user writes every entry
// before reading it, where filling a large block would cost more than the work done in it.
void* allocateUnfilledBlock(std::size_t bytes);
template <class T>
T* allocateUnfilledArray(std::size_t n) {
    return static_cast<T*>(allocateUnfilledBlock(n * sizeof(T)));
}

// An array from allocateUnfilledArray, released when it goes; empty (false) when the
// allocation failed.
template <class T>
class OwnedArray {
public:
    explicit OwnedArray(std::size_t n) : data_(allocateUnfilledArray<T>(n)) {}
    ~OwnedArray() { releaseBlock(data_); }
    OwnedArray(const OwnedArray&) = delete;
    OwnedArray& operator=(const OwnedArray&) = delete;
    explicit operator bool() const { return data_ != nullptr; }
    T* data() const { return data_; }
    T& operator[](std::size_t i) const { return data_[i]; }

private:
    T* data_;
};

// How many allocations came back null so far, injected or real: a front end that shows no
// message boxes (brimolax-cli) tells "out of memory" from the other reports by it.
long failedAllocationCount();

// Test hooks. failNthAllocation(n): the n-th allocation from now on (1-based) fails,
// once; 0 switches injection off. Counters are safe to read from any thread.
void failNthAllocation(long n);
bool injectedFailurePending();
long liveAllocationCount();
// Blocks handed out so far, released or not: a command's count is the difference.
long madeAllocationCount();
// fillUnfilledBlocks(byte): unfilled blocks come with every byte set to byte (0..255), so
// that a test can show no result depends on what they held; -1 leaves them as they come.
void fillUnfilledBlocks(int byte);
