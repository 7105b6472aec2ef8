#pragma once
// How many pulses a series can hold, from its length, the etalon length and the bounds
// of the distance between pulse starts, and where each of them may start: one formula
// for the settings, the dialogs, the series records, the simulation and the series
// given from outside.
#include <cstdint>

struct PulseBounds {
    uint16_t wMin = 0;
    uint16_t wMax = 0;

    // The series records and the simulation never plan a series of no pulses: a least
    // count of 0 becomes 1 there (the settings keep the 0).
    PulseBounds withLeastOne() const { return {wMin == 0 ? uint16_t{1} : wMin, wMax}; }
};

// min = (length + etalonSize - 1) / tmax, max = (length - etalonSize + tmin) / tmin: the
// least and the largest number of pulses of a chain in `length` samples. A zero divisor
// gives 0 for its bound, and so does a length too short for one pulse (instead of a
// wrapped-around count). 64-bit, for series of any length.
struct PulseCounts {
    int64_t least = 0;
    int64_t most = 0;
};
PulseCounts pulseCounts(int64_t length, int64_t etalonSize, int64_t tmin, int64_t tmax);

// The same cut to 16 bits, as the program's settings and records hold them.
PulseBounds computePulseBounds(uint32_t length, uint16_t etalonSize, uint16_t tmin, uint16_t tmax);

// The starts pulse p (0-based) of a series of `quantity` pulses may take, lo..hi (empty
// when lo > hi): the first pulse ends within tmax samples of the series start, successive
// starts lie tmin..tmax apart, the last pulse starts within tmax samples of the series
// end, and every pulse lies inside the series. 64-bit: the products leave 32 bits.
struct PulseWindow {
    int64_t lo;
    int64_t hi;
};
PulseWindow pulseStartWindow(int64_t length, int64_t quantity, int64_t etalonSize, int64_t tmin, int64_t tmax,
                             int64_t p);
