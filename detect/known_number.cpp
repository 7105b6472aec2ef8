#include "detect/known_number.h"

#include <algorithm>

#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "detect/layered_chain.h"
#include "detect/piece_matching.h"
#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
// The tables of one run, all in one data block reached through the row pointers. The
// best piece at a position does not depend on the pulse index, so it is kept once per
// position instead of once per pulse. The block is not zero-filled: each table is
// written where it is read (the pieces and costs only at positions some pulse may take).
struct KnownNumberTables {
    int32_t** costRows;  // M rows of L
    int32_t* block;      // everything below lies in it
    PieceCandidates candidates;
    PulseRange* ranges;  // M
    PulseRange* runs;    // M: the positions some pulse may take, as runs
    int32_t runCount;
    int32_t* pieceCost;  // L each
    int32_t* pieceEtalon;
    int32_t* pieceBegin;
    int32_t* pieceEnd;
    int32_t* covered;   // L: 1 where some pulse may start
    int32_t* scratch;   // fillLayerScratchWords(L)
    int32_t* chain[4];  // M each: etalons, positions, begins, ends
    int32_t* best[4];   // M each, recognition only
};

struct RunShape {
    int32_t pulses;       // M
    int32_t length;       // L
    int32_t impulseSize;  // n
};

RunShape shapeOf(const SeriesHeader& series) {
    return {series.wImpulseQuantity, static_cast<int32_t>(series.dwSeriesSize), series.wImpulseSize};
}

// Allocates row pointers and data block; on failure shows the message the caller names
// for it and leaves nothing allocated.
bool allocateTables(Messages& messages, const RunShape& shape, int32_t candidateCount, bool withBest,
                    const char* dataFailure, KnownNumberTables& t) {
    const std::size_t m = static_cast<std::size_t>(shape.pulses), l = static_cast<std::size_t>(shape.length);
    t.costRows = allocateArray<int32_t*>(m > 0 ? m : 1);
    if (!t.costRows) {
        messages.messageBox("Нет памяти для ppDw!", nullptr, MessageIcon::None);
        return false;
    }
    const std::size_t candidateWords = pieceCandidatesWords(candidateCount, shape.impulseSize);
    const std::size_t scratchWords = static_cast<std::size_t>(fillLayerScratchWords(shape.length));
    const std::size_t words = candidateWords + 4 * m + 5 * l + scratchWords + m * l + (withBest ? 8 : 4) * m;
    t.block = allocateUnfilledArray<int32_t>(words);
    if (!t.block) {
        releaseBlock(t.costRows);
        messages.messageBox(dataFailure, nullptr, MessageIcon::None);
        return false;
    }
    t.candidates = bindPieceCandidates(candidateCount, shape.impulseSize, t.block);
    int32_t* next = t.block + candidateWords;
    t.ranges = reinterpret_cast<PulseRange*>(next);
    t.runs = t.ranges + m;
    next += 4 * m;
    for (int32_t** table : {&t.pieceCost, &t.pieceEtalon, &t.pieceBegin, &t.pieceEnd, &t.covered}) {
        *table = next;
        next += l;
    }
    t.scratch = next;
    next += scratchWords;
    for (std::size_t j = 0; j < m; ++j, next += l) t.costRows[j] = next;
    for (int32_t*& array : t.chain) array = next, next += m;
    if (withBest)
        for (int32_t*& array : t.best) array = next, next += m;
    return true;
}

void releaseTables(KnownNumberTables& t) {
    releaseBlock(t.block);
    releaseBlock(t.costRows);
}

void clampRanges(const SeriesHeader& series, const RunShape& shape, PulseRange* ranges) {
    for (int32_t j = 0; j < shape.pulses; ++j)
        ranges[j] =
            clampPulseRange(series.lpMinPositions[j], series.lpMaxPositions[j], shape.length, shape.impulseSize);
}

// The positions some pulse may take, as runs of consecutive positions (at most one per
// pulse): a position that several pulses share is matched once per candidate list, and
// each run in one go.
void findMatchRuns(const RunShape& shape, KnownNumberTables& t) {
    std::fill_n(t.covered, shape.length, 0);
    for (int32_t j = 0; j < shape.pulses; ++j)
        for (int32_t k = t.ranges[j].lo; k <= t.ranges[j].hi; ++k) t.covered[k] = 1;
    t.runCount = 0;
    for (int32_t k = 0; k < shape.length; ++k) {
        if (!t.covered[k]) continue;
        int32_t last = k;
        while (last + 1 < shape.length && t.covered[last + 1]) ++last;
        t.runs[t.runCount++] = {k, last};
        k = last;
    }
}

void matchPositions(const SeriesHeader& series, KnownNumberTables& t) {
    const PieceTable table{t.pieceCost, t.pieceEtalon, t.pieceBegin, t.pieceEnd};
    for (int32_t r = 0; r < t.runCount; ++r)
        bestPieces(series.lpNoisyData, t.runs[r].lo, t.runs[r].hi, t.candidates, table);
}

// The forward pass over all layers; layer 0 takes no penalty.
void fillLayers(const RunShape& shape, uint16_t wTmin, uint16_t wTmax, int32_t penaltyStart, KnownNumberTables& t) {
    if (shape.pulses <= 0) return;
    for (int32_t k = t.ranges[0].lo; k <= t.ranges[0].hi; ++k) t.costRows[0][k] = t.pieceCost[k];
    for (int32_t j = 1; j < shape.pulses; ++j)
        fillLayer(t.costRows[j - 1], t.ranges[j - 1], t.ranges[j], wTmin, wTmax, penaltyStart, t.pieceCost, t.scratch,
                  t.costRows[j]);
}

// The chain ending at the least end cost below endStart, or false when there is none or
// back-tracking (from kMissing9) finds a layer with no position. distance: the end cost.
bool readChain(const RunShape& shape, uint16_t wTmin, uint16_t wTmax, int32_t endStart, KnownNumberTables& t,
               int32_t& distance) {
    if (shape.pulses <= 0) return false;
    ScanResult end = findLeastCost(t.costRows[shape.pulses - 1], t.ranges[shape.pulses - 1], endStart);
    if (!traceChainPositions(t.costRows, t.ranges, shape.pulses, end.position, wTmin, wTmax, kMissing9, t.chain[1]))
        return false;
    for (int32_t j = 0; j < shape.pulses; ++j) {
        const int32_t k = t.chain[1][j];
        t.chain[0][j] = t.pieceEtalon[k];
        t.chain[2][j] = t.pieceBegin[k];
        t.chain[3][j] = t.pieceEnd[k];
    }
    distance = end.cost;
    return true;
}

ChainView viewOf(int32_t count, int32_t* const* arrays) {
    return {count, arrays[0], arrays[1], arrays[2], arrays[3]};
}

const ChainView kNoChain{0, nullptr, nullptr, nullptr, nullptr};
}  // namespace

int detectKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                      const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                      ChainsHeader* chains, SeriesHeader* series) {
    const RunShape shape = shapeOf(*series);
    KnownNumberTables t{};
    if (!allocateTables(messages, shape, candidateCount, false, "Нет памяти для ppDw[m]!", t)) return 0;
    for (int32_t c = 0; c < candidateCount; ++c)
        setPieceCandidate(etalons, candidates[c], savedEnergy, c, t.candidates);
    resetChainsHeader(series->wImpulseQuantity, series->wImpulseQuantity, chains);
    clampRanges(*series, shape, t.ranges);
    findMatchRuns(shape, t);
    if (candidateCount > 0) {
        matchPositions(*series, t);
        fillLayers(shape, wTmin, wTmax, kMissing6, t);
    }
    int32_t distance = 0;
    if (candidateCount > 0 && readChain(shape, wTmin, wTmax, kMissing7, t, distance)) {
        const ChainView chain = viewOf(shape.pulses, t.chain);
        writeFoundChain(chain, series);
        insertChain(distance, kNoAlphabet, chain, chains);
    } else {
        writeFoundChain(kNoChain, series);
    }
    releaseTables(t);
    return 1;
}

int recognizeKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                         const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                         ChainsHeader* chains, SeriesHeader* series) {
    const RunShape shape = shapeOf(*series);
    KnownNumberTables t{};
    if (!allocateTables(messages, shape, 1, true, "Нет памяти для indexes!", t)) return -1;
    resetChainsHeader(series->wImpulseQuantity, series->wImpulseQuantity, chains);
    clampRanges(*series, shape, t.ranges);
    findMatchRuns(shape, t);
    int32_t best = kMissing9, recognised = -1;
    for (int32_t c = 0; c < candidateCount; ++c) {
        const int32_t etalon = candidates[c];
        setPieceCandidate(etalons, etalon, savedEnergy, 0, t.candidates);
        matchPositions(*series, t);
        fillLayers(shape, wTmin, wTmax, kMissing9, t);
        int32_t distance = 0;
        if (!readChain(shape, wTmin, wTmax, kMissing9, t, distance)) continue;
        const ChainView chain = viewOf(shape.pulses, t.chain);
        insertChain(distance, kNoAlphabet, chain, chains);
        if (distance < best) {
            best = distance;
            recognised = etalon;
            for (int a = 0; a < 4; ++a)
                for (int32_t j = 0; j < shape.pulses; ++j) t.best[a][j] = t.chain[a][j];
        }
    }
    writeFoundChain(recognised > 0 ? viewOf(shape.pulses, t.best) : kNoChain, series);
    releaseTables(t);
    return recognised;
}
