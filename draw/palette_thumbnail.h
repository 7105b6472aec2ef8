#pragma once
// The picture of one etalon in the alphabet panel's palette, which shows whether the
// etalon is already in an alphabet.
#include <cstdint>

#include "model/pulse_header.h"
#include "platform/geometry.h"
#include "platform/surface.h"

// The etalon's letter, then its curve on white in black, or, when bit 1 of flags is set
// (the etalon is in an alphabet), dark grey on light grey. An etalon of fewer than two
// samples or a zero scale gets its letter and background.
int drawPaletteThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, uint16_t flags,
                         const InclusiveRect& rect, int32_t lineHeight);
