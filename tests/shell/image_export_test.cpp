#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/raster/region_painter.h"
#include "resources/command_ids.h"
#include "shell/bmp_file.h"
#include "shell/main_window.h"
#include "shell/pcx_file.h"
#include "shell/save_image.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() / ("brimolax-export-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int le16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
uint32_t le32(const Bytes& b, std::size_t at) {
    return static_cast<uint32_t>(le16(b, at) | (le16(b, at + 2) << 16));
}

Bytes encoded(const Bytes& packed) {
    Bytes out;
    encodePcxLine(packed.data(), static_cast<int>(packed.size()), out);
    return out;
}

// A PCX file read back: header fields, then every coded line unpacked to pixels
// (true: the background colour of palette entry 1).
struct PcxPicture {
    int width = 0;
    int height = 0;
    Color background = 0;
    std::vector<std::vector<bool>> lines;
};

PcxPicture decodePcx(const Bytes& file) {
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

Color qtPixel(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// A small picture with a colour in each corner.
PixelBuffer cornersPicture() {
    PixelBuffer picture(5, 3);
    picture.pixels[0] = rgb(255, 0, 0) | kOpaquePixel;
    picture.pixels[4] = rgb(0, 255, 0) | kOpaquePixel;
    picture.pixels[10] = rgb(0, 0, 255) | kOpaquePixel;
    picture.pixels[14] = rgb(0, 0, 0) | kOpaquePixel;
    return picture;
}

// The window as the program paints the etalon set: curves, text, buttons, value panels.
PixelBuffer paintedWindow() {
    MainWindow window;
    HeadlessHost host;
    host.procedure = &window;
    EXPECT_TRUE(window.create(host));
    window.state.dwViewMode = kViewEtalonSet;
    host.invalidateAll(true);
    repaintHeadless(host);
    PixelBuffer frame = host.frame;
    host.closeWindow();
    return frame;
}

}  // namespace

TEST(PcxCoding, RunsOfEqualBytesUpTo63AndMarkedSingleHighBytes) {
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
    picture.pixels[100 + 99] = rgb(1, 2, 3) | kOpaquePixel;  // one non-background pixel, last of line 2
    const Bytes file = pcxFileBytes(picture, kWindowBackground);
    const Bytes header(file.begin(), file.begin() + kPcxHeaderSize);
    EXPECT_EQ(pcxBytesPerLine(100), 16);
    Bytes expected(kPcxHeaderSize, 0);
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

TEST(SaveImage, TheWindowAsBmpPngAndPcxHoldsTheSamePicture) {
    TempFolder folder;
    const PixelBuffer frame = paintedWindow();
    HeadlessHost host;
    for (const char* name : {"w.bmp", "w.png", "w.pcx"})
        EXPECT_EQ(writePictureFile(host, folder.file(name), frame, 32), 1);
    EXPECT_TRUE(host.messages.empty());

    QImage bmp(QString::fromStdString(folder.file("w.bmp")), "BMP");
    QImage png(QString::fromStdString(folder.file("w.png")), "PNG");
    ASSERT_EQ(bmp.size(), QSize(frame.width, frame.height));
    ASSERT_EQ(png.size(), bmp.size());
    const PcxPicture pcx = decodePcx(readFile(folder.file("w.pcx")));
    ASSERT_EQ(pcx.width, frame.width);
    ASSERT_EQ(pcx.height, frame.height);
    EXPECT_EQ(pcx.background, kWindowBackground);

    int colours = 0, differing = 0, pcxWrong = 0;
    std::vector<bool> seen(1 << 24);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Color c = frame.colorAt(x, y);
            if (!seen[c]) ++colours, seen[c] = true;
            differing += qtPixel(bmp, x, y) != c || qtPixel(png, x, y) != c;
            pcxWrong += pcx.lines[y][x] != (c == kWindowBackground);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pcxWrong, 0);
    EXPECT_GE(colours, 5);  // a real picture: text, curves, cell frames, buttons
}

TEST(SaveImage, TheExtensionChoosesTheFormatCaseIgnored) {
    const struct {
        const char* name;
        std::optional<PictureFormat> format;
    } cases[] = {{"a.bmp", PictureFormat::Bmp}, {"A.PCX", PictureFormat::Pcx}, {"a.PcX", PictureFormat::Pcx},
                 {"a.Png", PictureFormat::Png}, {".bmp", std::nullopt},        {"a.bmpx", std::nullopt},
                 {"a.txt", std::nullopt},       {"bmp", std::nullopt},         {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(pictureFormatOf(c.name), c.format) << c.name;

    TempFolder folder;
    HeadlessHost host;
    EXPECT_EQ(writePictureFile(host, folder.file("PIC.PCX"), cornersPicture(), 32), 1);
    EXPECT_EQ(readFile(folder.file("PIC.PCX"))[0], 10);
    EXPECT_EQ(writePictureFile(host, folder.file("pic.jpg"), cornersPicture(), 32), 0);
    EXPECT_FALSE(fs::exists(folder.file("pic.jpg")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(folder.file("pic.jpg")), std::string::npos);
    EXPECT_EQ(host.messages[0].caption, "About Bitmap");
}

TEST(SaveImage, AFailedWriteNamesThePathAndTheReason) {
    TempFolder folder;
    fs::create_directories(folder.path / "taken.bmp");
    const struct {
        const char* name;
        const char* caption;
        const char* whole;
    } cases[] = {{"taken.bmp", "About Bitmap", "Bitmap file is not created"},
                 {"missing/x.pcx", "About PCX", "PCX file is not created"},
                 {"missing/x.png", "About PNG", "PNG file is not created"}};
    for (const auto& c : cases) {
        HeadlessHost host;
        const std::string path = folder.file(c.name);
        EXPECT_EQ(writePictureFile(host, path, cornersPicture(), 32), 0);
        ASSERT_EQ(host.messages.size(), 2u) << c.name;
        EXPECT_NE(host.messages[0].text.find(path), std::string::npos);
        EXPECT_NE(host.messages[0].text.find(": "), std::string::npos);
        EXPECT_EQ(host.messages[0].caption, c.caption);
        EXPECT_EQ(host.messages[1].text, c.whole);
        EXPECT_EQ(host.messages[1].caption, "About Bitmap");
    }
    EXPECT_TRUE(fs::is_directory(folder.path / "taken.bmp"));
}

TEST(SaveImage, TheMenuCommandAsksForTheFileAndWritesTheWindowAsItWas) {
    TempFolder folder;
    MainWindow window;
    HeadlessHost host;
    host.procedure = &window;
    ASSERT_TRUE(window.create(host));
    host.invalidateAll(true);
    repaintHeadless(host);

    window.command(host, kMenuSaveImageAs);  // nothing scripted: cancelled
    ASSERT_EQ(host.saveFileRequests.size(), 1u);
    const SaveFileRequest& request = host.saveFileRequests[0];
    EXPECT_EQ(request.title, "Snapshot File Name");
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].caption, "Bitmap Files");
    EXPECT_EQ(request.filters[0].pattern, "*.bmp");
    EXPECT_EQ(request.filters[1].caption, "PCX Files");
    EXPECT_EQ(request.filters[1].pattern, "*.pcx");
    EXPECT_EQ(request.filters[2].pattern, "*.png");
    EXPECT_EQ(request.defaultExtension, "bmp");
    EXPECT_TRUE(fs::is_empty(folder.path));

    host.saveFileAnswers.push_back(folder.file("shot.bmp"));
    host.screenBits = 8;
    window.command(host, kMenuSaveImageAs);
    const Bytes file = readFile(folder.file("shot.bmp"));
    ASSERT_GT(file.size(), 1078u);
    EXPECT_EQ(le32(file, 10), 1078u);
    EXPECT_EQ(le32(file, 18), static_cast<uint32_t>(host.frame.width));
    EXPECT_TRUE(host.messages.empty());
    host.closeWindow();
}
