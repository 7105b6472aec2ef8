#pragma once
// The one small generator behind every random choice of the signal model: a 15-bit
// linear congruential generator whose state word is held by the caller, so that each
// kind of choice follows its own reproducible sequence.
#include <cstdint>

// The largest noise level taken where a level is entered: above it the twelve-draw sum
// times the level no longer fits 32 bits, the width the noise was defined with.
constexpr int16_t kMaxNoiseLevel = 10922;

// One 16-bit state word; after the first draw it holds 0..32767.
using RandomState = uint16_t;

// Advances the state once and returns the new state, 0..32767.
uint16_t getRandom15(RandomState& state);

// Approximately normal sample around offset with standard deviation close to level:
// twelve draws summed. Advances the state twelve times, also for level 0.
int32_t getNoiseSample(RandomState& state, int16_t offset, int16_t level);
