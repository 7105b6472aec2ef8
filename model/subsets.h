#pragma once
// Storing the etalon groupings the user selected into a series: the current subset that
// the next series places into its etalon sequence, the selected subsets and the selected
// alphabets. The panels hand their lists over as 32-bit integers; the low 16 bits are kept.
#include <cstdint>

#include "model/series_header.h"

class Messages;

// Stores list (count entries, cut to wMaxPulses) as the current subset with its placement
// mode (1..5) and 1-based start position. A null header stores nothing. Returns 1.
int setSelectedSubset(Messages& messages, const int32_t* list, int32_t count, uint16_t mode, uint16_t position,
                      SeriesHeader* header);

// Stores count subsets (sizes[i] entries of lists[i]) into rows sized rows x rowLength,
// re-making the blocks when a larger capacity is asked for, and makes subset `current`
// (1-based; out of range: the last) the current subset. Returns 1, or 0 when count <= 0,
// when the subsets do not fit the capacity asked for, or after an allocation failure.
// A null header stores nothing and returns 1.
int addSomeSelectedSubsetToSeriesHeader(Messages& messages, const int32_t* sizes, const int32_t* const* lists,
                                        int32_t count, int32_t rows, int32_t rowLength, int32_t current, uint16_t mode,
                                        uint16_t position, SeriesHeader* header);

// The same for the selected alphabets; `current` becomes wAlphabetNumber.
int addSelectedAlphabetsToSeriesHeader(Messages& messages, const int32_t* sizes, const int32_t* const* lists,
                                       int32_t count, int32_t rows, int32_t rowLength, int32_t current,
                                       SeriesHeader* header);
