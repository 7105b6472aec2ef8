#pragma once
// The exact model of the optimal chain read as plainly as it can be, for holding the exact
// search (detect/exact/) against: the best piece tried piece by piece, and each task's
// alternatives searched either by listing every chain (small series) or by a programme
// that keeps, for every place a pulse can be, the whole best chain ending there and
// compares chains as the model says (distance, then the starts read from the last pulse
// back). 64-bit sums throughout; nothing of the search's own code.
#include <cstdint>
#include <optional>
#include <vector>

struct ExactCase {
    std::vector<int16_t> series;
    std::vector<std::vector<int16_t>> etalons;  // rows of one length
    int64_t tmin = 1;
    std::optional<int64_t> tmax;    // none: open gaps
    std::optional<int64_t> pulses;  // none: unknown
    // The task, as the given path names it: its code, lost data, and its groups.
    int32_t task = 1;
    int32_t lostData = 0;
    std::optional<std::vector<int32_t>> candidates;
    std::vector<std::vector<int32_t>> alphabets;
    std::vector<int32_t> subset;
    std::vector<std::vector<int32_t>> subsets;
    int32_t subsetProceeding = 1;
};

struct ReferenceExactChain {
    // The alternative it is the best of: what it stands for (the etalon, the alphabet or
    // the tuple, 1-based; 1 for detection), and its tuple's size and phase.
    int32_t recognised = 1;
    int64_t tupleSize = 1, phase = 0;
    int64_t distance = 0;
    std::vector<int64_t> positions;
    std::vector<int32_t> etalons, begins, ends;
    std::vector<int64_t> costs;
};

// Every alternative's best chain, in the alternatives' order, and which of them wins;
// none when the geometry admits no chain.
struct ReferenceExactAnswer {
    std::vector<ReferenceExactChain> chains;
    std::size_t best = 0;
};

enum class ReferenceSearch { EveryChain, ChainPerPlace };
std::optional<ReferenceExactAnswer> referenceExactAnswer(const ExactCase& given, ReferenceSearch search);
