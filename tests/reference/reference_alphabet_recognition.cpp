/*
 * Finds which alphabet explains a series best by searching each alphabet on its own and keeping
 * the cheapest chain. Both entry points hand recognizeAlphabet a search as a callback: a layered
 * programme for a known number of pulses, or the literal detector for an unknown one. The loop
 * resets the chains header first, offers it every chain found, and finally writes the winner and
 * its 1-based alphabet number into the series. A search reports failure by leaving its chain
 * empty, not by its distance.
 */
#include "tests/reference/reference_alphabet_recognition.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "detect/piece_matching.h"
#include "model/series_header.h"
#include "tests/reference/reference_piece_matching.h"
#include "tests/reference/reference_unknown_number.h"

namespace {

using Table = std::vector<std::vector<int32_t>>;

// The view only borrows the chain's vectors, so the chain must stay alive and unchanged while the
// view is in use.
ChainView viewOf(const ReferenceChain& chain) {
    return {static_cast<int32_t>(chain.positions.size()), chain.etalons.data(), chain.positions.data(),
            chain.begins.data(), chain.ends.data()};
}

// The layered programme for M pulses from the list with ranges from wTmin and wTmax.
int32_t knownNumberByIntervals(const PulseHeader* etalons, int32_t pulses, uint16_t listSize, const uint16_t* list,
                               uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy, ReferenceChain& chain,
                               const SeriesHeader& series) {
    // Cleared before any return, so every failure below leaves the empty chain that
    // recognizeAlphabet skips.
    chain = {};
    if (pulses == 0 || listSize == 0) return 9999999;
    // 64-bit values keep products such as (M - j) * wTmax from overflowing before the windows are
    // cut.
    const int64_t L = series.dwSeriesSize, n = series.wImpulseSize, M = pulses;
    std::vector<ReferenceCandidate> candidates;
    for (int32_t c = 0; c < listSize; ++c)
        candidates.push_back(referenceCandidate(etalons, list[c], static_cast<int32_t>(n), savedEnergy));
    std::vector<int32_t> lo(pulses), hi(pulses);
    for (int64_t j = 0; j < M; ++j) {
        // Pulse j needs j smallest gaps before it and must leave no more than M - j largest gaps
        // to the end. With L = 20, n = 4, M = 3, wTmin = 4, wTmax = 7 the windows are 0..3, 6..10
        // and 13..16.
        lo[j] = static_cast<int32_t>(std::min(L, std::max({int64_t{0}, j * wTmin, L - (M - j) * wTmax})));
        hi[j] = static_cast<int32_t>(
            std::max(int64_t{-1}, std::min({L - n, L - n - (M - 1 - j) * wTmin, (j + 1) * wTmax - n})));
    }
    Table cost(pulses, std::vector<int32_t>(L, 0)), begin = cost, end = cost, etalon = cost;
    for (int32_t j = 0; j < pulses; ++j) {
        for (int32_t k = lo[j]; k <= hi[j]; ++k) {
            int32_t penalty = 0;
            if (j >= 1) {
                // A position with no predecessor in reach keeps this penalty instead of being
                // barred. The window test on l also keeps negative indices out of the table.
                penalty = 999999;
                for (int32_t l = k - wTmax; l <= k - wTmin; ++l)
                    if (l >= lo[j - 1] && l <= hi[j - 1] && cost[j - 1][l] < penalty) penalty = cost[j - 1][l];
            }
            PieceMatch piece = referenceBestPiece(series.lpNoisyData, k, candidates);
            cost[j][k] = wrapAdd(penalty, piece.cost);
            begin[j][k] = piece.begin;
            end[j][k] = piece.end;
            etalon[j][k] = piece.etalon - 1;
        }
    }
    int32_t distance = 9999999, at = -1;
    // Strict comparison keeps the leftmost of equally cheap ends.
    for (int32_t k = lo[pulses - 1]; k <= hi[pulses - 1]; ++k)
        if (cost[pulses - 1][k] < distance) distance = cost[pulses - 1][k], at = k;
    if (at < 0) return 9999999;
    std::vector<int32_t> positions(pulses);
    positions[pulses - 1] = at;
    // No predecessors were stored, so each is searched again in the same gap range, and the first
    // least cost is taken.
    for (int32_t j = pulses - 2; j >= 0; --j) {
        int32_t least = 999999999, found = -1;
        for (int32_t l = positions[j + 1] - wTmax; l <= positions[j + 1] - wTmin; ++l)
            if (l >= lo[j] && l <= hi[j] && cost[j][l] < least) least = cost[j][l], found = l;
        if (found < 0) return 9999999;
        positions[j] = found;
    }
    for (int32_t j = 0; j < pulses; ++j) {
        const int32_t k = positions[j];
        chain.positions.push_back(k);
        chain.etalons.push_back(etalon[j][k] + 1);
        chain.begins.push_back(begin[j][k]);
        chain.ends.push_back(end[j][k]);
    }
    return distance;
}

using AlphabetSearch = std::function<int32_t(uint16_t size, const uint16_t* list, ReferenceChain& chain)>;

int recognizeAlphabet(ChainsHeader* chains, SeriesHeader* series, const AlphabetSearch& search) {
    // Without alphabets both the chains header and the series stay untouched.
    if (series->wAlphabets == 0) return 0;
    resetChainsHeader(series->wImpulseQuantity, series->wMaxPulses, chains);
    int32_t best = 999999999;
    int recognised = 0;
    ReferenceChain bestChain;
    for (int a = 0; a < series->wAlphabets; ++a) {
        ReferenceChain chain;
        const int32_t distance =
            search(static_cast<uint16_t>(series->selectedAlphabetSize[a]), series->selectedAlphabetList[a], chain);
        if (chain.positions.empty()) continue;
        insertChain(distance, a + 1, viewOf(chain), chains);
        // On equal distances the earlier alphabet stays the winner.
        if (distance < best) best = distance, recognised = a + 1, bestChain = chain;
    }
    // If no alphabet gave a chain, this writes the empty chain, and the number recorded and
    // returned is 0.
    writeFoundChain(viewOf(bestChain), series);
    series->wFoundAlphabet = static_cast<uint16_t>(recognised);
    return recognised;
}

}  // namespace

int referenceRecognizeAlphabetKnownNumber(Messages&, const PulseHeader* etalons, uint16_t wTmin, uint16_t wTmax,
                                          uint16_t savedEnergy, ChainsHeader* chains, SeriesHeader* series) {
    return recognizeAlphabet(chains, series, [&](uint16_t size, const uint16_t* list, ReferenceChain& chain) {
        return knownNumberByIntervals(etalons, series->wImpulseQuantity, size, list, wTmin, wTmax, savedEnergy, chain,
                                      *series);
    });
}

int referenceRecognizeAlphabetUnknownNumber(Messages&, const PulseHeader* etalons, uint16_t wTmin, uint16_t wTmax,
                                            uint16_t savedEnergy, ChainsHeader* chains, SeriesHeader* series) {
    // The pulse count is not passed on here: the detector settles it for each alphabet separately.
    return recognizeAlphabet(chains, series, [&](uint16_t size, const uint16_t* list, ReferenceChain& chain) {
        return referenceDetectUnknownNumberInAlphabet(etalons, size, list, wTmin, wTmax, savedEnergy, chain, *series);
    });
}
