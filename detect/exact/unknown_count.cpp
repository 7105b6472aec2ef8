/*
 * Finds the cheapest chain of pulses for an unknown count in one sweep from left to right. For
 * each position and state, search compares beginning a chain there with extending the cheapest
 * predecessor in a window, adds the piece cost and stores the step back; the chain is then read
 * backwards from its best end. A new cost waits in a Pending ring until it lies tmin back, and
 * only then enters its state's window. The Window type decides whether old predecessors expire.
 */
#include "detect/exact/unknown_count.h"

#include <algorithm>

#include "detect/exact/window_least.h"
#include "platform/allocation.h"

namespace {

// The least chains of the positions offered to a window lie tmin back; a ring keeps them
// that long.
struct Pending {
    // Holds at least span + 1 slots, so writing position p leaves the cost at p - tmin intact.
    // With tmin 5 there are 8 slots: position 13 uses slot 5 and position 8 slot 0.
    std::vector<int64_t> costs;
    std::size_t mask;

    explicit Pending(int64_t span) : costs(ringSlots(span), kNoChain), mask(costs.size() - 1) {}
    int64_t& at(int64_t p) { return costs[static_cast<std::size_t>(p) & mask]; }
};

template <class Window>
bool search(const Recording& recording, const ChainGeometry& geometry, const PulseStates& pulse, Window window,
            ChainPath& path) {
    const int64_t n = recording.etalonSize, length = recording.length, last = length - n;
    const bool open = !geometry.tmax;
    const int64_t tmin = geometry.tmin, tmax = geometry.tmax.value_or(length);
    const int32_t states = pulse.count();
    // The step back to each pulse's predecessor, 0 where the chain begins: fits 32 bits,
    // as every position does.
    OwnedArray<uint32_t> steps(static_cast<std::size_t>(last + 1) * states);
    if (!steps) return false;
    std::vector<Window> windows(states, window);
    std::vector<Pending> pending(states, Pending(std::min(tmin, last + 1)));
    std::vector<int64_t> costs(static_cast<std::size_t>(states) * kMatchBlock);
    MatchScratch scratch;
    // With open gaps the empty chain sets the mark at 0, so only a chain of negative cost replaces
    // it.
    int64_t endCost = open ? 0 : kNoChain, endAt = -1;
    int32_t endState = 0;
    for (int64_t p0 = 0; p0 <= last; p0 += kMatchBlock) {
        const auto count = static_cast<int32_t>(std::min<int64_t>(kMatchBlock, last - p0 + 1));
        for (int32_t u = 0; u < states; ++u)
            leastPieceCosts(recording.series, p0, count, pulse.states[u], scratch, costs.data() + u * kMatchBlock);
        for (int32_t j = 0; j < count; ++j) {
            const int64_t p = p0 + j, offered = p - tmin;
            // All windows are brought up to p before any state is extended, because state u reads
            // the window of another state, pulse.before(u).
            for (int32_t u = 0; u < states; ++u) {
                windows[u].dropBefore(p - tmax);
                if (offered >= 0 && pending[u].at(offered) != kNoChain)
                    windows[u].offer(offered, pending[u].at(offered));
            }
            // With tmax 10, n 4 and length 100, a chain may begin at 0..6 and end at 90 or later.
            const bool mayBegin = open || p + n <= tmax;
            const bool mayEnd = open || p >= length - tmax;
            for (int32_t u = 0; u < states; ++u) {
                // Beginning here wins a tie with going on: the chain stops earlier.
                int64_t before = u == pulse.first && mayBegin ? 0 : kNoChain;
                uint32_t step = 0;
                const Window& w = windows[pulse.before(u)];
                if (!w.empty() && w.least().cost < before) {
                    before = w.least().cost;
                    // The distance is at least tmin, so with a positive tmin it cannot be mistaken
                    // for the 0 that marks a beginning.
                    step = static_cast<uint32_t>(p - w.least().at);
                }
                const int64_t cost = before == kNoChain ? kNoChain : before + costs[u * kMatchBlock + j];
                pending[u].at(p) = cost;
                steps[static_cast<std::size_t>(p) * states + u] = step;
                // The strict comparison keeps the earliest end among equal costs, and the lowest
                // state at that position.
                if (mayEnd && cost < endCost) endCost = cost, endAt = p, endState = u;
            }
        }
    }
    path = ChainPath{};
    // No admissible end is still a completed search: the path stays empty and the result is true.
    if (endAt < 0) return true;
    path.distance = endCost;
    for (int64_t p = endAt, u = endState;; u = pulse.before(static_cast<int32_t>(u))) {
        path.positions.push_back(p);
        path.states.push_back(static_cast<int32_t>(u));
        const uint32_t step = steps[static_cast<std::size_t>(p) * states + static_cast<std::size_t>(u)];
        if (step == 0) break;
        p -= step;
    }
    std::reverse(path.positions.begin(), path.positions.end());
    std::reverse(path.states.begin(), path.states.end());
    return true;
}

// The most positions a window holds at once: tmin..tmax back, within the series.
int64_t windowWidth(const Recording& recording, const ChainGeometry& geometry) {
    // With tmin 10 and tmax 14 a window spans 5 positions. The geometry must have a tmax here.
    const int64_t positions = recording.length - recording.etalonSize + 1;
    return std::min(*geometry.tmax - geometry.tmin + 1, positions);
}

}  // namespace

uint64_t unknownCountBytes(const Recording& recording, const ChainGeometry& geometry, int32_t states) {
    const int64_t positions = recording.length - recording.etalonSize + 1;
    // These terms mirror the arrays search allocates, so a change there belongs here too.
    // PrefixLeast keeps a single offer and needs no ring.
    const uint64_t window = geometry.tmax ? ringSlots(windowWidth(recording, geometry)) * sizeof(Offered) : 0;
    const uint64_t pending = ringSlots(std::min(geometry.tmin, positions)) * sizeof(int64_t);
    const uint64_t costs = kMatchBlock * sizeof(int64_t);
    return static_cast<uint64_t>(states) * (4 * static_cast<uint64_t>(positions) + window + pending + costs);
}

bool searchUnknownCount(const Recording& recording, const ChainGeometry& geometry, const PulseStates& states,
                        ChainPath& path) {
    if (!geometry.tmax) return search(recording, geometry, states, PrefixLeast(), path);
    return search(recording, geometry, states, SlidingLeast(windowWidth(recording, geometry)), path);
}
