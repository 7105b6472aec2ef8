#pragma once
// A chain a processing is building or keeping: room for capacity pulses, count in use.
#include <cstdint>

#include "detect/chains_header.h"

struct ChainBuffer {
    int32_t capacity;
    int32_t count;
    int32_t* etalons;    // 1-based etalon numbers
    int32_t* positions;  // start positions
    int32_t* begins;     // first kept etalon samples
    int32_t* ends;       // last kept etalon samples
};

// 32-bit words of storage for a chain of capacity pulses.
constexpr int32_t chainBufferWords(int32_t capacity) {
    return 4 * capacity;
}
// Lays an empty chain into words (chainBufferWords(capacity) of them).
ChainBuffer bindChainBuffer(int32_t capacity, int32_t* words);
ChainView viewChain(const ChainBuffer& chain);
// to takes from's pulses; from.count <= to.capacity.
void copyChain(const ChainBuffer& from, ChainBuffer& to);
