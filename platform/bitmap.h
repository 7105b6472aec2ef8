#pragma once
// A picture loaded as a resource (the button faces). Its pixels are one block from the
// allocation hook, so a picture that cannot be made is a null block.
#include "platform/pixel_buffer.h"

struct Bitmap {
    int width = 0;
    int height = 0;
    std::uint32_t* bits = nullptr;     // width × height, stored as in PixelBuffer; null: none
    PictureDrawing drawing = nullptr;  // how the bits were drawn, when known
    int drawingKey = 0;
};

// A white picture of w × h pixels, or one with null bits when memory is short.
Bitmap makeBitmap(int width, int height);
// Accepts a bitmap with null bits; leaves it empty.
void freeBitmap(Bitmap& bitmap);

inline PixelView bitmapView(const Bitmap& bitmap) {
    return {bitmap.bits, bitmap.width, bitmap.height, bitmap.drawing, bitmap.drawingKey};
}
