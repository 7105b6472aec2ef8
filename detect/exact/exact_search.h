#pragma once
// The optimal chain of known pulses in a recording of any length, for any task, exact:
// every sum in 64-bit integers, no constant that stands for "no chain", no capacity that
// can run over. The model:
// - A pulse starts at k (0 <= k <= L - n) as one of the etalons its task allows and keeps
//   its best piece there (pulse_pieces.h); its cost is sum (x - e)^2 - sum x^2 over the
//   samples it keeps, and its score the negated cost, sum x^2 - (x - e)^2: what the chain
//   gains by placing it.
// - A chain is pulses starting tmin..tmax apart (at least tmin apart with open gaps), as
//   ChainGeometry says; its distance is the sum of its pulses' costs.
// - The task's alternatives (task_alternatives.h) are searched one by one, each for its
//   chain of least distance (pulse_states.h says which of equal ones); the answer is the
//   alternative of least distance, the earlier of equal ones.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "detect/exact/exact_input.h"
#include "detect/given_processing.h"

struct ExactChain {
    int64_t distance = 0;  // the sum of the pulses' costs: -(sum of scores)
    int32_t alphabet = 0;  // alphabet recognition: the alphabet that made it, 1-based
    int32_t tuple = 0;     // tuple recognition: the tuple that made it, 1-based
    std::vector<int64_t> positions;
    std::vector<int32_t> etalons;  // 1-based etalon numbers
    std::vector<int32_t> begins, ends;
    std::vector<int64_t> scores;
};

// The alternatives' chains kept, best first.
constexpr std::size_t kExactChainsKept = 10;

struct ExactResult {
    // Each alternative's chain, best first (the earlier alternative of equal distances),
    // at most kExactChainsKept; the first is the restored chain.
    std::vector<ExactChain> chains;
    // The etalon, alphabet or tuple recognised (0 when the restored chain has no pulse),
    // or 1 for the detection tasks.
    int32_t result = 0;
    int32_t alphabet = 0;                        // alphabet recognition: the one recognised
    int32_t tuple = 0;                           // tuple recognition: the one recognised
    std::vector<std::array<int64_t, 2>> groups;  // tuple tasks: 1-based first and last pulse of each pass
    int64_t seeking = 0;                         // the pulses sought, or found when their number is unknown
};

// The bytes of working memory a search of these values needs at most.
uint64_t exactSearchBytes(const Recording& recording, const ChainGeometry& geometry, const GivenTask& task);

// Searches values that checkRecording and checkGivenTask accepted; false when memory ran
// out (the result is then incomplete).
bool findExactChains(const Recording& recording, const ChainGeometry& geometry, const GivenTask& task,
                     ExactResult& result);
