#pragma once
// Where a pulse may start when only the bounds of the pulse count are known: the
// positions of a first pulse (F), of a later pulse (S) and of a last pulse (Z), united
// over every admissible count, and the classes the position search treats one after the
// other. Every set has room for wMaxPulses intervals; what does not fit is left out.
#include <algorithm>
#include <cstdint>

#include "detect/interval_set.h"

class Messages;

struct PositionSets {
    IntervalSet* first;      // F
    IntervalSet* later;      // S
    IntervalSet* last;       // Z
    IntervalSet* any;        // F ∪ S: positions whose best piece is needed
    IntervalSet* onlyFirst;  // F \ S: a chain can only begin here
    IntervalSet* both;       // F ∩ S: a chain may begin or go on here
    IntervalSet* onlyLater;  // S \ F: a chain must go on here
};

// Builds the sets for a series of seriesSize samples, etalons of impulseSize samples,
// starts tmin..tmax apart and minPulses..maxPulses pulses. Every position lies in
// 0..seriesSize - impulseSize; a range that comes out empty (tmax below the etalon
// length, a series shorter than one etalon) adds nothing. Returns 1, or 0 after an
// allocation failure with every set released.
int makePositionSets(Messages& messages, uint32_t seriesSize, uint16_t impulseSize, uint16_t tmin, uint16_t tmax,
                     uint16_t minPulses, uint16_t maxPulses, PositionSets& sets);
// Releases every set and clears the pointers; accepts sets never made.
void freePositionSets(Messages& messages, PositionSets& sets);

// Visits every position of the set, ascending.
template <class Visit>
void forEachPosition(const IntervalSet& set, Visit visit) {
    for (int i = 0; i < set.wCount; ++i)
        for (int32_t p = set.lpIntervalBegins[i]; p <= set.lpIntervalEnds[i]; ++p) visit(p);
}

// Visits the positions of the set ascending, as runs first..last of at most most
// positions (most >= 1): a search whose windows end wTmin before their position can take
// a run of wTmin positions in one go.
template <class Visit>
void forEachRun(const IntervalSet& set, int32_t most, Visit visit) {
    for (int i = 0; i < set.wCount; ++i)
        for (int32_t first = set.lpIntervalBegins[i]; first <= set.lpIntervalEnds[i]; first += most)
            visit(first, std::min<int32_t>(first + most - 1, set.lpIntervalEnds[i]));
}
