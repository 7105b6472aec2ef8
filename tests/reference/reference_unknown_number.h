#pragma once
// The processings with an unknown number of pulses read literally: the best piece
// matched from scratch at every position, every predecessor window scanned in full.
// Same arguments and same writes into the series and the chain list as the production.
#include <cstdint>
#include <vector>

class Messages;
struct PulseHeader;
struct ChainsHeader;
struct SeriesHeader;

// A chain read back: one entry per pulse.
struct ReferenceChain {
    std::vector<int32_t> etalons, positions, begins, ends;
};

int referenceDetectUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                                 const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                 ChainsHeader* chains, SeriesHeader* series);

int referenceRecognizeUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                                    const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                    ChainsHeader* chains, SeriesHeader* series);

// The search over one alphabet: its distance (9999999 with an empty chain when none).
int32_t referenceDetectUnknownNumberInAlphabet(const PulseHeader* etalons, uint16_t alphabetSize,
                                               const uint16_t* alphabet, uint16_t wTmin, uint16_t wTmax,
                                               uint16_t savedEnergy, ReferenceChain& chain, const SeriesHeader& series);
