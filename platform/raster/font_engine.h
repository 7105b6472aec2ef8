#pragma once
// Text through Qt's font engine: fonts resolved by face and cell height, measured, and
// drawn without antialiasing (glyph pixels are black or untouched, so pictures stay
// exact and every colour test holds). Works without a window: when no Qt application
// exists yet, one is made on the offscreen platform.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/surface.h"

TextMetrics fontMetrics(const Font& font);
int textWidth(const Font& font, std::string_view text);

// Black glyphs with the cell's top-left corner at (x, y) into width × height pixels,
// changing only pixels inside the clip rectangles (all of them when the list is empty).
void drawTextGlyphs(std::uint32_t* pixels, int width, int height, const std::vector<Rect>& clip, const Font& font,
                    int x, int y, std::string_view text);

// The same text for a surface of scale device pixels per client pixel, (x, y) in client
// pixels: the font made scale times larger, its letters spaced so that the text spans
// what it spans at 1.0 times the scale, x and y times scale rounded down; the clip is in
// device pixels.
void drawScaledTextGlyphs(std::uint32_t* pixels, int width, int height, const std::vector<Rect>& clip, const Font& font,
                          double scale, int x, int y, std::string_view text);
