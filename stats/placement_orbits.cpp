#include "stats/placement_orbits.h"

#include <cstddef>

#include "model/signal_seeds.h"
#include "model/subset_placement.h"

RandomState afterPlacement(const SeriesHeader& header, uint16_t pulses, RandomState state) {
    SignalSeeds seeds;
    seeds.wSubsetGapSeed = state;
    placeSubset(header, pulses, nullptr, seeds);
    return seeds.wSubsetGapSeed;
}

PlacementOrbits::PlacementOrbits(const SeriesHeader& header, uint16_t pulses)
    : header_(header), pulses_(pulses), next_(kStates), place_(kStates, -1) {
    header_.lpSubset = nullptr;  // the placement is made without a sequence
    for (int32_t s = 0; s < kStates; ++s) next_[size_t(s)] = afterPlacement(header, pulses, RandomState(s));
    // Each walk from a state not seen yet ends on a state seen before: on a cycle found
    // earlier, or on one of its own states, which then starts a new cycle.
    std::vector<int32_t> walkOf(kStates, -1);
    for (int32_t origin = 0; origin < kStates; ++origin) {
        RandomState s = RandomState(origin);
        while (walkOf[s] < 0) {
            walkOf[s] = origin;
            s = next_[s];
        }
        if (walkOf[s] != origin) continue;
        const int32_t start = int32_t(ring_.size());
        const RandomState entry = s;
        do {
            place_[s] = int32_t(ring_.size());
            ring_.push_back(s);
            cycleOf_.push_back(int32_t(cycles_.size()));
            s = next_[s];
        } while (s != entry);
        cycles_.push_back({start, int32_t(ring_.size()) - start});
    }
}

RandomState PlacementOrbits::after(RandomState state, uint64_t placements) const {
    // A state word that was never drawn lies outside the table; a placement that draws
    // brings it in.
    if (state >= kStates) {
        if (placements == 0) return state;
        state = afterPlacement(header_, pulses_, state);
        if (state >= kStates) return state;
        --placements;
    }
    // The states before a cycle are few: the placements move them into one at once.
    while (placements > 0 && place_[state] < 0) {
        state = next_[state];
        --placements;
    }
    if (placements == 0) return state;
    const int32_t place = place_[state];
    const Cycle& cycle = cycles_[size_t(cycleOf_[size_t(place)])];
    const uint64_t along =
        (uint64_t(place - cycle.start) + placements % uint64_t(cycle.length)) % uint64_t(cycle.length);
    return ring_[size_t(cycle.start) + along];
}
