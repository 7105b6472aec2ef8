/*
 * Finds chains whose pulse count is not given, with etalons repeating in tuple order. Each entry
 * point builds the position sets, runs a layered search in which a layer stands for one place in
 * the tuple, and stores the results in the chain list and the series. A step to the next pulse
 * moves to the next layer and wraps after the last, so the walk back goes through the layers in
 * reverse. Once built, the position sets serve every search of the call and are freed after the
 * results are written.
 */
#include <algorithm>
#include <vector>

#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "detect/position_sets.h"
#include "detect/tuple_groups.h"
#include "detect/tuples_debug_text.h"
#include "model/series_header.h"
#include "platform/messages.h"
#include "tests/reference/reference_chain.h"
#include "tests/reference/reference_piece_matching.h"
#include "tests/reference/reference_tuples.h"

namespace {
// Interval ends belong to the set: 2..4 and 7..7 give 2, 3, 4, 7.
std::vector<int32_t> positionsOf(const IntervalSet& set) {
    std::vector<int32_t> out;
    for (int i = 0; i < set.wCount; ++i)
        for (int32_t p = set.lpIntervalBegins[i]; p <= set.lpIntervalEnds[i]; ++p) out.push_back(p);
    return out;
}

// The rows point into the table, which must outlive them and keep its size.
std::vector<const int32_t*> rowsOf(const ReferenceTable& table) {
    std::vector<const int32_t*> rows;
    for (const auto& row : table) rows.push_back(row.data());
    return rows;
}

// The layered search over tuple t on layers layers; false when no end cost is below inf
// or the chain is longer than capacity.
bool search(Messages& messages, const SeriesHeader& series, const PositionSets& sets,
            const std::vector<ReferenceCandidate>& t, int32_t layers, int32_t capacity, uint16_t wTmin, uint16_t wTmax,
            int32_t inf, bool debugging, int32_t& distance, ReferenceChain& chain) {
    const int32_t n = series.wImpulseSize;
    // A pulse must fit whole: L = 10 and n = 3 leave the 8 starts 0..7, and a series too short
    // leaves none.
    const int32_t positions = std::max<int32_t>(static_cast<int32_t>(series.dwSeriesSize) - n + 1, 0);
    ReferenceTable cost(layers, std::vector<int32_t>(positions, inf)), pred = cost;
    ReferenceTable etalon(layers, std::vector<int32_t>(positions, 0)), first = etalon;
    ReferenceTable last(layers, std::vector<int32_t>(positions, n - 1));
    if (layers <= 0) return false;
    // The etalon is kept counted from 0 and gets its 1 back when the chain is read.
    auto piece = [&](int32_t u, int32_t p) {
        const PieceMatch match = referenceBestPiece(series.lpNoisyData, p, {t[u]});
        etalon[u][p] = match.etalon - 1;
        first[u][p] = match.begin;
        last[u][p] = match.end;
        return match.cost;
    };
    // These positions can only open a chain, so only layer 0, the first etalon of the tuple, is
    // filled; the other layers stay at inf.
    for (int32_t p : positionsOf(*sets.onlyFirst)) {
        cost[0][p] = piece(0, p);
        pred[0][p] = -1;
    }
    if (debugging)
        messages.messageBox(describeChainStarts(*sets.onlyFirst, cost[0].data(), pred[0].data(), inf),
                            " About TuplesDetection ", MessageIcon::None);
    for (int32_t p : positionsOf(*sets.both)) {
        for (int32_t u = 0; u < layers; ++u) {
            const int32_t c = piece(u, p);
            const int32_t v = u == 0 ? layers - 1 : u - 1;
            // Starting from 0 admits only predecessors with a negative cost, which lower the
            // total. With a piece cost of -10, a predecessor at -40 gives -50; without one, layer
            // 0 opens a new chain at -10 and the other layers are set to inf.
            int32_t best = 0, from = -2;
            for (int32_t m = p - wTmax; m <= p - wTmin; ++m)
                if (m >= 0 && cost[v][m] < best) best = cost[v][m], from = m;
            if (best < 0) {
                cost[u][p] = wrapAdd(best, c);
                pred[u][p] = from;
            } else if (u == 0) {
                cost[0][p] = c;
                pred[0][p] = -1;
            } else {
                cost[u][p] = inf;
                pred[u][p] = -2;
            }
        }
    }
    if (debugging)
        messages.messageBox(describeChainSteps(*sets.both, layers, rowsOf(cost).data(), rowsOf(pred).data(), inf),
                            " About TuplesDetection ", MessageIcon::None);
    for (int32_t p : positionsOf(*sets.onlyLater)) {
        for (int32_t u = 0; u < layers; ++u) {
            const int32_t c = piece(u, p);
            const int32_t v = u == 0 ? layers - 1 : u - 1;
            // Here the bound is inf rather than 0, so a predecessor with a positive cost is
            // accepted as well.
            int32_t best = inf, from = -2;
            for (int32_t m = p - wTmax; m <= p - wTmin; ++m)
                if (m >= 0 && cost[v][m] < best) best = cost[v][m], from = m;
            cost[u][p] = wrapAdd(best, c);
            pred[u][p] = from;
        }
    }
    // Ties go to the first position visited, then to the lowest layer.
    int32_t least = inf, endPosition = -1, endLayer = 0;
    for (int32_t p : positionsOf(*sets.last))
        for (int32_t u = 0; u < layers; ++u)
            if (cost[u][p] < least) least = cost[u][p], endPosition = p, endLayer = u;
    if (endPosition < 0) return false;
    chain = {};
    // Both -1, a chain start, and -2, no predecessor, end the walk. Inserting at the front turns
    // it into first-to-last order.
    for (int32_t p = endPosition, u = endLayer; p >= 0 && p < positions;
         p = pred[u][p], u = u == 0 ? layers - 1 : u - 1) {
        // Checked before adding: with capacity 3 a chain of three passes and a fourth pulse
        // rejects it.
        if (static_cast<int32_t>(chain.positions.size()) == capacity) return false;
        chain.positions.insert(chain.positions.begin(), p);
        chain.etalons.insert(chain.etalons.begin(), etalon[u][p] + 1);
        chain.begins.insert(chain.begins.begin(), first[u][p]);
        chain.ends.insert(chain.ends.begin(), last[u][p]);
    }
    distance = least;
    return true;
}

std::vector<ReferenceCandidate> tupleOf(const PulseHeader* etalons, int32_t size, const int32_t* list,
                                        int32_t impulseSize, uint16_t savedEnergy) {
    std::vector<ReferenceCandidate> t;
    for (int32_t s = 0; s < size; ++s) t.push_back(referenceCandidate(etalons, list[s], impulseSize, savedEnergy));
    return t;
}

// The phase written is 0, as chains open in layer 0.
void writeResult(bool found, const ReferenceChain& best, int32_t size, ChainsHeader* chains, SeriesHeader* series) {
    const ChainView chain = found ? best.view() : ChainView{0, nullptr, nullptr, nullptr, nullptr};
    writeFoundChain(chain, series);
    writeTupleGroups(size, 0, chain.count, series);
    if (chains) chains->wSeekingPulsesQuantity = static_cast<uint16_t>(chain.count);
}

bool debuggingOn(const int32_t* flag) {
    return flag && *flag != 0;
}
}  // namespace

int referenceDetectTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, int32_t tupleSize,
                                       const int32_t* tuple, uint16_t, uint16_t wTmin, uint16_t wTmax,
                                       uint16_t savedEnergy, int32_t* debuggingRepeat, ChainsHeader* chains,
                                       SeriesHeader* series) {
    // The reset comes first so that a failure to build the sets still leaves a reset list; this
    // function then leaves the series and the flag untouched.
    resetChainsHeader(0, series->wMaxPulses, chains);
    PositionSets sets{};
    if (!makePositionSets(messages, series->dwSeriesSize, series->wImpulseSize, wTmin, wTmax, series->wMinPulses,
                          series->wMaxPulses, sets))
        return 0;
    const int32_t size = std::max(tupleSize, 0);
    const auto t = tupleOf(etalons, size, tuple, series->wImpulseSize, savedEnergy);
    int32_t distance = 0;
    ReferenceChain chain;
    // Layers beyond wMaxPulses are not needed: five etalons with at most three pulses take three
    // layers.
    const bool found =
        search(messages, *series, sets, t, std::min<int32_t>(size, series->wMaxPulses), series->wMaxPulses, wTmin,
               wTmax, 99999999, debuggingOn(debuggingRepeat), distance, chain);
    if (found) insertChain(distance, kNoAlphabet, chain.view(), chains);
    writeResult(found, chain, size, chains, series);
    freePositionSets(messages, sets);
    // Cleared so that the debugging output appears for one call per setting of the flag.
    if (debuggingRepeat) *debuggingRepeat = 0;
    return 1;
}

int referenceRecognizeTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, const int32_t* tupleSizes,
                                          const int32_t* const* tupleLists, int32_t tupleCount, uint16_t,
                                          uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                          int32_t* debuggingRepeat, ChainsHeader* chains, SeriesHeader* series) {
    resetChainsHeader(0, series->wMaxPulses, chains);
    PositionSets sets{};
    if (!makePositionSets(messages, series->dwSeriesSize, series->wImpulseSize, wTmin, wTmax, series->wMinPulses,
                          series->wMaxPulses, sets))
        return 0;
    // The same bound as the inf given to search, so the first chain found beats it.
    int32_t best = 999999999, recognised = 0, bestSize = 1;
    ReferenceChain bestChain;
    for (int32_t i = 0; i < tupleCount; ++i) {
        const int32_t size = tupleSizes[i];
        if (size < 1) continue;
        const auto t = tupleOf(etalons, size, tupleLists[i], series->wImpulseSize, savedEnergy);
        int32_t distance = 0;
        ReferenceChain chain;
        if (!search(messages, *series, sets, t, std::min<int32_t>(size, series->wMaxPulses), series->wMaxPulses, wTmin,
                    wTmax, 999999999, debuggingOn(debuggingRepeat), distance, chain))
            continue;
        if (distance < best) best = distance, recognised = i + 1, bestSize = size, bestChain = chain;
        insertChain(distance, kNoAlphabet, chain.view(), chains);
    }
    writeResult(recognised > 0, bestChain, bestSize, chains, series);
    // Counts from 1 in the caller's list, skipped sizes included; 0 means none.
    series->wFoundTuple = static_cast<int16_t>(recognised);
    freePositionSets(messages, sets);
    if (debuggingRepeat) *debuggingRepeat = 0;
    return recognised;
}
