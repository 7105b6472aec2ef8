/*
 * Builds an uncompressed BMP file in memory from a pixel buffer. makeBitmapInfo() settles depth,
 * image size and table size first; bmpFileBytes() then takes that info, lays out headers, colour
 * table and rows in one zeroed buffer, and leaves the table it used in info.colours. Up to 8 bits
 * per pixel the rows hold table indexes, from the picture's own colours when they fit and
 * otherwise from a fixed palette; deeper pictures have no table and store the colours directly.
 */
#include "platform/raster/bmp_file.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// Low byte first, as BMP files require, whatever the byte order of the machine.
void put16(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
    put16(out, at, value & 0xFFFF);
    put16(out, at + 2, value >> 16);
}

std::size_t rowBytes(int width, int bits) {
    // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes, the last one padding.
    return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

// The palette a picture with more colours than the table holds is reduced to: black and
// white; the sixteen standard colours; a 6 × 6 × 6 colour cube and a grey ramp.
std::vector<Color> fixedPalette(int bits) {
    if (bits == 1) return {rgb(0, 0, 0), rgb(255, 255, 255)};
    if (bits == 4) {
        return {rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
                rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
                rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
                rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
    }
    std::vector<Color> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) palette.push_back(rgb(r * 51, g * 51, b * 51));
    // The cube gives 216 entries and the ramp 40, together the 256 of an 8-bit table. The greys
    // run from 6 to 248, since black and white are already in the cube.
    for (int k = 1; k <= 40; ++k) palette.push_back(rgb(k * 255 / 41, k * 255 / 41, k * 255 / 41));
    return palette;
}

// Smallest squared distance in red, green and blue; on a tie the earlier entry wins. The -1 marks
// that nothing has been compared yet.
int nearestEntry(const std::vector<Color>& palette, Color c) {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t k = 0; k < palette.size(); ++k) {
        const long dr = redOf(c) - redOf(palette[k]);
        const long dg = greenOf(c) - greenOf(palette[k]);
        const long db = blueOf(c) - blueOf(palette[k]);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(k);
        }
    }
    return best;
}

// Table index of every colour of the picture; fills the table.
std::unordered_map<Color, int> indexColours(const PixelBuffer& picture, BitmapInfo& info) {
    const std::size_t capacity = info.biClrUsed;
    std::unordered_map<Color, int> index;
    std::vector<Color> own;
    bool fits = true;
    // Colours get indexes in the order they first appear. The scan stops at the first colour
    // beyond the capacity, for example the 17th at 4 bits.
    for (std::size_t k = 0; fits && k < picture.pixels.size(); ++k) {
        const Color c = picture.pixels[k] & ~kOpaquePixel;
        if (index.count(c)) continue;
        fits = own.size() < capacity;
        if (fits) {
            index[c] = static_cast<int>(own.size());
            own.push_back(c);
        }
    }
    if (fits) {
        info.colours = own;
    } else {
        info.colours = fixedPalette(info.biBitCount);
        // The indexes gathered so far point into the abandoned table, so they are dropped. Each
        // distinct colour is matched only once.
        index.clear();
        for (const std::uint32_t pixel : picture.pixels) {
            const Color c = pixel & ~kOpaquePixel;
            if (!index.count(c)) index[c] = nearestEntry(info.colours, c);
        }
    }
    // Fills the table up to biClrUsed entries, the number the pixel offset is computed from.
    info.colours.resize(capacity, 0);
    return index;
}

void writeRow(const PixelBuffer& picture, int y, int bits, const std::unordered_map<Color, int>& index, uint8_t* row) {
    for (int x = 0; x < picture.width; ++x) {
        const Color c = picture.colorAt(x, y);
        switch (bits) {
            case 32:
            case 24: {
                // At 32 bits the fourth byte is left as it was, zero.
                uint8_t* p = row + static_cast<std::size_t>(x) * (bits / 8);
                p[0] = static_cast<uint8_t>(blueOf(c));
                p[1] = static_cast<uint8_t>(greenOf(c));
                p[2] = static_cast<uint8_t>(redOf(c));
                break;
            }
            case 16: {
                // Five bits of each, red highest.
                const unsigned v = ((redOf(c) >> 3) << 10) | ((greenOf(c) >> 3) << 5) | (blueOf(c) >> 3);
                row[2 * x] = static_cast<uint8_t>(v);
                row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                break;
            }
            default: {
                // 8, 4 or 1 bits: table indexes, the first pixel in the high bits.
                const unsigned entry = static_cast<unsigned>(index.at(c));
                const int perByte = 8 / bits;
                // At 4 bits there are two pixels to a byte: x = 2 is shifted by 4 and x = 3 by 0,
                // both in byte 1. The bits are ORed in, so the row must start out zeroed.
                const int shift = (perByte - 1 - x % perByte) * bits;
                row[x / perByte] |= static_cast<uint8_t>(entry << shift);
                break;
            }
        }
    }
}

}  // namespace

int bitmapColourBits(int bitsPerPixel) {
    // Rounds up to the next depth listed here, so 15 becomes 16; anything above 24 gives 32.
    if (bitsPerPixel <= 1) return 1;
    if (bitsPerPixel <= 4) return 4;
    if (bitsPerPixel <= 8) return 8;
    if (bitsPerPixel <= 16) return 16;
    if (bitsPerPixel <= 24) return 24;
    return 32;
}

BitmapInfo makeBitmapInfo(int width, int height, int bitsPerPixel) {
    BitmapInfo info;
    const int c = bitmapColourBits(bitsPerPixel);
    info.biWidth = width;
    info.biHeight = height;
    // A bitmap file knows only the rounded depths; the original's screens had no others.
    info.biBitCount = static_cast<uint16_t>(c);
    const std::size_t classic = static_cast<std::size_t>((width + 7) / 8) * height * c;
    // The larger of two sizes is taken, so the rows always have room. At width 10, height 1 and 24
    // bits the first is 2 * 24 = 48 and the padded row 32; the 16 bytes left over stay zero at the
    // end of the file.
    info.biSizeImage = static_cast<uint32_t>(std::max(classic, rowBytes(width, c) * height));
    info.biClrUsed = c < 16 ? (1u << c) : 0;
    info.colours.assign(info.biClrUsed, 0);
    return info;
}

// The picture must have the width and height info was made with: the buffer is sized from info,
// the rows are placed from the picture.
std::vector<uint8_t> bmpFileBytes(BitmapInfo& info, const PixelBuffer& picture) {
    const int bits = info.biBitCount;
    std::unordered_map<Color, int> index;
    if (bits < 16) index = indexColours(picture, info);

    // With 256 table entries the pixels start at 14 + 40 + 1024 = 1078, without a table at 54.
    const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * info.biClrUsed;
    // Zeroed because row padding, unset header fields and the fourth byte of each table entry are
    // never written, and writeRow() ORs indexes in.
    std::vector<uint8_t> out(pixelOffset + info.biSizeImage, 0);
    put16(out, 0, 0x4D42);
    put32(out, 2, pixelOffset + info.biSizeImage);
    put32(out, 10, pixelOffset);

    put32(out, 14, kInfoHeaderSize);
    put32(out, 18, static_cast<uint32_t>(info.biWidth));
    // A positive height declares the rows bottom-up, which the loop at the end follows.
    put32(out, 22, static_cast<uint32_t>(info.biHeight));
    put16(out, 26, info.biPlanes);
    put16(out, 28, info.biBitCount);
    put32(out, 30, 0);  // BI_RGB
    put32(out, 34, info.biSizeImage);
    // Both resolutions, and the important colours, stay 0.
    put32(out, 46, info.biClrUsed);
    for (std::size_t k = 0; k < info.colours.size(); ++k) {
        const Color c = info.colours[k];
        const std::size_t at = kFileHeaderSize + kInfoHeaderSize + 4 * k;
        out[at] = static_cast<uint8_t>(blueOf(c));
        out[at + 1] = static_cast<uint8_t>(greenOf(c));
        out[at + 2] = static_cast<uint8_t>(redOf(c));
    }

    const std::size_t stride = rowBytes(picture.width, bits);
    for (int y = 0; y < picture.height; ++y) {
        // Bottom-up: the last line of the picture comes first.
        uint8_t* row = out.data() + pixelOffset + static_cast<std::size_t>(picture.height - 1 - y) * stride;
        writeRow(picture, y, bits, index, row);
    }
    return out;
}
