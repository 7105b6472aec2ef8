#pragma once
// Tuple series with a known number M = wImpulseQuantity of pulses: the etalons repeat a
// tuple cyclically from pulse to pulse, entering it at some phase, so each trial (tuple
// and phase) fixes the etalon of every pulse and runs the layered programme over pulse
// index and start position. The restored chain is cut into tuple groups.
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;

// Phases tried: only 0 when subsetProceeding is 1 ("Complete "), every phase of the
// tuple otherwise. Tuple etalon numbers must lie in the etalon set (the processing
// dispatch checks them).

// The tuple is the selected subset (tupleSize numbers); pulse j may start within the
// ranges that wTmin, wTmax and the series length give. Writes the best trial's chain and
// tuple groups into the series (none when no trial has a chain) and offers every trial's
// chain to the chain list. 1, or 0 after an allocation failure.
int detectTuplesKnownNumber(Messages& messages, const PulseHeader* etalons, int32_t tupleSize, const int32_t* tuple,
                            uint16_t subsetProceeding, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                            ChainsHeader* chains, SeriesHeader* series);

// Every tuple of the list (tupleCount of them, sizes in tupleSizes) and every phase
// tried; pulse j starts within lpMinPositions[j]..lpMaxPositions[j]. Writes the best
// chain, its tuple groups and wFoundTuple. The 1-based number of the recognised tuple,
// 0 when no trial has a chain or after an allocation failure.
int recognizeTuplesKnownNumber(Messages& messages, const PulseHeader* etalons, const int32_t* tupleSizes,
                               const int32_t* const* tupleLists, int32_t tupleCount, uint16_t subsetProceeding,
                               uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy, ChainsHeader* chains,
                               SeriesHeader* series);
