/*
 * Checks the PCX and BMP encoders. PCX output is compared with bytes worked out by hand, first for
 * single lines and then for a whole file. BMP output is checked by its header fields at each
 * screen depth, then loaded by Qt and compared with the pixels it was made from.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "picture_files.h"
#include "platform/raster/bmp_file.h"
#include "platform/raster/pcx_file.h"
#include "platform/surface.h"

namespace {

Bytes encoded(const Bytes& packed) {
    Bytes out;
    encodePcxLine(packed.data(), static_cast<int>(packed.size()), out);
    return out;
}

}  // namespace

TEST(PcxCoding, RunsOfEqualBytesUpTo63AndMarkedSingleHighBytes) {
    // A byte with both top bits set is a count in its low six bits, hence at most 63, and the
    // value follows. Eighty 0xFF split into 63 + 17: 0xFF 0xFF, then 0xC0 + 17 = 0xD1 and 0xFF. A
    // single byte from 0xC0 up would be read as a count, so it gets a count of 1 before it; 0xBF
    // and below stand alone, as does the 64th zero.
    const struct {
        Bytes packed;
        Bytes expected;
    } cases[] = {
        {Bytes(80, 0xFF), {0xFF, 0xFF, 0xD1, 0xFF}},
        {{0xC5}, {0xC1, 0xC5}},
        {{0x3A}, {0x3A}},
        {{0xC0}, {0xC1, 0xC0}},
        {{0xBF}, {0xBF}},
        {Bytes(64, 0x00), {0xFF, 0x00, 0x00}},
        {{0x01, 0x01, 0x02, 0xFE, 0xFE, 0xFE}, {0xC2, 0x01, 0x02, 0xC3, 0xFE}},
    };
    for (const auto& c : cases) EXPECT_EQ(encoded(c.packed), c.expected) << c.packed.size();
}

TEST(PcxFile, HeaderAndLinesOfAWindow100PixelsWide) {
    PixelBuffer picture(100, 2);
    // Pixels lie row by row, so the index is y × width + x with y = 1 and x = 99.
    picture.pixels[100 + 99] = rgb(1, 2, 3) | kOpaquePixel;  // one non-background pixel, last of line 2
    const Bytes file = pcxFileBytes(picture, kWindowBackground);
    const Bytes header(file.begin(), file.begin() + kPcxHeaderSize);
    // 100 pixels at one bit each need 13 bytes; the line is widened to 16, which leaves 128 - 100
    // = 28 pixels of padding.
    EXPECT_EQ(pcxBytesPerLine(100), 16);
    Bytes expected(kPcxHeaderSize, 0);
    // Pairs of offset and byte value; the offsets not listed must be zero. Two-byte fields are low
    // byte first: 12 and 13 give 128 + 2 × 256 = 640, 14 and 15 give 224 + 256 = 480.
    const std::pair<int, int> fields[] = {{0, 10},   {1, 5},    {2, 1},    {3, 1},   {8, 99},
                                          {12, 128}, {13, 2},   {14, 224}, {15, 1},  {19, 255},
                                          {20, 255}, {21, 255}, {65, 1},   {66, 16}, {68, 1}};
    for (auto [at, value] : fields) expected[at] = static_cast<uint8_t>(value);
    expected[10] = 1;  // height - 1
    EXPECT_EQ(header, expected);
    // Line 1: 16 background bytes; line 2: twelve, then pixel 99 black among 96..103,
    // then the 28 padding pixels as background.
    const Bytes lines(file.begin() + kPcxHeaderSize, file.end());
    EXPECT_EQ(lines, (Bytes{0xD0, 0xFF, 0xCC, 0xFF, 0xC1, 0xEF, 0xC3, 0xFF}));
}

TEST(BitmapInfo, ColourTableAndPixelOffsetFollowTheScreenDepth) {
    // The offset is 14 bytes of file header, 40 of info header and 4 for each colour: 54 + 4 × 256
    // = 1078, 54 + 4 × 16 = 118, 54 + 4 × 2 = 62. Depths without a format of their own go up to
    // the next one, 15 to 16 and 2 to 4.
    const struct {
        int screenBits;
        int bitCount;
        uint32_t colours;
        uint32_t pixelOffset;
    } cases[] = {{32, 32, 0, 54},   {24, 24, 0, 54}, {16, 16, 0, 54}, {15, 16, 0, 54},
                 {8, 8, 256, 1078}, {4, 4, 16, 118}, {2, 4, 16, 118}, {1, 1, 2, 62}};
    for (const auto& c : cases) {
        BitmapInfo info = makeBitmapInfo(100, 7, c.screenBits);
        EXPECT_EQ(info.biBitCount, c.bitCount) << c.screenBits;
        EXPECT_EQ(info.biClrUsed, c.colours) << c.screenBits;
        const Bytes file = bmpFileBytes(info, PixelBuffer(100, 7));
        // The letters B and M, read as a little-endian number.
        EXPECT_EQ(le16(file, 0), 0x4D42);
        EXPECT_EQ(le32(file, 10), c.pixelOffset) << c.screenBits;
        EXPECT_EQ(le32(file, 2), file.size());
        EXPECT_EQ(le32(file, 2), c.pixelOffset + info.biSizeImage);
        EXPECT_EQ(le32(file, 14), 40u);
        EXPECT_EQ(le32(file, 46), c.colours);
    }
    // ((100 + 7) / 8) × 7 × 32 as classically reckoned; a one-bit picture gets its
    // 4-byte-aligned rows (16 bytes each), more than the classic 13.
    EXPECT_EQ(makeBitmapInfo(100, 7, 32).biSizeImage, 13u * 7 * 32);
    EXPECT_EQ(makeBitmapInfo(100, 7, 1).biSizeImage, 16u * 7);
}

TEST(BmpFile, EveryDepthReadsBackWithTheSamePixels) {
    const PixelBuffer picture = cornersPicture();
    // The four corners and the background are five colours, which fit even the table of 16, so the
    // match must be exact. Five pixels a row also make padding necessary, and the differing
    // corners would show a picture turned upside down or mirrored.
    for (int bits : {32, 24, 8, 4}) {
        BitmapInfo info = makeBitmapInfo(picture.width, picture.height, bits);
        const Bytes file = bmpFileBytes(info, picture);
        QImage image;
        ASSERT_TRUE(image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP")) << bits;
        ASSERT_EQ(image.width(), 5);
        ASSERT_EQ(image.height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(qtPixel(image, x, y), picture.colorAt(x, y)) << bits << " " << x << "," << y;
    }
}

TEST(BmpFile, TooManyColoursForTheTableTakeTheNearestOfAFixedPalette) {
    PixelBuffer picture(300, 1);
    // All 300 colours differ: red starts again at x = 256, but green is then 128 or more where it
    // was 0 to 21 before. That is more than the 256 entries of the table.
    for (int x = 0; x < 300; ++x) picture.pixels[x] = rgb(x % 256, x / 2 % 256, 7) | kOpaquePixel;
    BitmapInfo info = makeBitmapInfo(300, 1, 8);
    const Bytes file = bmpFileBytes(info, picture);
    QImage image;
    ASSERT_TRUE(image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP"));
    for (int x = 0; x < 300; ++x) {
        const Color c = qtPixel(image, x, 0);
        EXPECT_LE(std::abs(redOf(c) - redOf(picture.colorAt(x, 0))), 26) << x;
        EXPECT_LE(std::abs(greenOf(c) - greenOf(picture.colorAt(x, 0))), 26) << x;
        EXPECT_LE(std::abs(blueOf(c) - 7), 26) << x;
    }
}
