#pragma once
// The etalon set: count PulseHeader records, etalon number e at index e - 1.
#include <cstdint>

#include "model/pulse_header.h"
#include "model/signal_seeds.h"

class Messages;

// Gives every record a buffer of n samples (keeping one that is large enough) and fills
// the twenty shapes: constant, half-sine arch, sine period, oscillating pulse, exponential
// pulse, each followed by its negation, then random shapes from seeds.wShapeSeed.
// Returns 1, or 0 after an allocation failure, with the buffers it had given released.
int makeEtalonSet(Messages& messages, int16_t amplitude, uint16_t count, uint16_t n, uint16_t constantLevel,
                  PulseHeader* etalons, SignalSeeds& seeds);

// Releases every buffer of the set and sets lpData to null; accepts an empty set.
void freeEtalonSet(uint16_t count, PulseHeader* etalons);
