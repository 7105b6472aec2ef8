/*
 * Packs a picture to one bit per pixel and run-length codes it behind a fixed header. pcxFileBytes
 * drives the rest: the header starts the output, then one line buffer is refilled for each row and
 * encodePcxLine appends its coded runs.
 */
#include "platform/raster/pcx_file.h"

namespace {

// The length shares its byte with the 0xC0 marker, which leaves six bits: 63 is the largest that
// fits.
constexpr int kMaxRun = 63;

void put16(std::vector<uint8_t>& out, std::size_t at, int value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void writeRun(uint8_t value, int length, std::vector<uint8_t>& out) {
    // A lone 0xC5 would read as a run marker, so it becomes 0xC1 0xC5; a lone 0x41 goes out as it
    // is.
    if (length > 1 || (value & 0xC0) == 0xC0) out.push_back(static_cast<uint8_t>(0xC0 + length));
    out.push_back(value);
}

}  // namespace

int pcxBytesPerLine(int width) {
    // Width 33 gives 64 / 32 * 4 = 8 bytes, room for 64 pixels.
    return (width + 31) / 32 * 4;
}

std::vector<uint8_t> pcxHeader(int width, int height, Color background) {
    std::vector<uint8_t> header(kPcxHeaderSize, 0);
    header[0] = 10;  // ZSoft
    header[1] = 5;   // version
    header[2] = 1;   // run-length coding
    header[3] = 1;   // bits per pixel
    // The format stores the last column and row, inclusive, hence the minus one.
    put16(header, 8, width - 1);
    put16(header, 10, height - 1);
    put16(header, 12, 640);
    put16(header, 14, 480);
    // Palette entry 0 stays black; entry 1 is the background.
    header[19] = static_cast<uint8_t>(redOf(background));
    header[20] = static_cast<uint8_t>(greenOf(background));
    header[21] = static_cast<uint8_t>(blueOf(background));
    header[65] = 1;  // colour planes
    put16(header, 66, pcxBytesPerLine(width));
    put16(header, 68, 1);  // palette information
    return header;
}

void encodePcxLine(const uint8_t* packed, int count, std::vector<uint8_t>& out) {
    int k = 0;
    while (k < count) {
        const uint8_t value = packed[k];
        int length = 1;
        while (k + length < count && length < kMaxRun && packed[k + length] == value) ++length;
        writeRun(value, length, out);
        k += length;
    }
}

std::vector<uint8_t> pcxFileBytes(const PixelBuffer& picture, Color background) {
    std::vector<uint8_t> out = pcxHeader(picture.width, picture.height, background);
    const int bytesPerLine = pcxBytesPerLine(picture.width);
    std::vector<uint8_t> packed(static_cast<std::size_t>(bytesPerLine));
    for (int y = 0; y < picture.height; ++y) {
        // Background is 1, so the padding past the width starts set.
        packed.assign(packed.size(), 0xFF);
        // The leftmost pixel is the top bit: x = 10 clears 0x20 in byte 1.
        for (int x = 0; x < picture.width; ++x)
            if (picture.colorAt(x, y) != background) packed[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
        encodePcxLine(packed.data(), bytesPerLine, out);
    }
    return out;
}
