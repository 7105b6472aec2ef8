#pragma once
// One candidate of a prepared list seen as a list of its own, for the processings that
// match a single etalon at a time (tuples: the etalon of a pulse is fixed by tuple and
// phase). The view shares the list's rows and scratch.
#include "detect/piece_matching.h"

inline PieceCandidates singleCandidate(const PieceCandidates& list, int32_t index) {
    const std::size_t i = static_cast<std::size_t>(index), n = static_cast<std::size_t>(list.impulseSize);
    PieceCandidates one = list;
    one.count = 1;
    one.numbers += i;
    one.samples += i * n;
    one.partialEnergies += i * (n + 1);
    one.thresholds += i;
    one.firstEnds += i * n;
    one.exact += i;
    return one;
}
