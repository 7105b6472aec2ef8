#pragma once
// The processings of tuple series read literally: the best piece matched from scratch for
// every pulse (or layer) at every position, every predecessor window scanned in full.
// Same arguments and same writes into the series, the chain list and the debugging flag
// as the production.
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;

int referenceDetectTuplesKnownNumber(Messages& messages, const PulseHeader* etalons, int32_t tupleSize,
                                     const int32_t* tuple, uint16_t subsetProceeding, uint16_t wTmin, uint16_t wTmax,
                                     uint16_t savedEnergy, ChainsHeader* chains, SeriesHeader* series);

int referenceRecognizeTuplesKnownNumber(Messages& messages, const PulseHeader* etalons, const int32_t* tupleSizes,
                                        const int32_t* const* tupleLists, int32_t tupleCount, uint16_t subsetProceeding,
                                        uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy, ChainsHeader* chains,
                                        SeriesHeader* series);

int referenceDetectTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, int32_t tupleSize,
                                       const int32_t* tuple, uint16_t subsetProceeding, uint16_t wTmin, uint16_t wTmax,
                                       uint16_t savedEnergy, int32_t* debuggingRepeat, ChainsHeader* chains,
                                       SeriesHeader* series);

int referenceRecognizeTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, const int32_t* tupleSizes,
                                          const int32_t* const* tupleLists, int32_t tupleCount,
                                          uint16_t subsetProceeding, uint16_t wTmin, uint16_t wTmax,
                                          uint16_t savedEnergy, int32_t* debuggingRepeat, ChainsHeader* chains,
                                          SeriesHeader* series);
