#pragma once
// The exact search for a known number M of pulses: layer j holds the least chain of j + 1
// pulses whose last starts at each position pulse j may take (pulseStartWindow: the
// positions of pulse j in some chain of M pulses), worked out from the least of the
// positions tmin..tmax before it on layer j - 1. The best piece of every position is
// worked out once, for each state. The memory is 8 bytes a position and state plus 4 a
// position of every layer's window.
#include <cstdint>

#include "detect/exact/pulse_states.h"

// Bytes the search needs at most, besides the chain found.
uint64_t knownCountBytes(const Recording& recording, const ChainGeometry& geometry, int32_t states);

// The chain of least distance (see pulse_states.h for which of equal ones); false when
// memory ran out. The values must have passed checkRecording, with a number of pulses.
bool searchKnownCount(const Recording& recording, const ChainGeometry& geometry, const PulseStates& states,
                      ChainPath& path);
