#pragma once
// The gap generator over many multiple random placements of one subset. Such a placement
// draws gaps until the sequence is full, so how far it moves the generator depends on what
// it draws, and no jump of a fixed length passes it. But a placement is a map of the 2^15
// generator states onto themselves: tabulated once with its cycles, the state after any
// number of placements is read off the cycle the states run into.
#include <cstdint>
#include <vector>

#include "model/random_state.h"
#include "model/series_header.h"

class PlacementOrbits {
public:
    // The generator's states, which is what tabulating costs in placements.
    static constexpr int32_t kStates = 1 << 15;

    // Placements of the subset of `header` (its size, mode and position) into `pulses`
    // pulses. Makes 2^15 placements.
    PlacementOrbits(const SeriesHeader& header, uint16_t pulses);

    // The gap generator after `placements` placements from `state`.
    RandomState after(RandomState state, uint64_t placements) const;

private:
    struct Cycle {
        int32_t start;   // its first state in ring_
        int32_t length;  // its states, in the order the placements visit them
    };
    SeriesHeader header_;
    uint16_t pulses_;
    std::vector<RandomState> next_;  // each state after one placement
    std::vector<int32_t> place_;     // a state's place in ring_, -1 off every cycle
    std::vector<RandomState> ring_;  // the states of each cycle, one cycle after another
    std::vector<int32_t> cycleOf_;   // the cycle of each place in ring_
    std::vector<Cycle> cycles_;
};

// The gap generator after one multiple random placement of the subset of `header` into
// `pulses` pulses, from `state`.
RandomState afterPlacement(const SeriesHeader& header, uint16_t pulses, RandomState state);
