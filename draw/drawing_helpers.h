#pragma once
// Small drawing routines shared by the views and panels: a box outline, a raised text
// button, an etalon thumbnail and its palette form, and a value panel. They keep no
// state; their geometry follows the line height of the last layout. Rectangles are
// inclusive.
#include <cstdint>
#include <string_view>

#include "model/pulse_header.h"
#include "platform/surface.h"
#include "state/window_layout.h"

// The closed polyline (x, y) → (x, y + h) → (x + w, y + h) → (x + w, y) → (x, y) with the
// current pen: given a rectangle's inclusive width and height, the right and bottom lines
// fall one pixel outside it.
void drawBoxOutline(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h);

// A raised face with a centred caption. The caller selects the face brush and the
// background mode beforehand. A caption wider than the button starts left of it.
void drawTextButton(Surface& surface, const InclusiveRect& rect, std::string_view text, int32_t lineHeight);

// Thumbnail states.
constexpr int kThumbnailPlain = 0;
constexpr int kThumbnailGrey = 1;
constexpr int kThumbnailRed = 2;

// The etalon's letter, then its curve below it at scale `scale`; the picture reaches
// 1 + lineHeight + lineHeight / 4 pixels below the rectangle. An etalon of fewer than
// two samples, without samples, or a zero scale gets its letter alone.
void drawEtalonThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, int thumbnailState,
                         const InclusiveRect& rect, int32_t lineHeight);

// The picture of an etalon in the alphabet panel's palette: its letter, then its curve on
// white in black, or, when bit 1 of flags is set (the etalon is in an alphabet), dark grey
// on light grey. An etalon of fewer than two samples or a zero scale gets its letter, the
// background and the axes.
int drawPaletteThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, uint16_t flags,
                         const InclusiveRect& rect, int32_t lineHeight);

// A framed group of `count` choices (at most kValuePanelChoices) with a circle each and
// the caption across the top line; the selected choice (1-based; out of range: the
// first) gets a dot, black when it is the value in force, grey when only requested.
// Fills items with one rectangle per choice.
void drawValuePanel(Surface& surface, const InclusiveRect& panel, InclusiveRect (&items)[kValuePanelChoices],
                    std::string_view caption, int32_t count, const int32_t* choices, int32_t selected,
                    int32_t valueInForce, int32_t lineHeight);
