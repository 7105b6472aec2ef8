#include "detect/layered_chain.h"

#include <algorithm>
#include <cstdint>

#include "detect/piece_matching.h"

PulseRange clampPulseRange(int32_t lo, int32_t hi, int32_t seriesSize, int32_t impulseSize) {
    return {std::max(lo, 0), std::min(hi, seriesSize - impulseSize)};
}

namespace {
constexpr int32_t kNoCost = INT32_MAX;  // outside the previous range: never the least

// How far back the windows of a layer reach, cut to what the previous range can hold:
// a window that reaches further only runs further outside the range, so the cut
// changes no window's part inside it. Windows of length width = farthest - nearest + 1
// then span at most both ranges, however far apart wTmin and wTmax lie.
struct Reach {
    int32_t nearest;
    int32_t farthest;
};

Reach reachWithin(PulseRange previous, PulseRange current, uint16_t wTmin, uint16_t wTmax) {
    const int32_t farthest = std::min<int32_t>(wTmax, std::max<int32_t>(wTmin, current.hi - previous.lo));
    return {std::max<int32_t>(wTmin, std::min(farthest, current.lo - previous.hi)), farthest};
}

// least[i] = the lesser of least[i] and least[i + span], for i < count, into next.
[[gnu::target_clones("avx2", "default")]] void halveSpans(const int32_t* __restrict least, int32_t span, int32_t count,
                                                          int32_t* __restrict next) {
    for (int32_t i = 0; i < count; ++i) next[i] = std::min(least[i], least[i + span]);
}

// cost[i] = the least of penaltyStart, front[i] and back[i], plus pieces[i].
[[gnu::target_clones("avx2", "default")]] void addPenalties(const int32_t* __restrict front,
                                                            const int32_t* __restrict back, int32_t penaltyStart,
                                                            const int32_t* __restrict pieces, int32_t count,
                                                            int32_t* __restrict cost) {
    for (int32_t i = 0; i < count; ++i)
        cost[i] = wrapAdd(std::min(penaltyStart, std::min(front[i], back[i])), pieces[i]);
}
}  // namespace

void fillLayer(const int32_t* previousCost, PulseRange previous, PulseRange current, uint16_t wTmin, uint16_t wTmax,
               int32_t penaltyStart, const int32_t* pieceCosts, int32_t* scratch, int32_t* cost) {
    const int32_t positions = current.hi - current.lo + 1;
    if (positions <= 0) return;
    if (previous.lo > previous.hi || wTmin > wTmax) {  // no window holds a predecessor
        for (int32_t k = current.lo; k <= current.hi; ++k) cost[k] = wrapAdd(penaltyStart, pieceCosts[k]);
        return;
    }
    const Reach reach = reachWithin(previous, current, wTmin, wTmax);
    const int32_t width = reach.farthest - reach.nearest + 1;
    // The windows of current.lo..current.hi cover base..current.hi - nearest: the previous
    // costs there, and none outside the previous range.
    const int32_t base = current.lo - reach.farthest, count = positions + width - 1;
    int32_t* least = scratch;
    int32_t* next = scratch + count;
    const int32_t from = std::clamp(previous.lo - base, 0, count), to = std::clamp(previous.hi + 1 - base, from, count);
    std::fill(least, least + from, kNoCost);
    for (int32_t i = from; i < to; ++i) least[i] = previousCost[base + i];
    std::fill(least + to, least + count, kNoCost);
    // Doubling: after each round least[i] is the least of span positions from base + i,
    // until a window holds no more than two spans.
    int32_t span = 1, valid = count;
    while (2 * span <= width) {
        valid -= span;
        halveSpans(least, span, valid, next);
        std::swap(least, next);
        span *= 2;
    }
    // A window of k is two spans that overlap: one from its far end, one up to its near end.
    addPenalties(least, least + (width - span), penaltyStart, pieceCosts + current.lo, positions, cost + current.lo);
}

ScanResult findLeastCost(const int32_t* cost, PulseRange range, int32_t start) {
    // The least first, in a loop that vectorises, then its first position: the result of
    // one scan that keeps every strictly smaller cost, without that scan's unpredictable
    // branch.
    int32_t least = start;
    for (int32_t k = range.lo; k <= range.hi; ++k) least = std::min(least, cost[k]);
    if (least >= start) return {-1, start};
    int32_t at = range.lo;
    while (cost[at] != least) ++at;
    return {at, least};
}

ScanResult findPredecessor(const int32_t* cost, PulseRange range, int32_t next, uint16_t wTmin, uint16_t wTmax,
                           int32_t start) {
    PulseRange window{std::max(next - wTmax, range.lo), std::min(next - wTmin, range.hi)};
    return findLeastCost(cost, window, start);
}

bool traceChainPositions(const int32_t* const* costRows, const PulseRange* ranges, int32_t pulses, int32_t endPosition,
                         uint16_t wTmin, uint16_t wTmax, int32_t start, int32_t* positions) {
    if (pulses <= 0 || endPosition < 0) return false;
    positions[pulses - 1] = endPosition;
    for (int32_t j = pulses - 2; j >= 0; --j) {
        ScanResult found = findPredecessor(costRows[j], ranges[j], positions[j + 1], wTmin, wTmax, start);
        if (found.position < 0) return false;
        positions[j] = found.position;
    }
    return true;
}
