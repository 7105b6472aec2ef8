#include "model/random_jump.h"

namespace {
// One generator step is the affine map s -> 12869 s + 6925 (mod 2^15); n steps are the
// n-th power of that map, composed by squaring.
struct AffineMap {
    uint32_t multiplier;
    uint32_t increment;
};

AffineMap compose(AffineMap second, AffineMap first) {
    return {(second.multiplier * first.multiplier) & 0x7FFFu,
            (second.multiplier * first.increment + second.increment) & 0x7FFFu};
}
}  // namespace

RandomState jumpRandomState(RandomState state, uint64_t steps) {
    if (steps == 0) return state;
    AffineMap result{1, 0};
    AffineMap power{12869, 6925};
    for (; steps > 0; steps >>= 1) {
        if (steps & 1) result = compose(power, result);
        power = compose(power, power);
    }
    return RandomState((result.multiplier * state + result.increment) & 0x7FFFu);
}
