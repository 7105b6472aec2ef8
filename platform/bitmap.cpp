/*
 * Makes opaque white pictures and releases them, leaving an empty Bitmap behind.
 */
#include "platform/bitmap.h"

#include "platform/allocation.h"

Bitmap makeBitmap(int width, int height) {
    Bitmap bitmap;
    if (width <= 0 || height <= 0) return bitmap;
    bitmap.bits = allocateArray<std::uint32_t>(static_cast<std::size_t>(width) * height);
    if (!bitmap.bits) return bitmap;
    // Set only once the block exists, so null bits go with a size of 0 × 0.
    bitmap.width = width;
    bitmap.height = height;
    for (int k = 0; k < width * height; ++k) bitmap.bits[k] = rgb(255, 255, 255) | kOpaquePixel;
    return bitmap;
}

void freeBitmap(Bitmap& bitmap) {
    releaseBlock(bitmap.bits);
    bitmap = Bitmap{};
}
