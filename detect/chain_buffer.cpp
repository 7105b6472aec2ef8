/*
 * Lays a chain's four arrays over storage the caller owns and copies chains between such buffers,
 * allocating nothing.
 */
#include "detect/chain_buffer.h"

ChainBuffer bindChainBuffer(int32_t capacity, int32_t* words) {
    // With capacity 5, positions start at word 5, begins at 10 and ends at 15.
    return ChainBuffer{capacity, 0, words, words + capacity, words + 2 * capacity, words + 3 * capacity};
}

ChainView viewChain(const ChainBuffer& chain) {
    return ChainView{chain.count, chain.etalons, chain.positions, chain.begins, chain.ends};
}

void copyChain(const ChainBuffer& from, ChainBuffer& to) {
    for (int32_t j = 0; j < from.count; ++j) {
        to.etalons[j] = from.etalons[j];
        to.positions[j] = from.positions[j];
        to.begins[j] = from.begins[j];
        to.ends[j] = from.ends[j];
    }
    to.count = from.count;
}
