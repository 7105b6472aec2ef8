#include "model/random_state.h"

namespace {
// Only the low 15 bits are kept, so 16-bit arithmetic gives the same result as the
// formula state = (state * 12869 + 6925) mod 32768.
uint16_t nextState(uint16_t state) {
    return static_cast<uint16_t>((state * 12869u + 6925u) & 0x7FFFu);
}
}  // namespace

uint16_t getRandom15(RandomState& state) {
    state = nextState(state);
    return state;
}

int32_t getNoiseSample(RandomState& state, int16_t offset, int16_t level) {
    RandomState local = state;
    int32_t sum = 0;
    for (int k = 0; k < 12; ++k) {
        local = nextState(local);
        sum += local;
    }
    state = local;
    // int64: (sum - 12 * 16384) * level overflows int32 for levels above 10922.
    const int64_t t = static_cast<int64_t>(sum - 196608) * level;
    return offset + static_cast<int32_t>(t >> 15);
}
