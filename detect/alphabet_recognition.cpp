/*
 * Finds which of the series' selected alphabets explains the noisy samples at the least distance.
 * Both drivers hand a search to recognizeAlphabet, which runs it per alphabet, enters each chain
 * found into the chains header and writes the best one back to the series. For a known number of
 * pulses the search is a layered dynamic programme: match the best piece at each position, build
 * up costs pulse by pulse, then trace the cheapest chain back. The searches report through
 * chain.count: negative for out of memory, 0 for no chain, otherwise the number of pulses.
 */
#include "detect/alphabet_recognition.h"

#include <algorithm>

#include "detect/chain_buffer.h"
#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "detect/layered_chain.h"
#include "detect/piece_matching.h"
#include "detect/unknown_number.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {

// Starts of pulse j of M: the first pulse ends within the first wTmax samples, the last
// starts no earlier than L - wTmax, and room is left for the pulses still to come. In
// 64 bits, since M x wTmax leaves 32; then cut to the positions 0..L - n.
PulseRange pulseRange(int64_t j, int64_t pulses, uint16_t wTmin, uint16_t wTmax, int32_t length, int32_t impulseSize) {
    // With M = 3, wTmin = 10, wTmax = 20, L = 50 and n = 8 the ranges are 0..12, 10..32 and
    // 30..42.
    const int64_t lo = std::max(j * wTmin, length - (pulses - j) * wTmax);
    const int64_t hi = std::min(length - impulseSize - (pulses - 1 - j) * wTmin, (j + 1) * wTmax - impulseSize);
    // lo is never negative and hi never exceeds length - impulseSize, so limiting the other side
    // of each makes the narrowing to 32 bits lossless; a range that was empty stays empty.
    return clampPulseRange(static_cast<int32_t>(std::min<int64_t>(lo, length)),
                           static_cast<int32_t>(std::max<int64_t>(hi, -1)), length, impulseSize);
}

// The loop both drivers share: search is called with an alphabet's size, its etalons and
// the chain to fill, and returns the distance as the search functions do.
template <class Search>
int recognizeAlphabet(int32_t capacity, ChainsHeader* chains, SeriesHeader* series, Search search) {
    // Returns before the reset below, so the chains header and the found chain keep their earlier
    // content.
    if (series->wAlphabets == 0) return 0;
    // One block holds two chains of equal capacity: the one being searched and the best so far.
    // Releasing it ends both.
    int32_t* block = allocateArray<int32_t>(2 * static_cast<std::size_t>(chainBufferWords(capacity)));
    if (!block) return 0;
    ChainBuffer chain = bindChainBuffer(capacity, block);
    ChainBuffer best = bindChainBuffer(capacity, block + chainBufferWords(capacity));
    resetChainsHeader(series->wImpulseQuantity, series->wMaxPulses, chains);
    int32_t bestDistance = kMissing9;
    int recognised = 0;
    for (int a = 0; a < series->wAlphabets; ++a) {
        const int32_t distance =
            search(static_cast<uint16_t>(series->selectedAlphabetSize[a]), series->selectedAlphabetList[a], chain);
        // Must be tested before the distance is used, since the 0 returned in this case would win
        // as the best. Chains of earlier alphabets stay in the header, but the series' found chain
        // is not rewritten.
        if (chain.count < 0) {  // out of memory, already said
            releaseBlock(block);
            return 0;
        }
        if (chain.count == 0) continue;
        // Alphabets are numbered from 1 here, which leaves 0 to mean that none was recognised.
        insertChain(distance, a + 1, viewChain(chain), chains);
        // Strictly less, so on equal distances the earlier alphabet in the list is kept.
        if (distance < bestDistance) {
            bestDistance = distance;
            recognised = a + 1;
            copyChain(chain, best);
        }
    }
    writeFoundChain(viewChain(best), series);
    series->wFoundAlphabet = static_cast<uint16_t>(recognised);
    releaseBlock(block);
    return recognised;
}

}  // namespace

int32_t detectKnownNumberByIntervals(Messages& messages, const PulseHeader* etalons, uint16_t pulses, uint16_t listSize,
                                     const uint16_t* list, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                     ChainBuffer& chain, const SeriesHeader* series) {
    // Stays 0 on each path that finds no chain; it is set to pulses only once the trace has
    // succeeded.
    chain.count = 0;
    if (pulses == 0 || listSize == 0) return kMissing7;
    const int32_t length = static_cast<int32_t>(series->dwSeriesSize), n = series->wImpulseSize;
    const std::size_t m = pulses, l = static_cast<std::size_t>(length);
    int32_t** costRows = allocateArray<int32_t*>(m);
    if (!costRows) {
        messages.messageBox("Нет памяти для ppDw!", nullptr, MessageIcon::None);
        chain.count = -1;
        return 0;
    }
    const std::size_t candidateWords = pieceCandidatesWords(listSize, n);
    const std::size_t scratchWords = static_cast<std::size_t>(fillLayerScratchWords(length));
    // Order in the block: candidates, ranges, four arrays per position, scratch, then one cost row
    // per pulse. For m = 3 and l = 50 that is 6 + 200 + 150 = 356 words besides candidates and
    // scratch. The pointer steps below must follow the same sizes.
    int32_t* block = allocateArray<int32_t>(candidateWords + 2 * m + 4 * l + scratchWords + m * l);
    if (!block) {
        releaseBlock(costRows);
        messages.messageBox("Нет памяти для ppDw[m]!", nullptr, MessageIcon::None);
        chain.count = -1;
        return 0;
    }
    PieceCandidates candidates = bindPieceCandidates(listSize, n, block);
    for (int32_t c = 0; c < listSize; ++c) setPieceCandidate(etalons, list[c], savedEnergy, c, candidates);
    int32_t* next = block + candidateWords;
    // Two words are reserved per range, so PulseRange must not grow beyond two int32_t.
    auto* ranges = reinterpret_cast<PulseRange*>(next);
    next += 2 * m;
    int32_t* pieceCost = next;
    int32_t* pieceEtalon = next + l;
    int32_t* pieceBegin = next + 2 * l;
    int32_t* pieceEnd = next + 3 * l;
    int32_t* scratch = next + 4 * l;
    next += 4 * l + scratchWords;
    // Each row spans the whole series, so costs are indexed by the absolute position and not by
    // the offset within the pulse's range.
    for (std::size_t j = 0; j < m; ++j, next += l) costRows[j] = next;

    for (int32_t j = 0; j < pulses; ++j) ranges[j] = pulseRange(j, pulses, wTmin, wTmax, length, n);
    // The best piece does not depend on the pulse, and the ranges only move right as the
    // pulse index grows: every position is matched once.
    const PieceTable pieces{pieceCost, pieceEtalon, pieceBegin, pieceEnd};
    int32_t matchedUpTo = -1;
    for (int32_t j = 0; j < pulses; ++j) {
        // Ranges 0..12, 10..32 and 30..42 are matched as 0..12, 13..32 and 33..42, so overlaps are
        // not computed twice.
        const int32_t first = std::max(ranges[j].lo, matchedUpTo + 1);
        if (first <= ranges[j].hi) bestPieces(series->lpNoisyData, first, ranges[j].hi, candidates, pieces);
        matchedUpTo = std::max(matchedUpTo, ranges[j].hi);
    }
    // The first pulse has no predecessor, so its cost is that of the piece alone. Each later layer
    // reads the one before it, which fixes the order of the loop below.
    for (int32_t k = ranges[0].lo; k <= ranges[0].hi; ++k) costRows[0][k] = pieceCost[k];
    for (int32_t j = 1; j < pulses; ++j)
        fillLayer(costRows[j - 1], ranges[j - 1], ranges[j], wTmin, wTmax, kMissing6, pieceCost, scratch, costRows[j]);
    const ScanResult end = findLeastCost(costRows[pulses - 1], ranges[pulses - 1], kMissing7);
    int32_t distance = kMissing7;
    // Writes the positions straight into the caller's chain, which therefore needs room for at
    // least `pulses` entries. If no chain can be traced, the count stays 0 and the distance stays
    // kMissing7.
    if (traceChainPositions(costRows, ranges, pulses, end.position, wTmin, wTmax, kMissing9, chain.positions)) {
        for (int32_t j = 0; j < pulses; ++j) {
            // The piece arrays are indexed by position, so the traced position alone is enough to
            // look up the etalon and its bounds.
            const int32_t k = chain.positions[j];
            chain.etalons[j] = pieceEtalon[k];
            chain.begins[j] = pieceBegin[k];
            chain.ends[j] = pieceEnd[k];
        }
        chain.count = pulses;
        distance = end.cost;
    }
    releaseBlock(block);
    releaseBlock(costRows);
    return distance;
}

int recognizeAlphabetKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t wTmin, uint16_t wTmax,
                                 uint16_t savedEnergy, ChainsHeader* chains, SeriesHeader* series) {
    const uint16_t pulses = series->wImpulseQuantity;
    return recognizeAlphabet(pulses, chains, series, [&](uint16_t size, const uint16_t* list, ChainBuffer& chain) {
        return detectKnownNumberByIntervals(messages, etalons, pulses, size, list, wTmin, wTmax, savedEnergy, chain,
                                            series);
    });
}

int recognizeAlphabetUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t wTmin, uint16_t wTmax,
                                   uint16_t savedEnergy, ChainsHeader* chains, SeriesHeader* series) {
    // The number of pulses is not known beforehand, so the buffers are sized for wMaxPulses, and
    // the search itself sets how many entries count.
    return recognizeAlphabet(series->wMaxPulses, chains, series,
                             [&](uint16_t size, const uint16_t* list, ChainBuffer& chain) {
                                 return detectUnknownNumberInAlphabet(messages, etalons, size, list, wTmin, wTmax,
                                                                      savedEnergy, chain, series);
                             });
}
