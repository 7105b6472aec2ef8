#pragma once
// The two figures the result view prints under a processed series.
#include <cstdint>

struct ChainsHeader;
struct SeriesHeader;

// The series rebuilt from the best chain (the kept part of each of its pulses, zero
// elsewhere) compared with the noiseless series: sum of squared differences. With no
// chain in the list the rebuilt series is all zeros. Etalon numbers that name no etalon
// of the series and samples outside it contribute zeros. 0 without a series.
int32_t restoreError(const ChainsHeader* chains, const SeriesHeader* series);

// The distance of the true configuration by the measure processing ranks chains with:
// sum over the true pulses and their kept samples of (e_j - 2 x[start + j]) e_j.
// 0 without a series.
int32_t trueChainDistance(const SeriesHeader* series);
