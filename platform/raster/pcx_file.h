#pragma once
// The window picture as a two-colour PCX file (ZSoft version 5, run-length coded): every
// pixel of the window's background colour is colour 1 (the background), every other
// pixel colour 0 (black).
#include <cstdint>
#include <vector>

#include "platform/pixel_buffer.h"

constexpr int kPcxHeaderSize = 128;

// Bytes per line of a picture `width` pixels wide: whole 32-pixel words, so the line
// holds 8 × B pixels and those past the width count as background.
int pcxBytesPerLine(int width);

// The 128-byte header: picture size, 640 × 480 resolution, one plane of one bit, and the
// palette black (entry 0) and background (entry 1).
std::vector<uint8_t> pcxHeader(int width, int height, Color background);

// Run-length coding of one packed line: runs of equal bytes of at most 63, a run written
// as 0xC0 + length and the value when it is longer than 1 or the value has both top bits
// set, else as the value alone. Runs never cross the line.
void encodePcxLine(const uint8_t* packed, int count, std::vector<uint8_t>& out);

// The whole file: header, then the coded lines top first.
std::vector<uint8_t> pcxFileBytes(const PixelBuffer& picture, Color background);
