#pragma once
// The picture files the program writes, read back byte by byte: little-endian fields, a
// PCX file unpacked to its lines, a pixel of a picture Qt read, and a small picture to
// write. Shared by the encoders' tests and the export command's.
#include <gtest/gtest.h>

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pixel_buffer.h"
#include "platform/raster/pcx_file.h"

using Bytes = std::vector<uint8_t>;

inline int le16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
inline uint32_t le32(const Bytes& b, std::size_t at) {
    return static_cast<uint32_t>(le16(b, at) | (le16(b, at + 2) << 16));
}

// A PCX file read back: header fields, then every coded line unpacked to pixels
// (true: the background colour of palette entry 1).
struct PcxPicture {
    int width = 0;
    int height = 0;
    Color background = 0;
    std::vector<std::vector<bool>> lines;
};

inline PcxPicture decodePcx(const Bytes& file) {
    PcxPicture picture;
    picture.width = le16(file, 8) + 1;
    picture.height = le16(file, 10) + 1;
    picture.background = rgb(file[19], file[20], file[21]);
    const int bytesPerLine = le16(file, 66);
    std::size_t at = kPcxHeaderSize;
    for (int y = 0; y < picture.height; ++y) {
        Bytes packed;
        while (static_cast<int>(packed.size()) < bytesPerLine) {
            int count = 1;
            uint8_t value = file.at(at++);
            if ((value & 0xC0) == 0xC0) {
                count = value & 0x3F;
                value = file.at(at++);
            }
            packed.insert(packed.end(), count, value);
        }
        EXPECT_EQ(static_cast<int>(packed.size()), bytesPerLine) << "a run crosses line " << y;
        std::vector<bool> line;
        for (int x = 0; x < 8 * bytesPerLine; ++x) line.push_back(packed[x / 8] & (0x80 >> (x % 8)));
        picture.lines.push_back(line);
    }
    EXPECT_EQ(at, file.size());
    return picture;
}

inline Color qtPixel(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// A small picture with a colour in each corner.
inline PixelBuffer cornersPicture() {
    PixelBuffer picture(5, 3);
    picture.pixels[0] = rgb(255, 0, 0) | kOpaquePixel;
    picture.pixels[4] = rgb(0, 255, 0) | kOpaquePixel;
    picture.pixels[10] = rgb(0, 0, 255) | kOpaquePixel;
    picture.pixels[14] = rgb(0, 0, 0) | kOpaquePixel;
    return picture;
}
