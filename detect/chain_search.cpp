#include "detect/chain_search.h"

#include <algorithm>

#include "detect/window_minimum.h"

namespace {

// Predecessor of a chain that begins at its position.
constexpr int32_t kBeginsHere = -1;
constexpr int32_t kNoPredecessor = -2;

// Steps for the positions of one class, ascending: the least accumulated cost strictly
// below start over m = p - wTmax..p - wTmin (m >= 0), the first such m on ties. A run of
// wTmin positions takes its windows in one go: costs below the run are final, since the
// class writes only at its own positions. A position never follows itself, even with
// wTmin 0 (its own entry, still at the start value, could not be taken anyway).
void continueChains(const IntervalSet& positions, int32_t seriesSize, uint16_t wTmin, uint16_t wTmax, int32_t start,
                    PositionTables& t) {
    const uint16_t nearest = std::max<uint16_t>(wTmin, 1);
    WindowMinimum window = startWindowMinimum(t.accumulated, seriesSize, t.window);
    forEachRun(positions, nearest, [&](int32_t first, int32_t last) {
        windowLeasts(window, first, last, nearest, wTmax, t.runLeast, t.runAt);
        const int32_t* __restrict least = t.runLeast;
        const int32_t* __restrict at = t.runAt;
        const int32_t* __restrict piece = t.pieceCosts + first;
        int32_t* __restrict accumulated = t.accumulated + first;
        int32_t* __restrict predecessor = t.predecessors + first;
        for (int32_t i = 0; i <= last - first; ++i) {
            const bool goesOn = at[i] >= 0 && least[i] < start;
            accumulated[i] = wrapAdd(goesOn ? least[i] : start, piece[i]);
            predecessor[i] = goesOn ? at[i] : kNoPredecessor;
        }
    });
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
    t.runLeast = words + 6 * seriesSize;
    t.runAt = words + 7 * seriesSize;
    t.window = words + 8 * seriesSize;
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
    forEachPosition(*sets.onlyFirst, [&](int32_t p) {
        t.accumulated[p] = t.pieceCosts[p];
        t.predecessors[p] = kBeginsHere;
    });
    // Through F ∩ S a chain goes on only from a predecessor of negative cost; from 0 it
    // begins anew.
    continueChains(*sets.both, seriesSize, wTmin, wTmax, 0, t);
    continueChains(*sets.onlyLater, seriesSize, wTmin, wTmax, kMissing8, t);
}

ScanResult findChainEnd(const PositionTables& t, const IntervalSet* ends, int32_t start) {
    ScanResult end{-1, start};
    forEachPosition(*ends, [&](int32_t p) {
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
