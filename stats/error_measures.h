#pragma once
// How one processed series is scored, and how the scores of the repeats of one
// combination (noise level, pulse count) become the figures of the error table.
#include <cstdint>

struct SeriesHeader;
struct RestErrorHeader;

// Sum over the series of (pure sample - rebuilt sample)², the rebuilt series laying each
// found pulse's kept samples at its found position (0 elsewhere). Modulo 2^32. A found
// etalon number that names no etalon of the series rebuilds as zeros.
uint32_t getRestoringError(const SeriesHeader& series);

// 128 times the mean squared position error per pulse, rounded, over the first
// min(M, sought) pulses; M = the series' pulse count, sought = wSeekingPulsesQuantity.
// 64-bit: a pulse missed by a whole series length already overflows 32 bits.
int64_t detectionFigure(const SeriesHeader& series, uint16_t sought);

// The sums of the R repeats of one combination.
struct CombinationSums {
    int64_t restoring = 0;    // ΣG
    int64_t detection = 0;    // ΣI
    int32_t recognition = 0;  // repeats whose recognised tuple was not the placed one
    int32_t repeats = 0;      // repeats summed
};

// Sums of two parts of the repeats of one combination, exact.
void addCombinationSums(const CombinationSums& part, CombinationSums& whole);

// Stores the figures of noise level k and pulse count j: the mean restoring error,
// rounded; the detection sum / 128; the recognition count. repeats > 0. Figures beyond
// 32 bits are held at the 32-bit limit instead of wrapping into the other sign.
void storeCombination(const CombinationSums& sums, int32_t repeats, uint16_t k, uint16_t j, RestErrorHeader& table);
