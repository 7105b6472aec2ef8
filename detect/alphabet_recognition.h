#pragma once
// Alphabet recognition: the series' pulses all come from one of the selected alphabets
// (sets of etalons stored in the series). Each alphabet gets the best chain made of its
// own etalons; the alphabet whose chain has the least distance is recognised.
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;
struct ChainBuffer;

// The layered programme over pulse index and start position for M = pulses pulses from
// the list, with every pulse's admissible starts worked out from wTmin and wTmax. The
// chain goes into chain (room for M pulses). Returns its distance, or 9999999 with
// chain.count 0 when there is none (an empty range, no end below 9999999, a pulse with
// no predecessor to take); 0 with chain.count -1 after an allocation failure (reported).
int32_t detectKnownNumberByIntervals(Messages& messages, const PulseHeader* etalons, uint16_t pulses, uint16_t listSize,
                                     const uint16_t* list, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                     ChainBuffer& chain, const SeriesHeader* series);

// One run per selected alphabet with the known number wImpulseQuantity of pulses; every
// alphabet's chain is offered to the chain list tagged with its alphabet number. Writes
// the recognised alphabet's chain and wFoundAlphabet into the series. Returns the 1-based
// alphabet recognised, or 0 (none selected, none with a chain, or out of memory). An
// alphabet without a chain is neither offered nor recognised. Alphabet etalon numbers
// must lie in the set.
int recognizeAlphabetKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t wTmin, uint16_t wTmax,
                                 uint16_t savedEnergy, ChainsHeader* chains, SeriesHeader* series);

// The same over an unknown number of pulses (detectUnknownNumberInAlphabet per alphabet).
int recognizeAlphabetUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t wTmin, uint16_t wTmax,
                                   uint16_t savedEnergy, ChainsHeader* chains, SeriesHeader* series);
