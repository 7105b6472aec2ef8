#include "detect/layered_chain.h"

#include <algorithm>
#include <cstdint>

#include "detect/piece_matching.h"

PulseRange clampPulseRange(int32_t lo, int32_t hi, int32_t seriesSize, int32_t impulseSize) {
    return {std::max(lo, 0), std::min(hi, seriesSize - impulseSize)};
}

void fillLayer(const int32_t* previousCost, PulseRange previous, PulseRange current, uint16_t wTmin, uint16_t wTmax,
               int32_t penaltyStart, const int32_t* pieceCosts, int32_t* scratch, int32_t* cost) {
    // Both ends of the predecessor window only move right as k grows. The window is kept
    // as a front [first, split) with its suffix minima in scratch (indexed by position)
    // and a back [split, pushed) with its running minimum; when the front runs out, the
    // back becomes the front. Every position is taken in and summed up once, without the
    // unpredictable branches of a queue.
    constexpr int32_t kNone = INT32_MAX;
    int32_t split = previous.lo, pushed = std::max(previous.lo, current.lo - wTmax);
    int32_t backLeast = kNone;
    for (int32_t k = current.lo; k <= current.hi; ++k) {
        const int32_t first = std::max(k - wTmax, previous.lo);
        const int32_t last = std::min(k - wTmin, previous.hi);
        for (; pushed <= last; ++pushed) backLeast = std::min(backLeast, previousCost[pushed]);
        int32_t penalty = penaltyStart;
        if (first <= last) {
            if (first >= split) {
                int32_t least = kNone;
                for (int32_t l = pushed - 1; l >= first; --l) scratch[l] = least = std::min(least, previousCost[l]);
                split = pushed;
                backLeast = kNone;
            }
            penalty = std::min(penalty, std::min(scratch[first], backLeast));
        }
        cost[k] = wrapAdd(penalty, pieceCosts[k]);
    }
}

ScanResult findLeastCost(const int32_t* cost, PulseRange range, int32_t start) {
    ScanResult least{-1, start};
    for (int32_t k = range.lo; k <= range.hi; ++k)
        if (cost[k] < least.cost) least = {k, cost[k]};
    return least;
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
