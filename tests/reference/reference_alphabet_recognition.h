#pragma once
// Alphabet recognition read literally: for a known number of pulses the layered
// programme with the best piece matched for every pulse at every position; for an
// unknown number the literal position search of each alphabet.
#include <cstdint>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;

int referenceRecognizeAlphabetKnownNumber(Messages& messages, const PulseHeader* etalons, uint16_t wTmin,
                                          uint16_t wTmax, uint16_t savedEnergy, ChainsHeader* chains,
                                          SeriesHeader* series);

int referenceRecognizeAlphabetUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t wTmin,
                                            uint16_t wTmax, uint16_t savedEnergy, ChainsHeader* chains,
                                            SeriesHeader* series);
