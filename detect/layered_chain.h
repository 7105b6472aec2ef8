#pragma once
// The layered dynamic programme over pulse index j and start position k that the
// processings with a known number of pulses share: cost[j][k] is the best piece cost at
// k plus the least cost of an admissible predecessor on layer j - 1, and the chain is
// read back from the best end.
#include <cstdint>

// Admissible start positions of one pulse, inclusive; empty when lo > hi.
struct PulseRange {
    int32_t lo;
    int32_t hi;
};

// A position found by a scan and its cost; position -1 when the scan found none.
struct ScanResult {
    int32_t position;
    int32_t cost;
};

// The range cut to the positions that keep a whole etalon inside the series, 0..L - n,
// so that no table is ever read outside.
PulseRange clampPulseRange(int32_t lo, int32_t hi, int32_t seriesSize, int32_t impulseSize);

// Working space of fillLayer for ranges within a series of seriesSize samples.
constexpr int32_t fillLayerScratchWords(int32_t seriesSize) {
    return 6 * seriesSize;
}

// Layer j >= 1: for k in current, cost[k] = penalty + pieceCosts[k], where the penalty is
// the least of penaltyStart and previousCost[l] over l = k - wTmax..k - wTmin within
// previous. Both ranges lie within 0..L - 1; scratch: fillLayerScratchWords(L) entries.
// Entries outside current are not touched.
void fillLayer(const int32_t* previousCost, PulseRange previous, PulseRange current, uint16_t wTmin, uint16_t wTmax,
               int32_t penaltyStart, const int32_t* pieceCosts, int32_t* scratch, int32_t* cost);

// The first position of range whose cost is the least one strictly below start.
ScanResult findLeastCost(const int32_t* cost, PulseRange range, int32_t start);

// Back-tracking from a pulse at position next: findLeastCost over
// next - wTmax..next - wTmin within range.
ScanResult findPredecessor(const int32_t* cost, PulseRange range, int32_t next, uint16_t wTmin, uint16_t wTmax,
                           int32_t start);

// Reads the positions of a chain of pulses pulses back from endPosition on the last
// layer, each predecessor found from start. False when some layer has no position to
// take (positions then hold no chain).
bool traceChainPositions(const int32_t* const* costRows, const PulseRange* ranges, int32_t pulses, int32_t endPosition,
                         uint16_t wTmin, uint16_t wTmax, int32_t start, int32_t* positions);
