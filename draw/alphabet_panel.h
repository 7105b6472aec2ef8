#pragma once
// View 11, the first picture after start-up: the panel on which the required etalons are
// grouped into alphabets. Laid out as the subset panel's tuple form, with a seventh button
// " Quick "; an etalon already put into an alphabet is shown dimmed in the palette.
#include <cstdint>

#include "model/pulse_header.h"
#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/surface.h"

struct AppState;
struct SeriesHeader;

// The panel must be prepared. When the button rectangles cannot be made the failure is
// reported and nothing is drawn (the next repaint tries again).
void drawAlphabetPanel(Host& host, Surface& surface, uint16_t requiredCount, const uint16_t* requiredList,
                       const SeriesHeader* series, AppState& state);

// The palette picture of one etalon: its letter, then its curve on white in black, or,
// when bit 1 of flags is set (the etalon is in an alphabet), dark grey on light grey.
// An etalon of fewer than two samples or a zero scale gets its letter and background.
int drawPaletteThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, uint16_t flags,
                         const InclusiveRect& rect, int32_t lineHeight);
