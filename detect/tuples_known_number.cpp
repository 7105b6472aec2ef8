#include "detect/tuples_known_number.h"

#include <algorithm>

#include "detect/chain_buffer.h"
#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "detect/layered_chain.h"
#include "detect/piece_matching.h"
#include "detect/single_candidate.h"
#include "detect/tuple_groups.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
// The tables of one run in one data block. With the etalon of every pulse fixed by tuple
// and phase, the best piece at a position depends only on the tuple slot, so each slot
// keeps a row of pieces that the trials fill the first time they need a position, and
// every phase after the first reuses them. Slots holding the same etalon share a row.
struct TupleTables {
    int32_t** rows;              // T slot rows of 3L (piece cost, first kept, last kept),
    int32_t** costRows;          //   M cost rows of L,
    int32_t** pulseRows;         //   M rows: the slot row of pulse j in the current trial
    PieceCandidates candidates;  // the tuple's etalons, one per slot
    int32_t* sharedSlot;         // T: the first slot with the same etalon
    PulseRange* ranges;          // M
    int32_t* scratch;            // fillLayerScratchWords(L)
    ChainBuffer chain;
    ChainBuffer best;
};

struct RunShape {
    int32_t pulses;       // M
    int32_t length;       // L
    int32_t impulseSize;  // n
};

constexpr int32_t kNotMatched = -1;  // first kept sample of a position not matched yet

const ChainView kNoChain{0, nullptr, nullptr, nullptr, nullptr};

// Row pointers and data block, sized for tuples of up to maxTupleSize etalons; on failure
// shows the message named for it and leaves nothing allocated.
bool allocateTables(Messages& messages, const RunShape& shape, int32_t maxTupleSize, const char* dataFailure,
                    TupleTables& t) {
    const std::size_t m = static_cast<std::size_t>(shape.pulses), l = static_cast<std::size_t>(shape.length),
                      tsize = static_cast<std::size_t>(maxTupleSize);
    t.rows = allocateArray<int32_t*>(tsize + 2 * m);
    if (!t.rows) {
        messages.messageBox("Нет памяти для ppDw!", nullptr, MessageIcon::None);
        return false;
    }
    const std::size_t candidateWords = pieceCandidatesWords(maxTupleSize, shape.impulseSize);
    const std::size_t scratchWords = static_cast<std::size_t>(fillLayerScratchWords(shape.length));
    const std::size_t words = candidateWords + tsize + 3 * tsize * l + m * l + 2 * m + scratchWords +
                              2 * static_cast<std::size_t>(chainBufferWords(shape.pulses));
    int32_t* block = allocateArray<int32_t>(words);
    if (!block) {
        releaseBlock(t.rows);
        messages.messageBox(dataFailure, nullptr, MessageIcon::None);
        return false;
    }
    t.costRows = t.rows + tsize;
    t.pulseRows = t.costRows + m;
    t.candidates = bindPieceCandidates(maxTupleSize, shape.impulseSize, block);
    int32_t* next = block + candidateWords;
    t.sharedSlot = next;
    next += tsize;
    for (std::size_t s = 0; s < tsize; ++s, next += 3 * l) t.rows[s] = next;
    for (std::size_t j = 0; j < m; ++j, next += l) t.costRows[j] = next;
    t.ranges = reinterpret_cast<PulseRange*>(next);
    next += 2 * m;
    t.scratch = next;
    next += scratchWords;
    t.chain = bindChainBuffer(shape.pulses, next);
    t.best = bindChainBuffer(shape.pulses, next + chainBufferWords(shape.pulses));
    return true;
}

void releaseTables(TupleTables& t) {
    releaseBlock(t.candidates.numbers);
    releaseBlock(t.rows);
}

// Makes the tuple the current one: its etalons become the candidates of the slots and
// every slot row is marked unmatched.
void setTuple(const PulseHeader* etalons, int32_t tupleSize, const int32_t* tuple, uint16_t savedEnergy,
              const RunShape& shape, TupleTables& t) {
    for (int32_t s = 0; s < tupleSize; ++s) {
        setPieceCandidate(etalons, tuple[s], savedEnergy, s, t.candidates);
        t.sharedSlot[s] = s;
        for (int32_t r = 0; r < s; ++r)
            if (tuple[r] == tuple[s]) {
                t.sharedSlot[s] = r;
                break;
            }
        std::fill_n(t.rows[s] + shape.length, shape.length, kNotMatched);
    }
}

// Best pieces of the slot's etalon over the range, for the positions not matched yet.
void matchRange(const SeriesHeader& series, const RunShape& shape, int32_t slot, PulseRange range, TupleTables& t) {
    int32_t* row = t.rows[t.sharedSlot[slot]];
    const PieceCandidates etalon = singleCandidate(t.candidates, slot);
    for (int32_t k = range.lo; k <= range.hi; ++k) {
        if (row[shape.length + k] != kNotMatched) continue;
        const PieceMatch piece = bestPiece(series.lpNoisyData, k, etalon);
        row[k] = piece.cost;
        row[shape.length + k] = piece.begin;
        row[2 * shape.length + k] = piece.end;
    }
}

// One trial of a tuple of tupleSize etalons entered at phase: the layered programme with
// the etalon of pulse j at slot (phase + j) mod T. False when the trial has no chain (no
// end cost below 9999999, or a layer that back-tracking cannot step to); otherwise the
// chain is in t.chain and distance is its end cost.
bool runTrial(const SeriesHeader& series, const RunShape& shape, int32_t tupleSize, int32_t phase, uint16_t wTmin,
              uint16_t wTmax, TupleTables& t, int32_t& distance) {
    const int32_t m = shape.pulses;
    if (m <= 0) return false;
    for (int32_t j = 0; j < m; ++j) {
        const int32_t slot = static_cast<int32_t>((static_cast<int64_t>(phase) + j) % tupleSize);
        matchRange(series, shape, slot, t.ranges[j], t);
        t.pulseRows[j] = t.rows[t.sharedSlot[slot]];
    }
    for (int32_t k = t.ranges[0].lo; k <= t.ranges[0].hi; ++k) t.costRows[0][k] = t.pulseRows[0][k];
    for (int32_t j = 1; j < m; ++j)
        fillLayer(t.costRows[j - 1], t.ranges[j - 1], t.ranges[j], wTmin, wTmax, kMissing6, t.pulseRows[j], t.scratch,
                  t.costRows[j]);
    const ScanResult end = findLeastCost(t.costRows[m - 1], t.ranges[m - 1], kMissing7);
    if (!traceChainPositions(t.costRows, t.ranges, m, end.position, wTmin, wTmax, kMissing6, t.chain.positions))
        return false;
    for (int32_t j = 0; j < m; ++j) {
        const int32_t slot = static_cast<int32_t>((static_cast<int64_t>(phase) + j) % tupleSize);
        const int32_t k = t.chain.positions[j];
        t.chain.etalons[j] = t.candidates.numbers[slot];
        t.chain.begins[j] = t.pulseRows[j][shape.length + k];
        t.chain.ends[j] = t.pulseRows[j][2 * shape.length + k];
    }
    t.chain.count = m;
    distance = end.cost;
    return true;
}

int32_t phasesTried(uint16_t subsetProceeding, int32_t tupleSize) {
    return subsetProceeding == 1 ? 1 : tupleSize;
}

RunShape shapeOf(const SeriesHeader& series) {
    return {series.wImpulseQuantity, static_cast<int32_t>(series.dwSeriesSize), series.wImpulseSize};
}

// The best chain with its tuple groups, or no chain and no groups.
void writeResult(bool found, int32_t tupleSize, int32_t phase, const TupleTables& t, SeriesHeader* series) {
    writeFoundChain(found ? viewChain(t.best) : kNoChain, series);
    writeTupleGroups(tupleSize, phase, found ? t.best.count : 0, series);
}
}  // namespace

int detectTuplesKnownNumber(Messages& messages, const PulseHeader* etalons, int32_t tupleSize, const int32_t* tuple,
                            uint16_t subsetProceeding, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                            ChainsHeader* chains, SeriesHeader* series) {
    const RunShape shape = shapeOf(*series);
    const int32_t slots = std::max(tupleSize, 0);
    TupleTables t{};
    if (!allocateTables(messages, shape, slots, "Нет памяти для ppDw[m]!", t)) return 0;
    setTuple(etalons, slots, tuple, savedEnergy, shape, t);
    resetChainsHeader(series->wImpulseQuantity, series->wImpulseQuantity, chains);
    // The ranges of a series of M pulses that starts within wTmax samples of its start and
    // ends within wTmax of its end; 64-bit, as M x wTmax leaves 32 bits.
    const int64_t l = shape.length, n = shape.impulseSize, m = shape.pulses;
    for (int64_t j = 0; j < m; ++j) {
        const int64_t lo = std::max(j * wTmin, l - (m - j) * wTmax);
        const int64_t hi = std::min(l - n - (m - 1 - j) * wTmin, (j + 1) * wTmax - n);
        t.ranges[j] = clampPulseRange(static_cast<int32_t>(std::min(lo, l)),
                                      static_cast<int32_t>(std::max<int64_t>(hi, -1)), shape.length, shape.impulseSize);
    }
    int32_t best = kMissing7, bestPhase = 0;
    bool found = false;
    const int32_t phases = slots > 0 ? phasesTried(subsetProceeding, slots) : 0;
    for (int32_t phase = 0; phase < phases; ++phase) {
        int32_t distance = 0;
        if (!runTrial(*series, shape, slots, phase, wTmin, wTmax, t, distance)) continue;
        insertChain(distance, kNoAlphabet, viewChain(t.chain), chains);
        if (distance < best) {
            best = distance;
            bestPhase = phase;
            found = true;
            copyChain(t.chain, t.best);
        }
    }
    writeResult(found, slots, bestPhase, t, series);
    releaseTables(t);
    return 1;
}

int recognizeTuplesKnownNumber(Messages& messages, const PulseHeader* etalons, const int32_t* tupleSizes,
                               const int32_t* const* tupleLists, int32_t tupleCount, uint16_t subsetProceeding,
                               uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy, ChainsHeader* chains,
                               SeriesHeader* series) {
    const RunShape shape = shapeOf(*series);
    int32_t largest = 0;
    for (int32_t i = 0; i < tupleCount; ++i) largest = std::max(largest, tupleSizes[i]);
    TupleTables t{};
    if (!allocateTables(messages, shape, largest, "Нет памяти для ppDw[]!", t)) return 0;
    resetChainsHeader(series->wImpulseQuantity, series->wImpulseQuantity, chains);
    for (int32_t j = 0; j < shape.pulses; ++j)
        t.ranges[j] =
            clampPulseRange(series->lpMinPositions[j], series->lpMaxPositions[j], shape.length, shape.impulseSize);
    int32_t best = kMissing7, recognised = 0, bestSize = 1, bestPhase = 0;
    for (int32_t i = 0; i < tupleCount; ++i) {
        const int32_t size = tupleSizes[i];
        if (size < 1) continue;
        setTuple(etalons, size, tupleLists[i], savedEnergy, shape, t);
        for (int32_t phase = 0; phase < phasesTried(subsetProceeding, size); ++phase) {
            int32_t distance = 0;
            if (!runTrial(*series, shape, size, phase, wTmin, wTmax, t, distance)) continue;
            if (distance < best) {
                best = distance;
                recognised = i + 1;
                bestSize = size;
                bestPhase = phase;
                copyChain(t.chain, t.best);
            }
            insertChain(distance, kNoAlphabet, viewChain(t.chain), chains);
        }
    }
    writeResult(recognised > 0, bestSize, bestPhase, t, series);
    series->wFoundTuple = static_cast<int16_t>(recognised);
    releaseTables(t);
    return recognised;
}
