/*
 * Turns a task into chains of pulses and picks the answer among them. Each alternative of the task
 * has its etalons prepared and then goes through the known-count or the unknown-count search,
 * depending on whether the geometry fixes the number of pulses. The path that comes back holds
 * starts and states but no pieces, so these are matched once more to fill the chain. The chains
 * compete on distance, and the winner sets the result, the tuple groups and the count.
 */
#include "detect/exact/exact_search.h"

#include <algorithm>
#include <new>

#include "detect/exact/known_count.h"
#include "detect/exact/task_alternatives.h"
#include "detect/exact/unknown_count.h"
#include "model/task_codes.h"

namespace {

// The working rows of the matching, besides what each search keeps.
constexpr uint64_t kMatchingBytes = 1 << 20;

// These tasks report 0 when the best chain has no pulse; the others, tuple detection among them,
// keep their 1.
bool recognises(uint16_t taskCase) {
    return taskCase == kTaskRecognition || taskCase == kTaskAlphabet || taskCase == kTaskCaseTupleRecognition;
}

// Each pulse's best piece where the search placed it, in its state.
ExactChain chainOf(const Recording& recording, const PulseStates& pulse, const ChainPath& path,
                   const TaskAlternative& alternative) {
    ExactChain chain;
    chain.alphabet = alternative.alphabet;
    chain.tuple = alternative.tuple;
    chain.positions = path.positions;
    // An empty path skips the loop and leaves the distance at 0, which then beats a chain of
    // positive distance.
    for (std::size_t i = 0; i < path.positions.size(); ++i) {
        const PieceMatch piece = bestPiece(recording.series, path.positions[i], pulse.states[path.states[i]]);
        chain.etalons.push_back(piece.etalon);
        chain.begins.push_back(piece.begin);
        chain.ends.push_back(piece.end);
        chain.scores.push_back(-piece.cost);
        chain.distance += piece.cost;
    }
    return chain;
}

// The passes through a tuple of size T entered at `phase`, for `count` pulses: the first
// ends where the tuple does, each next holds T pulses, the last what is left.
std::vector<std::array<int64_t, 2>> tupleGroups(int64_t size, int64_t phase, int64_t count) {
    // Size 3, phase 1 and count 7 give 1..2, 3..5 and 6..7. A count of 0 gives no group, since
    // last then starts below first.
    std::vector<std::array<int64_t, 2>> groups;
    for (int64_t first = 1, last = std::min(size - phase, count); first <= count;
         first = last + 1, last = std::min(last + size, count))
        groups.push_back({first, last});
    return groups;
}

}  // namespace

uint64_t exactSearchBytes(const Recording& recording, const ChainGeometry& geometry, const GivenTask& task) {
    uint64_t most = 0;
    for (const TaskAlternative& alternative : taskAlternatives(task, recording.etalonCount)) {
        const auto states = static_cast<int32_t>(alternative.states.size());
        // The alternatives are searched one after another, so the largest need counts, not the
        // sum.
        most = std::max(most, geometry.pulses ? knownCountBytes(recording, geometry, states)
                                              : unknownCountBytes(recording, geometry, states));
    }
    return most + kMatchingBytes;
}

bool findExactChains(const Recording& recording, const ChainGeometry& geometry, const GivenTask& task,
                     ExactResult& result) try {
    result = ExactResult{};
    const int32_t peak = seriesPeak(recording);
    // A lostData of 5 gives 95: a piece shorter than its etalon must then hold more than 95
    // percent of the energy.
    const int32_t savedEnergy = 100 - task.lostData;
    const std::vector<TaskAlternative> alternatives = taskAlternatives(task, recording.etalonCount);
    const TaskAlternative* best = nullptr;
    int64_t bestDistance = 0;
    std::size_t bestCount = 0;
    for (const TaskAlternative& alternative : alternatives) {
        PulseStates pulse;
        for (const std::vector<int32_t>& etalons : alternative.states)
            pulse.states.push_back(preparePulseEtalons(recording, etalons, savedEnergy, peak));
        pulse.first = alternative.first;
        ChainPath path;
        if (!(geometry.pulses ? searchKnownCount(recording, geometry, pulse, path)
                              : searchUnknownCount(recording, geometry, pulse, path)))
            return false;
        ExactChain chain = chainOf(recording, pulse, path, alternative);
        // The strict comparison leaves a tie with the earlier alternative. Distance and count are
        // copied here because the chain itself is moved from below.
        if (!best || chain.distance < bestDistance) {
            best = &alternative;
            bestDistance = chain.distance;
            bestCount = chain.positions.size();
        }
        // Behind every chain of the same distance: the earlier alternative stands first.
        const auto place = std::upper_bound(result.chains.begin(), result.chains.end(), chain.distance,
                                            [](int64_t d, const ExactChain& kept) { return d < kept.distance; });
        // With ten chains kept, place 10 lies behind them all and the new chain is dropped; place
        // 4 makes eleven for a moment, and the last one goes.
        if (place - result.chains.begin() < static_cast<std::ptrdiff_t>(kExactChainsKept)) {
            result.chains.insert(place, std::move(chain));
            if (result.chains.size() > kExactChainsKept) result.chains.pop_back();
        }
    }
    result.result = recognises(task.taskCase) && bestCount == 0 ? 0 : best->recognised;
    if (task.taskCase == kTaskAlphabet) result.alphabet = result.result;
    if (task.taskCase == kTaskCaseTupleRecognition) result.tuple = result.result;
    if (isTupleTask(task.taskCase))
        result.groups =
            tupleGroups(static_cast<int64_t>(best->states.size()), best->first, static_cast<int64_t>(bestCount));
    result.seeking = geometry.pulses.value_or(static_cast<int64_t>(bestCount));
    return true;
} catch (const std::bad_alloc&) {
    // Vectors throw where the known-count search tests its arrays for null; both ways of running
    // out of memory end as false.
    return false;
}
