#pragma once
// The dynamic programme of the exact search runs over (start position, state): the state
// says which etalons a pulse may be. A task's alternative (detection's candidates, one
// etalon of recognition, one alphabet, one tuple entered at one phase) gives T states in
// a cycle: a chain's first pulse is in state `first` and each next pulse in the state
// after the one before. Without tuples T is 1: every pulse may be any etalon of the one
// state, its best piece chosen where it lies.
//
// Of the chains of least distance the search returns the one whose pulses, read from the
// last back to the first, come first in the order of (start position, state): the least
// last start (and state there), then the least start before it, and so on, a chain that
// has no pulse left counting before one that has. So no pulse that gains nothing is placed
// where the chain could do without it.
#include <cstdint>
#include <vector>

#include "detect/exact/pulse_pieces.h"

struct PulseStates {
    std::vector<PulseEtalons> states;
    int32_t first = 0;

    int32_t count() const { return static_cast<int32_t>(states.size()); }
    int32_t before(int32_t state) const { return state == 0 ? count() - 1 : state - 1; }
};

// A chain as the search leaves it: its distance and each pulse's start and state.
struct ChainPath {
    int64_t distance = 0;
    std::vector<int64_t> positions;
    std::vector<int32_t> states;
};

// Costs no chain reaches (the sums are checked to stay below it): "no chain here".
constexpr int64_t kNoChain = INT64_MAX;
