#pragma once
// The generator that draws random etalon sequences: one 32-bit state for the whole
// process (1 at start, never reseeded), kept in AppState. Nothing else draws from it.
#include <cstdint>

// state = state * 214013 + 2531011 (mod 2^32); returns (state >> 16) & 0x7FFF.
uint16_t nextSequenceRandom(uint32_t& state);
