#include "detect/layered_chain.h"

#include <algorithm>

#include "detect/piece_matching.h"

PulseRange clampPulseRange(int32_t lo, int32_t hi, int32_t seriesSize, int32_t impulseSize) {
    return {std::max(lo, 0), std::min(hi, seriesSize - impulseSize)};
}

void fillLayer(const int32_t* previousCost, PulseRange previous, PulseRange current,
               uint16_t wTmin, uint16_t wTmax, int32_t penaltyStart,
               const int32_t* pieceCosts, int32_t* scratch, int32_t* cost) {
    // Both ends of the predecessor window only move right as k grows, so a queue of
    // positions with rising costs gives each window's least cost (sliding-window minimum).
    int32_t head = 0, tail = 0;
    int32_t next = std::max(previous.lo, current.lo - wTmax);
    for (int32_t k = current.lo; k <= current.hi; ++k) {
        const int32_t first = std::max(k - wTmax, previous.lo);
        const int32_t last = std::min(k - wTmin, previous.hi);
        for (; next <= last; ++next) {
            while (tail > head && previousCost[scratch[tail - 1]] >= previousCost[next]) --tail;
            scratch[tail++] = next;
        }
        while (head < tail && scratch[head] < first) ++head;
        int32_t penalty = penaltyStart;
        if (head < tail && previousCost[scratch[head]] < penalty)
            penalty = previousCost[scratch[head]];
        cost[k] = wrapAdd(penalty, pieceCosts[k]);
    }
}

ScanResult findLeastCost(const int32_t* cost, PulseRange range, int32_t start) {
    ScanResult least{-1, start};
    for (int32_t k = range.lo; k <= range.hi; ++k)
        if (cost[k] < least.cost) least = {k, cost[k]};
    return least;
}

ScanResult findPredecessor(const int32_t* cost, PulseRange range, int32_t next,
                           uint16_t wTmin, uint16_t wTmax, int32_t start) {
    PulseRange window{std::max(next - wTmax, range.lo), std::min(next - wTmin, range.hi)};
    return findLeastCost(cost, window, start);
}

bool traceChainPositions(const int32_t* const* costRows, const PulseRange* ranges,
                         int32_t pulses, int32_t endPosition, uint16_t wTmin,
                         uint16_t wTmax, int32_t start, int32_t* positions) {
    if (pulses <= 0 || endPosition < 0) return false;
    positions[pulses - 1] = endPosition;
    for (int32_t j = pulses - 2; j >= 0; --j) {
        ScanResult found =
            findPredecessor(costRows[j], ranges[j], positions[j + 1], wTmin, wTmax, start);
        if (found.position < 0) return false;
        positions[j] = found.position;
    }
    return true;
}
