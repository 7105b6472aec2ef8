#pragma once
// Detection and recognition with a known number of pulses read literally: the best piece
// matched from scratch for every pulse at every position, every predecessor scanned.
// Same arguments and same writes into the series and the chain list as the production.
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;

int referenceDetectKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                               const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                               ChainsHeader* chains, SeriesHeader* series);

int referenceRecognizeKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                                  const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                  ChainsHeader* chains, SeriesHeader* series);
