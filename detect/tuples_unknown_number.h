#pragma once
// Tuple series whose number of pulses is unknown (only wMinPulses..wMaxPulses): the
// position search of the unknown-number processing run on layers, layer u standing for
// the u-th etalon of the tuple. A chain always begins on layer 0 and every further pulse
// moves to the next layer, cyclically; the number of pulses is the length of the best
// chain, cut into tuple groups from the tuple's first etalon on.
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;

// Both take subsetProceeding without using it (only the tuple's first etalon begins a
// chain). While *debuggingRepeat is set they show the stage tables in message boxes
// (caption " About TuplesDetection ", two per tuple searched) and clear it at the end of
// a run that could allocate its tables; null debuggingRepeat: no debugging. Tuple etalon
// numbers must lie in the etalon set and wTmin must be at least 1 (the processing
// dispatch checks them). A run that finds no chain writes no pulses and no groups and
// offers no chain.

// One layered search over the selected subset (tupleSize numbers). 1, or 0 after an
// allocation failure.
int detectTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, int32_t tupleSize, const int32_t* tuple,
                              uint16_t subsetProceeding, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                              int32_t* debuggingRepeat, ChainsHeader* chains, SeriesHeader* series);

// One layered search per tuple of the list; the tuple whose chain ends with the least
// cost is recognised and its chain written (with wFoundTuple). The 1-based number of the
// recognised tuple, 0 when none has a chain or after an allocation failure.
int recognizeTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, const int32_t* tupleSizes,
                                 const int32_t* const* tupleLists, int32_t tupleCount, uint16_t subsetProceeding,
                                 uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy, int32_t* debuggingRepeat,
                                 ChainsHeader* chains, SeriesHeader* series);
