#pragma once
// Places the series' current subset into the etalon sequence of the next series, by its
// placement mode: 1 single random, 2 single fixed, 3 multiple random, 4 complete,
// 5 shifted complete. Other modes and an empty subset place nothing.
#include <cstdint>

#include "model/series_header.h"
#include "model/signal_seeds.h"

// sequence: at least quantity entries, or null to move the seeds alone as the placement
// would. Offsets and gaps are drawn from seeds.
void placeSubset(const SeriesHeader& header, uint16_t quantity, uint16_t* sequence, SignalSeeds& seeds);
