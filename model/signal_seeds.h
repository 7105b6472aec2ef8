#pragma once
// The state words of the signal model's own random choices, each with its fixed starting
// value (the noise added to a series has its own word). The application state and each
// simulation own one record; nothing here is process-wide, so every window, CLI run and
// test starts from the same draws.
#include "model/random_state.h"

struct SignalSeeds {
    RandomState wShapeSeed = 123;           // samples of the random etalons
    RandomState wCountSeed = 13579;         // pulse count of a series with an unfixed count
    RandomState wPositionSeed = 12345;      // starting pulse and every pulse start
    RandomState wBeginSeed = 7737;          // first kept sample of each pulse
    RandomState wEndSeed = 3373;            // last kept sample of each pulse
    RandomState wSubsetOffsetSeed = 11357;  // offset of a placed subset (modes 1 and 5)
    RandomState wSubsetGapSeed = 11357;     // gaps between repeated subsets (mode 3)
};
