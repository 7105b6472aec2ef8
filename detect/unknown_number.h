#pragma once
// Detection and recognition for series whose number of pulses is known only by its
// bounds wMinPulses..wMaxPulses: one search over start positions (chain_search.h), the
// number of pulses being the length of the best chain.
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;
struct ChainBuffer;

// Each pulse may be any candidate etalon. Writes the best chain into the series (0
// pulses when there is none) and offers it to the chain list. 1, or 0 after an
// allocation failure (reported; nothing changed). Candidate numbers must lie in the set.
int detectUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                        const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                        ChainsHeader* chains, SeriesHeader* series);

// All pulses are one etalon: one search per candidate, each candidate's chain offered to
// the chain list (none where its search reached no end). The recognised etalon number,
// 65535 when no candidate's end cost is below 9999999, or 0 after an allocation failure.
// The series takes the chain of least distance, the first among equals.
int recognizeUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                           const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                           ChainsHeader* chains, SeriesHeader* series);

// The search over one alphabet, without chain-list work: the chain goes into chain
// (room for the series' wMaxPulses pulses). Returns its distance, or 9999999 with
// chain.count 0 when there is none; 0 with chain.count -1 after an allocation failure
// (reported).
int32_t detectUnknownNumberInAlphabet(Messages& messages, const PulseHeader* etalons, uint16_t alphabetSize,
                                      const uint16_t* alphabet, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                      ChainBuffer& chain, const SeriesHeader* series);
