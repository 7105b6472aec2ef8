#pragma once
// The best candidate chains of a processing run, best first, with the description of
// the run that produced them (for the series view). One lives from start to exit; the
// statistical simulation keeps one of its own.
#include <cstdint>

class Messages;

struct ChainsHeader {
    uint16_t wMaxSize;                // chains the list can hold
    uint16_t wPretenders;             // chains in the list, 0..wMaxSize
    uint16_t wMaxPulses;              // pulses one chain can hold
    uint16_t wQuanPulses;             // pulses sought by the last run
    uint16_t wSeekingPulsesQuantity;  // pulses sought, or found by the best chain
    int32_t* distance;                // one block of 3 x wMaxSize: distance,
    int32_t* pulsesNumber;            //   pulsesNumber,
    int32_t* alphabetNumber;          //   alphabetNumber
    int16_t** pulsesList;             // one block of 4 x wMaxSize row pointers into one
    int16_t** positionsList;          //   block of 4 x wMaxSize x wMaxPulses entries,
    int16_t** beginsList;             //   rows in this order
    int16_t** endsList;
    uint16_t wDescribed;  // 2 once addToChainsHeader described the run
    uint16_t wSeriesType;
    uint16_t wTaskType;
    const char* lpTaskName;
    const char* lpSeriesTypeName;
    uint16_t wMakingEnergyLevel;
    uint16_t wProcessingEnergyLevel;
};

// One candidate chain as a run offers it: count pulses, each with its etalon number
// (1-based), start position and first and last kept etalon sample.
struct ChainView {
    int32_t count;
    const int32_t* etalons;
    const int32_t* positions;
    const int32_t* begins;
    const int32_t* ends;
};

// Alphabet number of a chain that no alphabet produced: insertChain leaves the entry's
// alphabetNumber as it was.
constexpr int32_t kNoAlphabet = 0;

// The header to use from now on, emptied, with room for at least wantedSize chains of
// wantedPulses pulses (both dimensions become exactly the wanted ones when either has to
// grow). Null after an allocation failure, having released the header, also a given one.
ChainsHeader* getChainsHeader(Messages& messages, uint16_t wantedSize, uint16_t wantedPulses, ChainsHeader* header);
// Describes the run that filled the list; 1, or 0 (with a message) for a null header.
int addToChainsHeader(Messages& messages, uint16_t seriesType, uint16_t taskType, uint16_t makingLevel,
                      uint16_t processingLevel, ChainsHeader* header);
// Accepts null; always 1.
int freeChainsHeader(Messages& messages, ChainsHeader* header);

// What a processing run does first with its header (nothing for null): the list is
// emptied, sought is recorded and the first columns entries of every row are cleared.
void resetChainsHeader(uint16_t sought, uint16_t columns, ChainsHeader* header);
// Offers one chain: it goes behind every chain of the same or smaller distance; on a
// full list the last chain is lost, or the new one dropped when it is not better than
// any. A chain longer than wMaxPulses (or with a negative count) is dropped, never cut.
// alphabetNumber kNoAlphabet leaves the entry's alphabet number as it was.
void insertChain(int32_t chainDistance, int32_t alphabetNumber, const ChainView& chain, ChainsHeader* header);
