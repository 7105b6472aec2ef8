#pragma once
// Jumping a 15-bit generator state word ahead by many steps at once, so that the noise
// of a later series can be drawn on another thread from exactly the state the one-thread
// order would reach.
#include <cstdint>

#include "model/random_state.h"

// The state after `steps` calls of getRandom15, computed in O(log steps).
RandomState jumpRandomState(RandomState state, uint64_t steps);
