#pragma once
// Detection and recognition for a series with a known number M = wImpulseQuantity of
// pulses, each pulse starting within the window recorded when the series was made
// (lpMinPositions[j]..lpMaxPositions[j]).
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;

// Each pulse may be any candidate etalon. Writes the best chain into the series and
// offers it to the chain list. 1, or 0 after an allocation failure. Candidate numbers
// must lie in the etalon set (the processing dispatch checks them).
int detectKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                      const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                      ChainsHeader* chains, SeriesHeader* series);

// All pulses are one etalon: one run per candidate, every candidate's chain offered to
// the chain list. The recognised etalon number, or -1 when no candidate has a chain or
// after an allocation failure.
int recognizeKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                         const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                         ChainsHeader* chains, SeriesHeader* series);
