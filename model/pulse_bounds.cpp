#include "model/pulse_bounds.h"

#include <algorithm>

PulseBounds computePulseBounds(uint32_t length, uint16_t etalonSize, uint16_t tmin, uint16_t tmax) {
    PulseBounds bounds;
    if (tmax != 0) bounds.wMin = static_cast<uint16_t>((length + etalonSize - 1u) / tmax);
    // length - etalonSize + tmin below zero would wrap around into a huge count.
    if (tmin != 0 && length + tmin >= etalonSize)
        bounds.wMax = static_cast<uint16_t>((length - etalonSize + tmin) / tmin);
    return bounds;
}

PulseWindow pulseStartWindow(int64_t length, int64_t quantity, int64_t etalonSize, int64_t tmin, int64_t tmax,
                             int64_t p) {
    return {std::max(p * tmin, length - tmax * (quantity - p)),
            std::min(tmax * (p + 1) - etalonSize, length - etalonSize - tmin * (quantity - p - 1))};
}
