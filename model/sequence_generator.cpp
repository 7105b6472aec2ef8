#include "model/sequence_generator.h"

uint16_t nextSequenceRandom(uint32_t& state) {
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's own modulus.
    state = state * 214013u + 2531011u;
    return static_cast<uint16_t>((state >> 16) & 0x7FFFu);
}
