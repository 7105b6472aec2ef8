#pragma once
// The matching of pulses in 64-bit sums: what a pulse of one of some etalons costs at a
// start position, at its best piece. A pulse at k keeps a piece [b, f] of its etalon e
// (samples b..f) and costs sum over i = b..f of e[i] (e[i] - 2 x[k + i]): the squared
// distance from the samples under the piece less their energy. Pieces are admissible as
// the processing saved energy level P says (the whole etalon always; [b, f] when its
// energy is above (E P) / 100, E the etalon's energy), and the best piece at a position is
// the least cost, ties kept by the earlier etalon of the list, the whole etalon before its
// pieces, then the smaller b, then the smaller f.
#include <cstdint>
#include <vector>

#include "detect/exact/exact_input.h"

// One etalon a pulse may be, prepared once for a run.
struct PieceEtalon {
    const int16_t* samples = nullptr;
    int32_t number = 0;             // 1-based etalon number
    std::vector<int64_t> energy;    // n + 1 partial energies: E[i] = e[0]^2 + .. + e[i - 1]^2
    std::vector<int32_t> firstEnd;  // the least admissible f of each b (n when none)
    bool pieces = false;            // a piece besides the whole etalon is admissible
    // Runs [first, last] of taps whose correlation with any sample of the series stays
    // within 32 bits, so that it is summed in the processor's 32-bit lanes.
    std::vector<std::pair<int32_t, int32_t>> tapRuns;
};

// The etalons one pulse may be, in list order.
struct PulseEtalons {
    int32_t etalonSize = 0;
    std::vector<PieceEtalon> etalons;
};

// The largest |x| of the series' samples, which bounds every product with a sample.
int32_t seriesPeak(const Recording& recording);

// numbers: 1-based rows of the recording; savedEnergy: P, 0..100; peak: seriesPeak.
PulseEtalons preparePulseEtalons(const Recording& recording, const std::vector<int32_t>& numbers, int32_t savedEnergy,
                                 int32_t peak);

struct PieceMatch {
    int64_t cost;
    int32_t etalon;  // 1-based etalon number
    int32_t begin;   // first kept etalon sample b
    int32_t end;     // last kept etalon sample f
};
// The best piece of a pulse starting at k (0 <= k <= length - n).
PieceMatch bestPiece(const int16_t* series, int64_t k, const PulseEtalons& pulse);

// Positions matched together by leastPieceCosts.
constexpr int32_t kMatchBlock = 1024;

// Working rows of leastPieceCosts, one per run (no thread shares them).
struct MatchScratch {
    std::vector<int32_t> lanes;  // kMatchBlock 32-bit correlations
    std::vector<int64_t> sums;   // kMatchBlock costs of one etalon
    std::vector<int64_t> rows;   // running costs of a few positions, for pieces
};

// The cost of the best piece at each of the count <= kMatchBlock positions first.. into
// cost[0..count - 1]: bestPiece(...).cost, many positions together.
void leastPieceCosts(const int16_t* series, int64_t first, int32_t count, const PulseEtalons& pulse,
                     MatchScratch& scratch, int64_t* cost);
