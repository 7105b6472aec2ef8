/*
 * Builds a set of sample shapes in two passes: every record first gets its buffer, then the shapes
 * are written in index order. The order matters, because a negated shape reads the finished one
 * before it and the random shapes share one seed.
 */
#include "model/etalons.h"

#include "model/pulse_shapes.h"
#include "model/random_state.h"
#include "model/signal_seeds.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
// Wraps instead of clamping: 40000 becomes -25536.
int16_t cut16(int32_t value) {
    return static_cast<int16_t>(value);
}

// Clearing the pointer and sizes makes the record count as empty, so reserveBuffers can fill it
// again.
void releaseEtalon(PulseHeader& etalon) {
    releaseBlock(etalon.lpData);
    etalon.lpData = nullptr;
    etalon.wReservedSize = 0;
    etalon.wSize = 0;
}

// Pass 1: a buffer of at least n samples for every record. Returns false after an
// allocation failure, with the buffers of the records before the failing one released.
bool reserveBuffers(Messages& messages, uint16_t count, uint16_t n, PulseHeader* etalons) {
    for (uint16_t i = 0; i < count; ++i) {
        PulseHeader& etalon = etalons[i];
        if (etalon.lpData && etalon.wReservedSize < n) {
            // Shown for the first record only, so a whole set that has outgrown its buffers does
            // not raise one box per record.
            if (i == 0) messages.messageBox("Предварительное освобождение памяти!", "Отладка", MessageIcon::Warning);
            releaseEtalon(etalon);
        }
        if (!etalon.lpData) {
            etalon.lpData = allocateArray<int16_t>(n);
            if (!etalon.lpData) {
                messages.messageBox("Не могу выделить память!", nullptr, MessageIcon::Warning);
                // This also releases buffers kept from an earlier call; records after the failing
                // one are not touched.
                for (uint16_t k = 0; k < i; ++k) releaseEtalon(etalons[k]);
                return false;
            }
            etalon.wReservedSize = n;
        }
        // wSize is the length in use, while a kept buffer retains its larger wReservedSize.
        etalon.wSize = n;
        etalon.wNumber = static_cast<uint16_t>(i + 1);
    }
    return true;
}

// Pass 2: the shape of etalon index i; odd indexes below 10 negate the one before.
void makeShape(int16_t a, uint16_t n, uint16_t constantLevel, uint16_t i, PulseHeader* etalons,
               RandomState& shapeSeed) {
    int16_t* out = etalons[i].lpData;
    const int16_t length = static_cast<int16_t>(n);
    if (i >= 10) {
        for (uint16_t k = 0; k < n; ++k) {
            const int32_t value = getNoiseSample(shapeSeed, 0, cut16(a / 2));
            // Samples are held to -a..a-1, for instance -128..127 when a is 128.
            const int32_t high = a - 1;
            const int32_t low = -static_cast<int32_t>(a);
            out[k] = cut16(value > high ? high : value < low ? low : value);
        }
        return;
    }
    // Index i - 1 is already filled and has the same length n.
    if (i % 2 == 1) {
        resampleNegated(length, etalons[i - 1].lpData, length, out);
        return;
    }
    switch (i) {
        case 0:
            for (uint16_t k = 0; k < n; ++k) out[k] = cut16(constantLevel);
            break;
        case 2:
            makeHalfSineArch(cut16(2 * a / 3 - 1), length, out);
            break;
        case 4:
            // Multiplying before dividing keeps the fraction: a level of 60 gives 84.
            makeSinePeriod(cut16(constantLevel * 1414 / 1000), length, out);
            break;
        case 6:
            // (2n + 4) / 8 is a quarter of n rounded to nearest: 49 gives 12 and 50 gives 13.
            makeOscillatingPulse(cut16(a * 6 / 5 + 2), cut16((2 * n + 4) / 8), 4, length, out);
            break;
        case 8:
            makeExpPulse(cut16((7 * a + 4) / 8 + 6), cut16((2 * n + 4) / 8 - 1), length, out);
            break;
    }
}
}  // namespace

int makeEtalonSet(Messages& messages, int16_t amplitude, uint16_t count, uint16_t n, uint16_t constantLevel,
                  PulseHeader* etalons, SignalSeeds& seeds) {
    // On failure no shape is made and the seed is not drawn from.
    if (!reserveBuffers(messages, count, n, etalons)) return 0;
    for (uint16_t i = 0; i < count; ++i) makeShape(amplitude, n, constantLevel, i, etalons, seeds.wShapeSeed);
    return 1;
}

void freeEtalonSet(uint16_t count, PulseHeader* etalons) {
    for (uint16_t i = 0; i < count; ++i) releaseEtalon(etalons[i]);
}
