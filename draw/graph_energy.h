#pragma once
// The energy figures the simulation graph scales its restoring curves and its bound
// curves with: the energy of the series' first etalon and its least squared sample, and
// the range of the cross-correlation of the etalons the run told apart.
#include <cstdint>

struct RestErrorHeader;
struct SeriesHeader;

struct GraphEnergy {
    int32_t etEnergy = 0;   // sum of squared samples
    int32_t minSquare = 0;  // least squared sample
    int32_t Rmin = 0;       // least cross-correlation, never above 0
    int32_t Rmax = 0;       // largest cross-correlation (tuple recognition only), never below 0
};

// For tuple recognition (table series type 36 or 40 with task type 40) the energy is the
// largest of any etalon in the selected subsets and the correlation runs over every pair
// of etalons of two different subsets; otherwise over the first two required etalons.
GraphEnergy graphEnergy(const RestErrorHeader& table, const SeriesHeader& series, uint16_t requiredNumber,
                        const uint16_t* requiredList);
