#pragma once
// One series: its samples without and with noise, the parameters it was made with, the
// true placement of every pulse, the selected subsets and alphabets, and what processing
// found. The header is created by the first series and then reused and grown, never
// shrunk.
#include <cstdint>

#include "model/pulse_bounds.h"
#include "model/pulse_header.h"

class Messages;

// The arrays marked "per pulse" have room for wReservedQuantity entries, of which the
// first wImpulseQuantity are in use. The two sample arrays and the thirteen per-pulse
// arrays share one block, in the order of the fields lpPureData, lpNoisyData,
// lpEtalonNumbers, lpFoundEtalons, lpPositions, lpFoundPositions, lpMinPositions,
// lpMaxPositions, lpBegins, lpEnds, lpFoundBegins, lpFoundEnds, lpSubset,
// lpTupleGroupFirst, lpTupleGroupLast; lpPureData is the start of that block.
struct SeriesHeader {
    uint32_t dwReservedSize;           // capacity, in samples, of each sample array
    uint32_t dwSeriesSize;             // series length L
    uint16_t wTmin;                    // least distance between successive pulse starts
    uint16_t wTmax;                    // largest such distance
    int16_t* lpPureData;               // the series without noise
    int16_t* lpNoisyData;              // the series with noise: what processing reads
    uint16_t wImpulseSize;             // etalon length n used to make the series
    uint16_t wImpulseQuantity;         // number of pulses M
    uint16_t wMaxPulses;               // largest number of pulses the length admits
    uint16_t wMinPulses;               // least number of pulses the length admits, >= 1
    int16_t wNoiseLevel;               // noise level last added; 0 until noise is added
    int16_t wAmplitude;                // etalon amplitude given when the series was made
    int16_t* lpPositions;              // per pulse: series index of etalon sample 0
    int16_t* lpFoundPositions;         // per pulse: found starts, -1 after generation
    int16_t* lpMinPositions;           // per pulse: first admissible start
    int16_t* lpMaxPositions;           // per pulse: last admissible start
    PulseHeader* lpFirstPulse;         // the etalon of pulse 0 (not owned)
    int16_t* lpEtalonNumbers;          // per pulse: etalon number, 1-based
    int16_t* lpFoundEtalons;           // per pulse: found etalon numbers, 0 after generation
    uint16_t wReservedEtalons;         // capacity of lpPulsesList
    uint16_t wPulsesListSize;          // entries in use in lpPulsesList
    uint16_t wReservedQuantity;        // capacity, in pulses, of every per-pulse array
    PulseHeader** lpPulsesList;        // entry i: etalon i + 1 of the set (entries not owned)
    uint16_t wFoundPulses;             // number of pulses found by processing
    int16_t wCutBegin;                 // 0: first kept sample of a whole pulse
    int16_t wCutEnd;                   // n - 1: last kept sample of a whole pulse
    int16_t* lpBegins;                 // per pulse: first kept etalon sample
    int16_t* lpEnds;                   // per pulse: last kept etalon sample (inclusive)
    int16_t* lpFoundBegins;            // per pulse: found first kept samples, 0 after generation
    int16_t* lpFoundEnds;              // per pulse: found last kept samples, 0 after generation
    int16_t* lpSubset;                 // per pulse: the current subset (etalon numbers)
    uint16_t wSubsetSize;              // entries of lpSubset; 0 = no subset
    uint16_t wSubsetMode;              // placement mode 1..5
    uint16_t wSubsetPosition;          // 1-based pulse index at which placement starts
    int16_t wTupleGroups;              // tuple groups in the restored chain
    int16_t* lpTupleGroupFirst;        // per pulse: 1-based first pulse of each tuple group
    int16_t* lpTupleGroupLast;         // per pulse: 1-based last pulse of each tuple group
    uint16_t wReservedSubsets;         // rows allocated for selected subsets
    uint16_t wSubsets;                 // number of selected subsets
    uint16_t wReservedSubsetLength;    // entries allocated per subset row
    int16_t wFoundTuple;               // 1-based tuple recognised
    int16_t* selectedSubsetSize;       // lengths, then the rows of the selected subsets
    int16_t** selectedSubsetList;      // row i points into selectedSubsetSize
    uint16_t wReservedAlphabets;       // rows allocated for selected alphabets
    uint16_t wAlphabets;               // number of selected alphabets
    uint16_t wReservedAlphabetLength;  // entries allocated per alphabet row
    uint16_t wFoundAlphabet;           // alphabet recognised by processing, 1-based
    uint16_t wAlphabetNumber;          // 1-based number of the current alphabet
    int16_t* selectedAlphabetSize;     // lengths, then the rows of the selected alphabets
    uint16_t** selectedAlphabetList;   // row i points into selectedAlphabetSize
};

// A geometry the generation can honour: 1 <= tmin <= tmax, 1 <= impulseSize <= tmax and
// 1 <= seriesSize <= 32767 (starts are 16-bit). Otherwise shows why, with the given
// caption, and returns false.
bool checkSeriesGeometry(Messages& messages, uint16_t impulseSize, uint16_t tmin, uint16_t tmax, uint32_t seriesSize,
                         const char* caption);

// Creates or grows a header for a series of seriesSize samples; makes no samples. Keeps
// blocks that are large enough, carries the current subset over when its block is
// re-made. Returns the header, or null after an allocation failure, having released the
// given header with everything it owns: the caller replaces its pointer by the result.
// With a geometry that checkSeriesGeometry refuses, the given header comes back unchanged.
SeriesHeader* getExtSeriesHeader(Messages& messages, uint16_t etalonsNumber, uint16_t impulseSize, uint16_t tmin,
                                 uint16_t tmax, uint32_t seriesSize, SeriesHeader* header);

// Releases the header and every block it owns; accepts null. Returns 1.
int freeSeriesHeader(Messages& messages, SeriesHeader* header);
