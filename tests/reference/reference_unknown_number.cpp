/*
 * Finds chains of pulses whose number is not given, where each pulse may take any candidate etalon
 * or, in recognition, all pulses share one. The search first matches the best piece at each
 * position, then accumulates costs along the chain through classes of positions; the chain is read
 * back from the cheapest end. The classes must be handled in order, because a position looks back
 * at accumulated costs left by earlier ones. Detection searches once with all candidates together,
 * recognition once per candidate; both write the best chain to the series and offer what they find
 * to the chain list.
 */
#include "tests/reference/reference_unknown_number.h"

#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "detect/piece_matching.h"
#include "detect/position_sets.h"
#include "model/series_header.h"
#include "platform/message_recorder.h"
#include "tests/reference/reference_piece_matching.h"

namespace {

// The vectors run in parallel, one entry per series position. A predecessor of -1 or -2 ends a
// chain, and 99999999 marks a position no class reached.
struct Tables {
    std::vector<int32_t> piece, accumulated, predecessor, begin, end, etalon;
};

// The view borrows the chain's arrays, so the chain must outlive it and stay unchanged.
ChainView viewOf(const ReferenceChain& chain) {
    return {static_cast<int32_t>(chain.positions.size()), chain.etalons.data(), chain.positions.data(),
            chain.begins.data(), chain.ends.data()};
}

template <class Visit>
void forEach(const IntervalSet* set, Visit visit) {
    for (int i = 0; i < set->wCount; ++i)
        for (int32_t p = set->lpIntervalBegins[i]; p <= set->lpIntervalEnds[i]; ++p) visit(p);
}

// One class of positions: predecessors m = p - wTmax..p - wTmin, m >= 0, scanned in full.
void continueChains(const IntervalSet* set, uint16_t wTmin, uint16_t wTmax, int32_t start, Tables& t) {
    // With start 0 only a negative predecessor is joined: piece -30 after -20 gives -50, while
    // after +20 it stands alone at -30. With start 99999999 a positive predecessor is joined too.
    forEach(set, [&](int32_t p) {
        int32_t best = start, pred = -2;
        for (int32_t m = p - wTmax; m <= p - wTmin; ++m)
            if (m >= 0 && t.accumulated[m] < best) best = t.accumulated[m], pred = m;
        t.accumulated[p] = wrapAdd(best, t.piece[p]);
        t.predecessor[p] = pred;
    });
}

Tables search(const SeriesHeader& series, const std::vector<ReferenceCandidate>& candidates, uint16_t wTmin,
              uint16_t wTmax, const PositionSets& sets) {
    const int32_t length = static_cast<int32_t>(series.dwSeriesSize), n = series.wImpulseSize;
    Tables t{std::vector<int32_t>(length, 99999999), std::vector<int32_t>(length, 99999999),
             std::vector<int32_t>(length, 99999999), std::vector<int32_t>(length, 0),
             std::vector<int32_t>(length, n - 1),    std::vector<int32_t>(length, 0)};
    if (!candidates.empty()) {
        forEach(sets.any, [&](int32_t p) {
            PieceMatch piece = referenceBestPiece(series.lpNoisyData, p, candidates);
            t.piece[p] = piece.cost;
            t.begin[p] = piece.begin;
            t.end[p] = piece.end;
            t.etalon[p] = piece.etalon - 1;
        });
    }
    forEach(sets.onlyFirst, [&](int32_t p) {
        t.accumulated[p] = t.piece[p];
        t.predecessor[p] = -1;
    });
    // These positions may open a chain, hence 0; the later ones are meant to follow a pulse, hence
    // the large bound.
    continueChains(sets.both, wTmin, wTmax, 0, t);
    continueChains(sets.onlyLater, wTmin, wTmax, 99999999, t);
    return t;
}

// The first least accumulated cost over Z strictly below start; position -1 if none.
std::pair<int32_t, int32_t> chainEnd(const Tables& t, const IntervalSet* last, int32_t start) {
    std::pair<int32_t, int32_t> end{-1, start};
    forEach(last, [&](int32_t p) {
        if (t.accumulated[p] < end.second) end = {p, t.accumulated[p]};
    });
    return end;
}

// Back along the predecessors; no chain when the walk meets a position no class reached
// or grows beyond capacity pulses.
bool readBack(const Tables& t, int32_t end, int32_t capacity, ReferenceChain& chain) {
    chain = {};
    std::vector<int32_t> walk;
    for (int32_t p = end; p >= 0; p = t.predecessor[p]) {
        // The first test catches the 99999999 mark before it is used as an index; the second lets
        // a chain of exactly capacity pulses through.
        if (p >= static_cast<int32_t>(t.piece.size()) || static_cast<int32_t>(walk.size()) == capacity) return false;
        walk.insert(walk.begin(), p);
    }
    for (int32_t p : walk) {
        chain.positions.push_back(p);
        chain.etalons.push_back(t.etalon[p] + 1);
        chain.begins.push_back(t.begin[p]);
        chain.ends.push_back(t.end[p]);
    }
    return true;
}

// Candidate order matters, since equal costs go to the earlier one.
std::vector<ReferenceCandidate> candidatesOf(const PulseHeader* etalons, uint16_t count, const uint16_t* list,
                                             int32_t n, uint16_t savedEnergy) {
    std::vector<ReferenceCandidate> candidates;
    for (int32_t c = 0; c < count; ++c) candidates.push_back(referenceCandidate(etalons, list[c], n, savedEnergy));
    return candidates;
}

// The caller must hand the sets to freePositionSets.
PositionSets setsOf(Messages& messages, const SeriesHeader& series, uint16_t wTmin, uint16_t wTmax) {
    PositionSets sets{};
    makePositionSets(messages, series.dwSeriesSize, series.wImpulseSize, wTmin, wTmax, series.wMinPulses,
                     series.wMaxPulses, sets);
    return sets;
}

// Call after the insertions; the count is that of the first stored chain, or 0 for an empty list.
void noteBestCount(ChainsHeader* chains) {
    if (chains)
        chains->wSeekingPulsesQuantity = static_cast<uint16_t>(chains->wPretenders > 0 ? chains->pulsesNumber[0] : 0);
}

}  // namespace

int32_t referenceDetectUnknownNumberInAlphabet(const PulseHeader* etalons, uint16_t alphabetSize,
                                               const uint16_t* alphabet, uint16_t wTmin, uint16_t wTmax,
                                               uint16_t savedEnergy, ReferenceChain& chain,
                                               const SeriesHeader& series) {
    MessageRecorder messages;
    PositionSets sets = setsOf(messages, series, wTmin, wTmax);
    Tables t = search(series, candidatesOf(etalons, alphabetSize, alphabet, series.wImpulseSize, savedEnergy), wTmin,
                      wTmax, sets);
    auto [end, cost] = chainEnd(t, sets.last, 99999999);
    freePositionSets(messages, sets);
    chain = {};
    // The end is sought below 99999999 but accepted only below 9999999, so a least cost of
    // 20000000 returns 9999999 with an empty chain.
    if (cost < 9999999 && readBack(t, end, series.wMaxPulses, chain)) return cost;
    chain = {};
    return 9999999;
}

int referenceDetectUnknownNumber(Messages&, const PulseHeader* etalons, uint16_t candidateCount,
                                 const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                 ChainsHeader* chains, SeriesHeader* series) {
    resetChainsHeader(0, series->wMaxPulses, chains);
    ReferenceChain chain;
    int32_t distance = referenceDetectUnknownNumberInAlphabet(etalons, candidateCount, candidates, wTmin, wTmax,
                                                              savedEnergy, chain, *series);
    writeFoundChain(viewOf(chain), series);
    // An empty chain is the sign of failure; its distance of 9999999 must not enter the list.
    if (!chain.positions.empty()) insertChain(distance, kNoAlphabet, viewOf(chain), chains);
    noteBestCount(chains);
    return 1;
}

int referenceRecognizeUnknownNumber(Messages&, const PulseHeader* etalons, uint16_t candidateCount,
                                    const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                    ChainsHeader* chains, SeriesHeader* series) {
    if (chains) {
        chains->wPretenders = 0;
        chains->wQuanPulses = series->wImpulseQuantity;
        chains->wSeekingPulsesQuantity = 0;
    }
    MessageRecorder messages;
    // The sets are built from sizes, periods and pulse limits, not from etalons, so one build
    // serves all candidates.
    PositionSets sets = setsOf(messages, *series, wTmin, wTmax);
    // Returned when no candidate ends below 9999999.
    int recognised = 65535;
    int32_t bestEnd = 9999999, bestDistance = 999999999;
    ReferenceChain best;
    for (int32_t c = 0; c < candidateCount; ++c) {
        const int32_t etalon = candidates[c];
        Tables t = search(*series, {referenceCandidate(etalons, etalon, series->wImpulseSize, savedEnergy)}, wTmin,
                          wTmax, sets);
        const int32_t leastEnd = chainEnd(t, sets.last, 99999999).second;
        if (leastEnd < bestEnd) bestEnd = leastEnd, recognised = etalon;
        // The number returned and the chain written are chosen separately. An end cost of 20000000
        // does not recognise the etalon, yet its chain can still be listed and written.
        auto [end, distance] = chainEnd(t, sets.last, 999999999);
        ReferenceChain chain;
        if (end < 0 || !readBack(t, end, series->wMaxPulses, chain)) continue;
        for (int32_t& number : chain.etalons) number = etalon;
        insertChain(distance, kNoAlphabet, viewOf(chain), chains);
        // The first chain read back is taken at any distance; later ones must be strictly nearer.
        if (best.positions.empty() || distance < bestDistance) bestDistance = distance, best = chain;
    }
    noteBestCount(chains);
    writeFoundChain(viewOf(best), series);
    freePositionSets(messages, sets);
    return recognised;
}
