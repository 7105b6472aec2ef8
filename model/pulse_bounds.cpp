/*
 * Derives pulse counts and start windows from the series length, etalon size and start distances
 * by closed formulas, with integer division rounding down.
 */
#include "model/pulse_bounds.h"

#include <algorithm>

PulseCounts pulseCounts(int64_t length, int64_t etalonSize, int64_t tmin, int64_t tmax) {
    PulseCounts counts;
    // Length 100, etalon 10 and distances 20..30 give least 109 / 30 = 3 and most 110 / 20 = 5.
    if (tmax != 0) counts.least = (length + etalonSize - 1) / tmax;
    if (tmin != 0 && length + tmin >= etalonSize) counts.most = (length - etalonSize + tmin) / tmin;
    return counts;
}

PulseBounds computePulseBounds(uint32_t length, uint16_t etalonSize, uint16_t tmin, uint16_t tmax) {
    const PulseCounts counts = pulseCounts(length, etalonSize, tmin, tmax);
    return {static_cast<uint16_t>(counts.least), static_cast<uint16_t>(counts.most)};
}

PulseWindow pulseStartWindow(int64_t length, int64_t quantity, int64_t etalonSize, int64_t tmin, int64_t tmax,
                             int64_t p) {
    return {std::max(p * tmin, length - tmax * (quantity - p)),
            std::min(tmax * (p + 1) - etalonSize, length - etalonSize - tmin * (quantity - p - 1))};
}
