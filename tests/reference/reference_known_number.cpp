/*
 * Places a known number of pulses in a series by a layered programme over the position windows
 * recorded in the series. forward fills a cost table one pulse after another, and backtrack then
 * reads the cheapest chain from its last pulse to its first. Detection runs this once with all
 * candidates competing at every position. Recognition runs it once for each candidate alone and
 * keeps the candidate with the least distance. Both reset the chains header before offering chains
 * to it and write the result, possibly empty, into the series.
 */
#include "tests/reference/reference_known_number.h"

#include <algorithm>
#include <vector>

#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "model/series_header.h"
#include "tests/reference/reference_chain.h"
#include "tests/reference/reference_piece_matching.h"

namespace {
// The tables are indexed by pulse and by absolute series position; only cells inside lo..hi of a
// pulse are filled and read.
struct Layers {
    int32_t pulses, length, impulseSize;
    std::vector<int32_t> lo, hi;  // recorded windows, cut to 0..L - n
    ReferenceTable cost, begin, end, etalon;
};

Layers layersOf(const SeriesHeader& series) {
    Layers t{series.wImpulseQuantity,
             static_cast<int32_t>(series.dwSeriesSize),
             series.wImpulseSize,
             {},
             {},
             {},
             {},
             {},
             {}};
    for (int32_t j = 0; j < t.pulses; ++j) {
        // The windows must already be recorded in the series. With length 20 and impulse size 4, a
        // window of -2..18 becomes 0..16, so every start is a valid index and its pulse fits.
        t.lo.push_back(std::max<int32_t>(series.lpMinPositions[j], 0));
        t.hi.push_back(std::min<int32_t>(series.lpMaxPositions[j], t.length - t.impulseSize));
    }
    for (ReferenceTable* table : {&t.cost, &t.begin, &t.end, &t.etalon})
        table->assign(t.pulses, std::vector<int32_t>(t.length, 0));
    return t;
}

// Every cell in the windows is rewritten, so the same tables can serve one candidate after
// another. The candidate list must not be empty.
void forward(const SeriesHeader& series, const std::vector<ReferenceCandidate>& candidates, uint16_t wTmin,
             uint16_t wTmax, int32_t penaltyStart, Layers& t) {
    for (int32_t j = 0; j < t.pulses; ++j) {
        for (int32_t k = t.lo[j]; k <= t.hi[j]; ++k) {
            int32_t penalty = 0;
            if (j >= 1) {
                // The start value is also a ceiling: a position whose predecessors are all missing
                // or no cheaper keeps it as its penalty.
                penalty = penaltyStart;
                // With k = 20, wTmin = 4 and wTmax = 7 the previous pulse is sought at 13..16.
                for (int32_t l = k - wTmax; l <= k - wTmin; ++l)
                    if (l >= t.lo[j - 1] && l <= t.hi[j - 1] && t.cost[j - 1][l] < penalty) penalty = t.cost[j - 1][l];
            }
            const PieceMatch piece = referenceBestPiece(series.lpNoisyData, k, candidates);
            t.cost[j][k] = wrapAdd(penalty, piece.cost);
            t.begin[j][k] = piece.begin;
            t.end[j][k] = piece.end;
            t.etalon[j][k] = piece.etalon - 1;
        }
    }
}

// The chain from the first least end cost below endStart; false when some pulse has no
// position to take.
bool backtrack(const Layers& t, uint16_t wTmin, uint16_t wTmax, int32_t endStart, int32_t& distance,
               ReferenceChain& chain) {
    // Without pulses there is no last layer, and last would index the tables at -1.
    if (t.pulses <= 0) return false;
    const int32_t last = t.pulses - 1;
    int32_t least = endStart, at = -1;
    for (int32_t k = t.lo[last]; k <= t.hi[last]; ++k)
        if (t.cost[last][k] < least) least = t.cost[last][k], at = k;
    if (at < 0) return false;
    std::vector<int32_t> positions(t.pulses);
    positions[last] = at;
    for (int32_t j = last - 1; j >= 0; --j) {
        int32_t best = 999999999, found = -1;
        // Predecessors are not stored but searched again, in ascending order with a strict
        // comparison, so the leftmost of equal costs is taken.
        for (int32_t l = positions[j + 1] - wTmax; l <= positions[j + 1] - wTmin; ++l)
            if (l >= t.lo[j] && l <= t.hi[j] && t.cost[j][l] < best) best = t.cost[j][l], found = l;
        // Neither distance nor chain has been written yet, so a failure leaves the caller's values
        // as they were.
        if (found < 0) return false;
        positions[j] = found;
    }
    chain = {};
    for (int32_t j = 0; j < t.pulses; ++j) {
        const int32_t k = positions[j];
        chain.etalons.push_back(t.etalon[j][k] + 1);
        chain.positions.push_back(k);
        chain.begins.push_back(t.begin[j][k]);
        chain.ends.push_back(t.end[j][k]);
    }
    distance = least;
    return true;
}
}  // namespace

int referenceDetectKnownNumber(Messages&, const PulseHeader* etalons, uint16_t candidateCount,
                               const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                               ChainsHeader* chains, SeriesHeader* series) {
    Layers t = layersOf(*series);
    std::vector<ReferenceCandidate> list;
    for (int32_t c = 0; c < candidateCount; ++c)
        list.push_back(referenceCandidate(etalons, candidates[c], t.impulseSize, savedEnergy));
    resetChainsHeader(t.pulses, t.pulses, chains);
    ReferenceChain chain;
    int32_t distance = 0;
    // An empty list leaves the tables at zero, and backtracking through them could yield a chain
    // that matches nothing, so both steps are guarded.
    if (!list.empty()) forward(*series, list, wTmin, wTmax, 999999, t);
    if (!list.empty() && backtrack(t, wTmin, wTmax, 9999999, distance, chain)) {
        writeFoundChain(chain.view(), series);
        insertChain(distance, kNoAlphabet, chain.view(), chains);
    } else {
        // A failed search still writes to the series, replacing any earlier chain with an empty
        // one; the return value is 1 either way.
        writeFoundChain(ReferenceChain{}.view(), series);
    }
    return 1;
}

int referenceRecognizeKnownNumber(Messages&, const PulseHeader* etalons, uint16_t candidateCount,
                                  const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                  ChainsHeader* chains, SeriesHeader* series) {
    Layers t = layersOf(*series);
    resetChainsHeader(t.pulses, t.pulses, chains);
    int32_t best = 999999999, recognised = -1;
    ReferenceChain bestChain;
    for (int32_t c = 0; c < candidateCount; ++c) {
        std::vector<ReferenceCandidate> single{referenceCandidate(etalons, candidates[c], t.impulseSize, savedEnergy)};
        // A single candidate means one etalon for the whole chain. Both limits are higher here
        // than in detection, so costlier chains still count.
        forward(*series, single, wTmin, wTmax, 999999999, t);
        ReferenceChain chain;
        int32_t distance = 0;
        if (!backtrack(t, wTmin, wTmax, 999999999, distance, chain)) continue;
        insertChain(distance, kNoAlphabet, chain.view(), chains);
        // The result is the candidate's number from the list, not its index. Ties keep the earlier
        // candidate, and -1 remains if none gave a chain.
        if (distance < best) best = distance, recognised = candidates[c], bestChain = chain;
    }
    writeFoundChain(bestChain.view(), series);
    return recognised;
}
