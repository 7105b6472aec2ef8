#pragma once
// The exact search when the number of pulses is unknown: one pass over the start
// positions, every state's least chain ending at each position worked out from the least
// of the positions tmin..tmax before it (or all at least tmin before, with open gaps). A
// chain may begin at a position within tmax - n samples of the series' start (anywhere,
// with open gaps) and end at one within tmax samples of its end (anywhere); with open
// gaps the chain of no pulse, of distance 0, competes too. The cost is linear in the
// length; the memory is 4 bytes a position and state, besides windows as wide as tmax.
#include <cstdint>

#include "detect/exact/pulse_states.h"

// Bytes the search needs at most, besides the chain found.
uint64_t unknownCountBytes(const Recording& recording, const ChainGeometry& geometry, int32_t states);

// The chain of least distance (see pulse_states.h for which of equal ones); false when
// memory ran out. The values must have passed checkRecording, with no number of pulses.
bool searchUnknownCount(const Recording& recording, const ChainGeometry& geometry, const PulseStates& states,
                        ChainPath& path);
