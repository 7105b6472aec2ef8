#pragma once
// The dynamic programme over start positions behind the processings with an unknown
// number of pulses: a chain may begin where a first pulse can start, go on from any
// admissible predecessor and end where a last pulse can start; its length is the number
// of pulses found.
#include <cstdint>

#include "detect/chain_buffer.h"
#include "detect/layered_chain.h"
#include "detect/piece_matching.h"
#include "detect/position_sets.h"
#include "detect/window_minimum.h"

// One entry per series position.
struct PositionTables {
    int32_t* pieceCosts;    // best piece cost at the position
    int32_t* accumulated;   // least cost of a chain whose last pulse starts here
    int32_t* predecessors;  // start of the pulse before; -1 or -2 where a chain begins
    int32_t* begins;        // first kept sample of the best piece
    int32_t* ends;          // last kept sample of the best piece
    int32_t* etalons;       // etalon number of the best piece
    int32_t* runLeast;      // the least predecessor cost of each position of a run
    int32_t* runAt;         // and its position
    int32_t* window;        // working space of the predecessor scans (windowMinimumWords)
};

// 32-bit words of storage for the tables of a series of seriesSize samples.
constexpr int32_t positionTablesWords(int32_t seriesSize) {
    return 8 * seriesSize + windowMinimumWords(seriesSize);
}
PositionTables bindPositionTables(int32_t seriesSize, int32_t* words);

// Fills the tables for the candidates (none: no position gets a piece): the best piece
// at every position of F ∪ S, then the chains through F \ S, F ∩ S and S \ F in turn.
// Every set position lies in 0..seriesSize - impulseSize; wTmin >= 1 (the dispatch
// refuses 0).
void chainSearch(const int16_t* series, int32_t seriesSize, const PieceCandidates& candidates, uint16_t wTmin,
                 uint16_t wTmax, const PositionSets& sets, PositionTables& tables);

// The first position of the set with the least accumulated cost strictly below start;
// position -1 (and cost start) when there is none.
ScanResult findChainEnd(const PositionTables& tables, const IntervalSet* ends, int32_t start);

// Reads the chain that ends at endPosition back along the predecessors into chain. False
// (chain.count 0) when the walk meets a position no chain reached or the chain would not
// fit chain.capacity.
bool readChain(const PositionTables& tables, int32_t seriesSize, int32_t endPosition, ChainBuffer& chain);

// chainSearch, then the chain with the least end cost below kMissing7: its distance, or
// kMissing7 with chain.count 0 when there is no such chain.
int32_t searchBestChain(const int16_t* series, int32_t seriesSize, const PieceCandidates& candidates, uint16_t wTmin,
                        uint16_t wTmax, const PositionSets& sets, PositionTables& tables, ChainBuffer& chain);
