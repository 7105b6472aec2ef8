#pragma once
// The matching step read literally: every piece summed from scratch, every (b, f) tried
// in order. The production code must give the very same results.
#include <cstdint>
#include <vector>

#include "detect/piece_matching.h"

struct PulseHeader;

struct ReferenceCandidate {
    int32_t number;
    std::vector<int32_t> samples;  // n; samples the etalon lacks read as 0
    std::vector<int32_t> energy;   // n + 1 partial energies
    int32_t threshold;
};

ReferenceCandidate referenceCandidate(const PulseHeader* etalons, int32_t etalonNumber, int32_t impulseSize,
                                      uint16_t savedEnergy);

PieceMatch referenceBestPiece(const int16_t* series, int32_t k, const std::vector<ReferenceCandidate>& candidates);
