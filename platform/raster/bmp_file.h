#pragma once
// The window picture as a Windows bitmap file: the 14-byte file header, the 40-byte
// info header with its colour table, and the pixel rows bottom-up, in the colour depth
// of the screen (a colour table only below 16 bits per pixel).
#include <cstdint>
#include <vector>

#include "platform/pixel_buffer.h"

struct BitmapInfo {
    // The info header's fields, in file order.
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biSizeImage = 0;
    uint32_t biClrUsed = 0;
    // The colour table (0x00BBGGRR each), biClrUsed entries, filled with the pixels.
    std::vector<Color> colours;
};

// Bits per pixel of a surface of `bitsPerPixel`, rounded up to a depth a bitmap file
// has: 1, 4, 8, 16, 24 or 32.
int bitmapColourBits(int bitsPerPixel);

// The header of a picture of width × height on a screen of `bitsPerPixel`. The image
// size is the classic ((width + 7) / 8) × height × bits, but never less than the
// 4-byte-aligned rows it has to hold (a one-bit picture needs more).
BitmapInfo makeBitmapInfo(int width, int height, int bitsPerPixel);

// The whole file: headers, colour table and pixel rows, the rows padded to 4 bytes and
// the image padded with zeros to biSizeImage. For fewer than 16 bits the table holds the
// picture's own colours when they fit, else a fixed palette whose nearest colour each
// pixel takes.
std::vector<uint8_t> bmpFileBytes(BitmapInfo& info, const PixelBuffer& picture);
