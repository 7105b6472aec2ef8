/*
 * Fits a known number of pulses to the series when the etalons repeat in tuple order. Both entry
 * points first fix the admissible starts of every pulse, then run one dynamic programming trial
 * per tuple and phase: costs are built pulse by pulse from the left, and the chain is read back
 * from the cheapest last pulse. Each chain found is offered to the chain list, while the cheapest
 * one is written to the series together with its tuple groups. Detection works out the starts from
 * the period limits; recognition takes them from the series and also reports which tuple won.
 */
#include <algorithm>
#include <vector>

#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "detect/tuple_groups.h"
#include "model/series_header.h"
#include "tests/reference/reference_chain.h"
#include "tests/reference/reference_piece_matching.h"
#include "tests/reference/reference_tuples.h"

namespace {
struct Run {
    int32_t pulses, length, impulseSize;
    std::vector<int32_t> lo, hi;  // admissible starts of every pulse, cut to 0..L - n
};

// The ranges start empty; addRange must be called once per pulse, in pulse order, before a trial
// reads them.
Run runOf(const SeriesHeader& series) {
    return {series.wImpulseQuantity, static_cast<int32_t>(series.dwSeriesSize), series.wImpulseSize, {}, {}};
}

// A range without a valid start ends with lo above hi, so loops over it do nothing. With L = 10
// and n = 3 a range of -2..9 becomes 0..7.
void addRange(int64_t lo, int64_t hi, Run& run) {
    run.lo.push_back(static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(lo, 0), run.length)));
    run.hi.push_back(static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(hi, run.length - run.impulseSize), -1)));
}

// One trial: tuple etalons t, phase h. False when there is no chain.
bool trial(const SeriesHeader& series, const Run& run, const std::vector<ReferenceCandidate>& t, int32_t phase,
           uint16_t wTmin, uint16_t wTmax, int32_t& distance, ReferenceChain& chain) {
    const int32_t m = run.pulses, size = static_cast<int32_t>(t.size());
    if (m <= 0) return false;
    ReferenceTable cost(m, std::vector<int32_t>(run.length, 0)), begin = cost, end = cost;
    for (int32_t j = 0; j < m; ++j) {
        // With three etalons and phase 2 the pulses take etalons 2, 0, 1, 2 and so on.
        const std::vector<ReferenceCandidate> etalon{t[(phase + j) % size]};
        for (int32_t k = run.lo[j]; k <= run.hi[j]; ++k) {
            int32_t penalty = 0;
            if (j >= 1) {
                // Without a predecessor below this bound the position keeps a large finite
                // penalty; reading back then finds nothing below the same bound and rejects the
                // chain.
                penalty = 999999;
                for (int32_t l = k - wTmax; l <= k - wTmin; ++l)
                    if (l >= run.lo[j - 1] && l <= run.hi[j - 1] && cost[j - 1][l] < penalty) penalty = cost[j - 1][l];
            }
            const PieceMatch piece = referenceBestPiece(series.lpNoisyData, k, etalon);
            cost[j][k] = wrapAdd(penalty, piece.cost);
            begin[j][k] = piece.begin;
            end[j][k] = piece.end;
        }
    }
    int32_t least = 9999999, at = -1;
    for (int32_t k = run.lo[m - 1]; k <= run.hi[m - 1]; ++k)
        if (cost[m - 1][k] < least) least = cost[m - 1][k], at = k;
    if (at < 0) return false;
    std::vector<int32_t> positions(m);
    positions[m - 1] = at;
    // Predecessors are not stored but searched again with the window, order and strict comparison
    // of the forward pass, so ties give the same position.
    for (int32_t j = m - 2; j >= 0; --j) {
        int32_t best = 999999, found = -1;
        for (int32_t l = positions[j + 1] - wTmax; l <= positions[j + 1] - wTmin; ++l)
            if (l >= run.lo[j] && l <= run.hi[j] && cost[j][l] < best) best = cost[j][l], found = l;
        if (found < 0) return false;
        positions[j] = found;
    }
    chain = {};
    for (int32_t j = 0; j < m; ++j) {
        chain.etalons.push_back(t[(phase + j) % size].number);
        chain.positions.push_back(positions[j]);
        chain.begins.push_back(begin[j][positions[j]]);
        chain.ends.push_back(end[j][positions[j]]);
    }
    distance = least;
    return true;
}

// List order and repeats are kept, because the phase indexes into them.
std::vector<ReferenceCandidate> tupleOf(const PulseHeader* etalons, int32_t size, const int32_t* list,
                                        int32_t impulseSize, uint16_t savedEnergy) {
    std::vector<ReferenceCandidate> t;
    for (int32_t s = 0; s < size; ++s) t.push_back(referenceCandidate(etalons, list[s], impulseSize, savedEnergy));
    return t;
}

void writeResult(bool found, const ReferenceChain& best, int32_t size, int32_t phase, SeriesHeader* series) {
    writeFoundChain(found ? best.view() : ChainView{0, nullptr, nullptr, nullptr, nullptr}, series);
    writeTupleGroups(size, phase, found ? static_cast<int32_t>(best.positions.size()) : 0, series);
}
}  // namespace

int referenceDetectTuplesKnownNumber(Messages&, const PulseHeader* etalons, int32_t tupleSize, const int32_t* tuple,
                                     uint16_t subsetProceeding, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                     ChainsHeader* chains, SeriesHeader* series) {
    Run run = runOf(*series);
    const int64_t l = run.length, n = run.impulseSize, m = run.pulses;
    // A pulse must leave room for those before and after it. With L = 20, n = 3, three pulses and
    // periods 5..8, pulse 1 may start from max(5, 4) = 5 up to min(12, 13) = 12.
    for (int64_t j = 0; j < m; ++j)
        addRange(std::max(j * wTmin, l - (m - j) * wTmax), std::min(l - n - (m - 1 - j) * wTmin, (j + 1) * wTmax - n),
                 run);
    resetChainsHeader(run.pulses, run.pulses, chains);
    int32_t best = 9999999, bestPhase = 0;
    bool found = false;
    ReferenceChain bestChain;
    if (tupleSize >= 1) {
        const auto t = tupleOf(etalons, tupleSize, tuple, run.impulseSize, savedEnergy);
        // When subsetProceeding is 1 the chain must begin with the first etalon of the tuple;
        // otherwise every rotation is tried.
        for (int32_t phase = 0; phase < (subsetProceeding == 1 ? 1 : tupleSize); ++phase) {
            int32_t distance = 0;
            ReferenceChain chain;
            if (!trial(*series, run, t, phase, wTmin, wTmax, distance, chain)) continue;
            insertChain(distance, kNoAlphabet, chain.view(), chains);
            // Equal distances keep the earlier phase.
            if (distance < best) best = distance, bestPhase = phase, found = true, bestChain = chain;
        }
    }
    writeResult(found, bestChain, tupleSize, bestPhase, series);
    return 1;
}

int referenceRecognizeTuplesKnownNumber(Messages&, const PulseHeader* etalons, const int32_t* tupleSizes,
                                        const int32_t* const* tupleLists, int32_t tupleCount, uint16_t subsetProceeding,
                                        uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy, ChainsHeader* chains,
                                        SeriesHeader* series) {
    Run run = runOf(*series);
    for (int32_t j = 0; j < run.pulses; ++j) addRange(series->lpMinPositions[j], series->lpMaxPositions[j], run);
    resetChainsHeader(run.pulses, run.pulses, chains);
    int32_t best = 9999999, recognised = 0, bestSize = 1, bestPhase = 0;
    ReferenceChain bestChain;
    for (int32_t i = 0; i < tupleCount; ++i) {
        const int32_t size = tupleSizes[i];
        // A skipped tuple still uses up its index, so the result is the place in the caller's
        // list, counted from 1, with 0 for none.
        if (size < 1) continue;
        const auto t = tupleOf(etalons, size, tupleLists[i], run.impulseSize, savedEnergy);
        for (int32_t phase = 0; phase < (subsetProceeding == 1 ? 1 : size); ++phase) {
            int32_t distance = 0;
            ReferenceChain chain;
            if (!trial(*series, run, t, phase, wTmin, wTmax, distance, chain)) continue;
            if (distance < best)
                best = distance, recognised = i + 1, bestSize = size, bestPhase = phase, bestChain = chain;
            insertChain(distance, kNoAlphabet, chain.view(), chains);
        }
    }
    writeResult(recognised > 0, bestChain, bestSize, bestPhase, series);
    series->wFoundTuple = static_cast<int16_t>(recognised);
    return recognised;
}
