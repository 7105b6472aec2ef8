#pragma once
// One etalon: a short run of signed 16-bit samples, owned by the record.
#include <cstdint>

struct PulseHeader {
    uint16_t wReservedSize = 0;  // samples lpData can hold
    uint16_t wSize = 0;          // samples in use: the etalon length
    uint16_t wNumber = 0;        // 1-based etalon number: index in the set + 1
    int16_t* lpData = nullptr;   // null when no buffer is held
};
