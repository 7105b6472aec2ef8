#include "detect/chain_search.h"

#include <algorithm>

namespace {

// Predecessor of a chain that begins at its position.
constexpr int32_t kBeginsHere = -1;
constexpr int32_t kNoPredecessor = -2;

// Steps for the positions of one class, ascending: the least accumulated cost strictly
// below start over m = p - wTmax..p - wTmin (m >= 0), the first such m on ties. A queue
// of indexes whose costs rise from front to back stands in for rescanning each window:
// an earlier index whose cost exceeds a later one's can never again be the first least.
// Costs below p are final when pushed, since the class writes only at its own p; a
// position never follows itself.
void continueChains(const IntervalSet* positions, uint16_t wTmin, uint16_t wTmax, int32_t start, PositionTables& t) {
    int32_t* window = t.window;
    int32_t head = 0, tail = 0, next = 0;
    for (int i = 0; i < positions->wCount; ++i) {
        for (int32_t p = positions->lpIntervalBegins[i]; p <= positions->lpIntervalEnds[i]; ++p) {
            int32_t low = std::max(0, p - wTmax);
            int32_t high = std::min(p - wTmin, p - 1);
            next = std::max(next, low);
            for (; next <= high; ++next) {
                int32_t cost = t.accumulated[next];
                while (tail > head && t.accumulated[window[tail - 1]] > cost) --tail;
                window[tail++] = next;
            }
            while (head < tail && window[head] < low) ++head;
            int32_t best = start, predecessor = kNoPredecessor;
            if (head < tail && t.accumulated[window[head]] < best) {
                predecessor = window[head];
                best = t.accumulated[predecessor];
            }
            t.accumulated[p] = wrapAdd(best, t.pieceCosts[p]);
            t.predecessors[p] = predecessor;
        }
    }
}

// Visits every position of the set, ascending.
template <class Visit>
void forEachPosition(const IntervalSet* set, Visit visit) {
    for (int i = 0; i < set->wCount; ++i)
        for (int32_t p = set->lpIntervalBegins[i]; p <= set->lpIntervalEnds[i]; ++p) visit(p);
}

}  // namespace

PositionTables bindPositionTables(int32_t seriesSize, int32_t* words) {
    PositionTables t;
    t.pieceCosts = words;
    t.accumulated = words + seriesSize;
    t.predecessors = words + 2 * seriesSize;
    t.begins = words + 3 * seriesSize;
    t.ends = words + 4 * seriesSize;
    t.etalons = words + 5 * seriesSize;
    t.window = words + 6 * seriesSize;
    return t;
}

void chainSearch(const int16_t* series, int32_t seriesSize, const PieceCandidates& candidates, uint16_t wTmin,
                 uint16_t wTmax, const PositionSets& sets, PositionTables& t) {
    std::fill_n(t.pieceCosts, seriesSize, kMissing8);
    std::fill_n(t.accumulated, seriesSize, kMissing8);
    std::fill_n(t.predecessors, seriesSize, kMissing8);
    std::fill_n(t.begins, seriesSize, 0);
    std::fill_n(t.ends, seriesSize, candidates.impulseSize - 1);
    std::fill_n(t.etalons, seriesSize, 1);
    if (candidates.count > 0) {
        const PieceTable pieces{t.pieceCosts, t.etalons, t.begins, t.ends};
        for (int i = 0; i < sets.any->wCount; ++i)
            bestPieces(series, sets.any->lpIntervalBegins[i], sets.any->lpIntervalEnds[i], candidates, pieces);
    }
    forEachPosition(sets.onlyFirst, [&](int32_t p) {
        t.accumulated[p] = t.pieceCosts[p];
        t.predecessors[p] = kBeginsHere;
    });
    // Through F ∩ S a chain goes on only from a predecessor of negative cost; from 0 it
    // begins anew.
    continueChains(sets.both, wTmin, wTmax, 0, t);
    continueChains(sets.onlyLater, wTmin, wTmax, kMissing8, t);
}

ScanResult findChainEnd(const PositionTables& t, const IntervalSet* ends, int32_t start) {
    ScanResult end{-1, start};
    forEachPosition(ends, [&](int32_t p) {
        if (t.accumulated[p] < end.cost) end = ScanResult{p, t.accumulated[p]};
    });
    return end;
}

bool readChain(const PositionTables& t, int32_t seriesSize, int32_t endPosition, ChainBuffer& chain) {
    chain.count = 0;
    // A predecessor still at its start value belongs to a position no class reached; a
    // walk longer than the buffer (possible only with wTmin 0) is refused, not cut.
    int32_t count = 0;
    for (int32_t p = endPosition; p >= 0; p = t.predecessors[p]) {
        if (p >= seriesSize || count == chain.capacity) return false;
        ++count;
    }
    int32_t p = endPosition;
    for (int32_t j = count - 1; j >= 0; --j, p = t.predecessors[p]) {
        chain.positions[j] = p;
        chain.etalons[j] = t.etalons[p];
        chain.begins[j] = t.begins[p];
        chain.ends[j] = t.ends[p];
    }
    chain.count = count;
    return true;
}

int32_t searchBestChain(const int16_t* series, int32_t seriesSize, const PieceCandidates& candidates, uint16_t wTmin,
                        uint16_t wTmax, const PositionSets& sets, PositionTables& tables, ChainBuffer& chain) {
    chainSearch(series, seriesSize, candidates, wTmin, wTmax, sets, tables);
    ScanResult end = findChainEnd(tables, sets.last, kMissing8);
    chain.count = 0;
    if (end.cost >= kMissing7 || !readChain(tables, seriesSize, end.position, chain)) return kMissing7;
    return end.cost;
}
