#pragma once
// A block of 32-bit pixels: the window's framebuffer, a snapshot. Stored pixels carry
// 0xFF in the top byte so that Qt can show the block as it is (RGBX, red first in
// memory); colorAt() gives the plain Color.
#include <vector>

#include "platform/surface.h"

// How a picture was drawn, so that a surface of another resolution can draw it anew
// rather than enlarge its pixels: draws picture `key` with its top-left corner at (0, 0).
using PictureDrawing = void (*)(Surface& surface, int key);

// Pixels someone else owns, for a 1:1 copy, and how they were drawn when that is known.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    PictureDrawing drawing = nullptr;
    int drawingKey = 0;
};

constexpr std::uint32_t kOpaquePixel = 0xFF000000;

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row from the top, width × height

    PixelBuffer() = default;
    PixelBuffer(int w, int h, Color fill = rgb(255, 255, 255))
        : width(w > 0 ? w : 0),
          height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * height, fill | kOpaquePixel) {}

    Color colorAt(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & ~kOpaquePixel; }
    PixelView view() const { return {pixels.data(), width, height}; }
};
