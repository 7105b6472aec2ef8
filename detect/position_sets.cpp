#include "detect/position_sets.h"

#include <algorithm>

namespace {

// A set that ranges are added to, and the interval of it that took the last one in.
// Intervals only grow as ranges are added, so a range inside that interval would change
// nothing: most ranges of a geometry lie inside the few intervals they make, and are
// skipped without a look at the set.
struct GrowingSet {
    IntervalSet* set;
    int64_t heldBegin = 0;
    int64_t heldEnd = -1;
};

// Ranges are worked out in signed 64-bit arithmetic and an empty one is skipped before
// the cut to 16 bits, so a negative end can never wrap round into a huge position.
void addRange(Messages& messages, int64_t begin, int64_t end, GrowingSet& growing) {
    if (begin > end || (growing.heldBegin <= begin && end <= growing.heldEnd)) return;
    IntervalSet* set = growing.set;
    if (!addInterval(messages, static_cast<uint16_t>(begin), static_cast<uint16_t>(end), set)) return;
    int i = 0;
    while (set->lpIntervalEnds[i] < begin) ++i;
    growing.heldBegin = set->lpIntervalBegins[i];
    growing.heldEnd = set->lpIntervalEnds[i];
}

}  // namespace

int makePositionSets(Messages& messages, uint32_t seriesSize, uint16_t impulseSize, uint16_t tmin, uint16_t tmax,
                     uint16_t minPulses, uint16_t maxPulses, PositionSets& sets) {
    sets = {};
    sets.first = getIntervalSet(messages, maxPulses, nullptr);
    sets.later = getIntervalSet(messages, maxPulses, nullptr);
    sets.last = getIntervalSet(messages, maxPulses, nullptr);
    if (!sets.first || !sets.later || !sets.last) {
        freePositionSets(messages, sets);
        return 0;
    }
    const int64_t L = seriesSize, n = impulseSize, lo = tmin, hi = tmax;
    GrowingSet first{sets.first}, later{sets.later}, last{sets.last};
    for (int64_t j = minPulses; j <= maxPulses; ++j) {
        addRange(messages, std::max<int64_t>(0, L - j * hi), std::min(hi - n, L - n - (j - 1) * lo), first);
        for (int64_t l = 1; l <= j - 1; ++l)
            addRange(messages, std::max(l * lo, L - (j - l) * hi), std::min((l + 1) * hi - n, L - n - (j - 1 - l) * lo),
                     later);
        addRange(messages, std::max((j - 1) * lo, L - hi), std::min(j * hi - n, L - n), last);
    }
    sets.any = copyIntervalSet(messages, sets.first, nullptr);
    sets.onlyFirst = copyIntervalSet(messages, sets.first, nullptr);
    sets.both = copyIntervalSet(messages, sets.first, nullptr);
    sets.onlyLater = copyIntervalSet(messages, sets.later, nullptr);
    if (!sets.any || !sets.onlyFirst || !sets.both || !sets.onlyLater ||
        !intersectIntervalSets(messages, sets.later, sets.both)) {
        freePositionSets(messages, sets);
        return 0;
    }
    unionIntervalSets(messages, sets.later, sets.any);
    subtractIntervalSet(messages, sets.later, sets.onlyFirst);
    subtractIntervalSet(messages, sets.first, sets.onlyLater);
    return 1;
}

void freePositionSets(Messages& messages, PositionSets& sets) {
    for (IntervalSet* set : {sets.first, sets.later, sets.last, sets.any, sets.onlyFirst, sets.both, sets.onlyLater})
        freeIntervalSet(messages, set);
    sets = {};
}
