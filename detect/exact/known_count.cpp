/*
 * Finds the cheapest chain of a fixed number of pulses with a layered dynamic programme, one layer
 * per pulse. The piece costs of every state and position come first; each layer then adds them to
 * the least cost among the admissible predecessors. Only two rows of costs are alive at a time,
 * but the steps back are kept for every layer, so that the chain can be traced from its end. One
 * template serves both kinds of spacing, and the window type passed in decides how the least
 * predecessor is found.
 */
#include "detect/exact/known_count.h"

#include <algorithm>

#include "detect/exact/window_least.h"
#include "model/pulse_bounds.h"
#include "platform/allocation.h"

namespace {

// Where pulse j of the known number may start; open gaps bound the spacing by the
// series' length, which bounds nothing.
PulseWindow layerWindow(const Recording& recording, const ChainGeometry& geometry, int64_t j) {
    return pulseStartWindow(recording.length, *geometry.pulses, recording.etalonSize, geometry.tmin,
                            geometry.tmax.value_or(recording.length), j);
}

// Both ends belong to the window: 3..7 is 5 wide.
std::size_t width(const PulseWindow& window) {
    return static_cast<std::size_t>(window.hi - window.lo + 1);
}

// The most predecessors a window holds at once.
int64_t windowCapacity(const Recording& recording, const ChainGeometry& geometry) {
    // Reads tmax unchecked, so callers test for open gaps first. A spacing of 3..5 gives at most 3
    // predecessors.
    return std::min(*geometry.tmax - geometry.tmin + 1, recording.length);
}

// Steps of every layer but the first, one per position of its window, and the widest.
struct LayerSizes {
    std::size_t steps = 0;
    std::size_t widest = 0;
};
LayerSizes layerSizes(const Recording& recording, const ChainGeometry& geometry) {
    LayerSizes sizes;
    for (int64_t j = 0; j < *geometry.pulses; ++j) {
        const std::size_t w = width(layerWindow(recording, geometry, j));
        sizes.steps += j == 0 ? 0 : w;
        sizes.widest = std::max(sizes.widest, w);
    }
    return sizes;
}

template <class Window>
bool search(const Recording& recording, const ChainGeometry& geometry, const PulseStates& pulse, Window window,
            ChainPath& path) {
    // A length of 100 with etalons of 10 samples leaves 91 starts, 0..90.
    const int64_t positions = recording.length - recording.etalonSize + 1, pulses = *geometry.pulses;
    const int64_t tmin = geometry.tmin, tmax = geometry.tmax.value_or(recording.length);
    const int32_t states = pulse.count();
    const LayerSizes sizes = layerSizes(recording, geometry);
    OwnedArray<int64_t> pieces(static_cast<std::size_t>(positions) * static_cast<std::size_t>(states));
    // The step back to each pulse's predecessor: fits 32 bits, as every position does.
    OwnedArray<uint32_t> steps(std::max<std::size_t>(sizes.steps, 1));
    OwnedArray<int64_t> rows(2 * sizes.widest);
    if (!pieces || !steps || !rows) return false;
    MatchScratch scratch;
    for (int32_t u = 0; u < states; ++u)
        for (int64_t p0 = 0; p0 < positions; p0 += kMatchBlock)
            leastPieceCosts(recording.series, p0, static_cast<int32_t>(std::min<int64_t>(kMatchBlock, positions - p0)),
                            pulse.states[u], scratch, pieces.data() + u * positions + p0);
    // With three states and first = 2, pulses 0, 1, 2, 3 take states 2, 0, 1, 2.
    const auto stateOf = [&](int64_t j) { return static_cast<int32_t>((pulse.first + j) % states); };
    int64_t* before = rows.data();
    int64_t* now = rows.data() + sizes.widest;
    PulseWindow to = layerWindow(recording, geometry, 0);
    // Rows are indexed from the low end of their layer's window, not from the start of the series.
    for (int64_t p = to.lo; p <= to.hi; ++p) now[p - to.lo] = pieces[stateOf(0) * positions + p];
    std::size_t layerSteps = 0;  // where the steps of layer j begin
    for (int64_t j = 1; j < pulses; ++j) {
        std::swap(before, now);
        const PulseWindow from = to;
        to = layerWindow(recording, geometry, j);
        const int64_t* piece = pieces.data() + stateOf(j) * positions;
        uint32_t* step = steps.data() + layerSteps;
        // What the window still holds are costs of an older layer, which must not mix with this
        // one's.
        window.clear();
        int64_t offered = from.lo;
        for (int64_t p = to.lo; p <= to.hi; ++p) {
            // For p = 20 and a spacing of 3..5 the window holds starts 15..17. Dropping before
            // offering keeps it within its capacity, and since offered only moves right, a layer
            // offers each predecessor at most once. Those without a chain are left out, as adding
            // a piece to kNoChain could overflow.
            window.dropBefore(p - tmax);
            for (; offered <= std::min(from.hi, p - tmin); ++offered)
                if (before[offered - from.lo] != kNoChain) window.offer(offered, before[offered - from.lo]);
            if (window.empty()) {
                now[p - to.lo] = kNoChain;
                // A filler: the trace back starts at a finite cost and passes only through offered
                // predecessors, so it does not read this step.
                step[p - to.lo] = 0;
            } else {
                now[p - to.lo] = window.least().cost + piece[p];
                step[p - to.lo] = static_cast<uint32_t>(p - window.least().at);
            }
        }
        layerSteps += width(to);
    }
    int64_t endAt = -1, endCost = kNoChain;
    // Going upwards with a strict comparison keeps the smallest last start among equal costs.
    for (int64_t p = to.lo; p <= to.hi; ++p)
        if (now[p - to.lo] < endCost) endCost = now[p - to.lo], endAt = p;
    path = ChainPath{};
    // No chain fits: the path stays empty, and true is still returned because false means lack of
    // memory.
    if (endAt < 0) return true;
    path.distance = endCost;
    path.positions.resize(static_cast<std::size_t>(pulses));
    path.states.resize(static_cast<std::size_t>(pulses));
    // layerSteps stands just past the last layer's steps, so taking off each layer's width finds
    // where that layer begins. Layer 0 stored no steps, hence the break.
    for (int64_t j = pulses - 1; j >= 0; --j) {
        path.positions[j] = endAt;
        path.states[j] = stateOf(j);
        if (j == 0) break;
        to = layerWindow(recording, geometry, j);
        layerSteps -= width(to);
        endAt -= steps[layerSteps + static_cast<std::size_t>(endAt - to.lo)];
    }
    return true;
}

}  // namespace

uint64_t knownCountBytes(const Recording& recording, const ChainGeometry& geometry, int32_t states) {
    const int64_t positions = recording.length - recording.etalonSize + 1;
    const LayerSizes sizes = layerSizes(recording, geometry);
    const uint64_t queue = geometry.tmax ? ringSlots(windowCapacity(recording, geometry)) * sizeof(Offered) : 0;
    return sizeof(int64_t) * static_cast<uint64_t>(positions) * static_cast<uint64_t>(states) +
           sizeof(uint32_t) * sizes.steps + 2 * sizeof(int64_t) * sizes.widest + queue;
}

bool searchKnownCount(const Recording& recording, const ChainGeometry& geometry, const PulseStates& states,
                      ChainPath& path) {
    // Without tmax the search uses the series' length instead, so the drop limit p - tmax is
    // negative and no predecessor expires.
    if (!geometry.tmax) return search(recording, geometry, states, PrefixLeast(), path);
    return search(recording, geometry, states, SlidingLeast(windowCapacity(recording, geometry)), path);
}
