/*
 * Saves pictures to disk and reads them back to check format, contents and error messages. Some
 * tests hand a frame straight to writePictureFile, others go through the menu command with
 * scripted file names. BMP, PNG and PCX hold the painted pixels, while SVG and PDF are drawn anew
 * from the current view. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture_files.h"
#include "platform/headless/headless_host.h"
#include "resources/command_ids.h"
#include "shell/commands/save_image.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace {

// Lives as long as one test and removes its folder at the end. Use one per test: a second would
// get the same path and empty the first.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps the tests apart. It must be built inside a running test, as GoogleTest has no
        // current test otherwise.
        path = fs::temp_directory_path() / ("brimolax-export-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Returns no bytes when the file cannot be opened, so callers that index into the result check its
// size or existence first where that matters.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The window as the program paints the etalon set: curves, text, buttons, value panels.
PixelBuffer paintedWindow() {
    OpenWindow open;
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros work only in functions
    // returning void.
    EXPECT_TRUE(open.started);
    open.show(kViewEtalonSet);
    return open.host.frame;
}

}  // namespace

TEST(SaveImage, TheWindowAsBmpPngAndPcxHoldsTheSamePicture) {
    TempFolder folder;
    const PixelBuffer frame = paintedWindow();
    HeadlessHost host;
    for (const char* name : {"w.bmp", "w.png", "w.pcx"})
        EXPECT_EQ(writePictureFile(host, folder.file(name), frame, 32), 1);
    EXPECT_TRUE(host.messages.empty());

    // Qt decodes the BMP and PNG, so the files are judged by a reader independent of the code that
    // wrote them.
    QImage bmp(QString::fromStdString(folder.file("w.bmp")), "BMP");
    QImage png(QString::fromStdString(folder.file("w.png")), "PNG");
    ASSERT_EQ(bmp.size(), QSize(frame.width, frame.height));
    ASSERT_EQ(png.size(), bmp.size());
    const PcxPicture pcx = decodePcx(readFile(folder.file("w.pcx")));
    ASSERT_EQ(pcx.width, frame.width);
    ASSERT_EQ(pcx.height, frame.height);
    EXPECT_EQ(pcx.background, kWindowBackground);

    int colours = 0, differing = 0, pcxWrong = 0;
    // One flag for each 24-bit colour value, indexed by the colour itself.
    std::vector<bool> seen(1 << 24);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Color c = frame.colorAt(x, y);
            if (!seen[c]) ++colours, seen[c] = true;
            // Counts a pixel once even if both files have it wrong.
            differing += qtPixel(bmp, x, y) != c || qtPixel(png, x, y) != c;
            // The PCX picture has only two values: set where the window shows its background,
            // clear for every other colour.
            pcxWrong += pcx.lines[y][x] != (c == kWindowBackground);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pcxWrong, 0);
    EXPECT_GE(colours, 5);  // a real picture: text, curves, cell frames, buttons
}

// A name needs something before the dot: ".bmp" alone has no format, and neither has "bmp" without
// a dot.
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
    // A PCX file begins with the byte 10, so the upper-case extension did choose that format.
    EXPECT_EQ(readFile(folder.file("PIC.PCX"))[0], 10);
    // An unknown extension is refused with one message that names the path, and no file is left
    // behind.
    EXPECT_EQ(writePictureFile(host, folder.file("pic.jpg"), cornersPicture(), 32), 0);
    EXPECT_FALSE(fs::exists(folder.file("pic.jpg")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(folder.file("pic.jpg")), std::string::npos);
    EXPECT_EQ(host.messages[0].caption, "About Bitmap");
}

TEST(SaveImage, AFailedWriteNamesThePathAndTheReason) {
    TempFolder folder;
    // A folder already bearing the file's name makes the write fail. The other two rows fail
    // because their parent folder does not exist.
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
        // Two messages in order: the first has the path, the reason and a caption for the format,
        // the second says which kind of file was not created, under the same caption for all
        // formats.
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
    OpenWindow open;
    ASSERT_TRUE(open.started);

    open.command(kMenuSaveImageAs);  // nothing scripted: cancelled
    ASSERT_EQ(open.host.saveFileRequests.size(), 1u);
    const SaveFileRequest& request = open.host.saveFileRequests[0];
    EXPECT_EQ(request.title, "Snapshot File Name");
    ASSERT_EQ(request.filters.size(), 5u);
    EXPECT_EQ(request.filters[0].caption, "Bitmap Files");
    EXPECT_EQ(request.filters[0].pattern, "*.bmp");
    EXPECT_EQ(request.filters[1].caption, "PCX Files");
    EXPECT_EQ(request.filters[1].pattern, "*.pcx");
    EXPECT_EQ(request.filters[2].pattern, "*.png");
    EXPECT_EQ(request.filters[3].pattern, "*.svg");
    EXPECT_EQ(request.filters[4].pattern, "*.pdf");
    EXPECT_EQ(request.defaultExtension, "bmp");
    EXPECT_TRUE(fs::is_empty(folder.path));

    // Scripted answers are used up one per request, so this one serves the second command.
    open.host.saveFileAnswers.push_back(folder.file("shot.bmp"));
    // Eight bits per pixel makes the BMP carry a colour table.
    open.host.screenBits = 8;
    open.command(kMenuSaveImageAs);
    const Bytes file = readFile(folder.file("shot.bmp"));
    // 14 bytes of file header, 40 of info header and 256 colours of 4 bytes make 1078, the offset
    // at which the pixels start. The size check also covers the reads at 10 and 18.
    ASSERT_GT(file.size(), 1078u);
    EXPECT_EQ(le32(file, 10), 1078u);
    EXPECT_EQ(le32(file, 18), static_cast<uint32_t>(open.host.frame.width));
    EXPECT_TRUE(open.host.messages.empty());
}

// A figure is the window drawn anew by the views, as shapes and texts: the result view's
// caption is text in the SVG, not pixels, and the PDF is one page of the window's size.
TEST(SaveImage, SvgAndPdfAreTheCurrentViewDrawnAsAFigure) {
    TempFolder folder;
    OpenWindow open;
    // Detection can process at once, whereas the start-up task would first ask for an alphabet.
    open.command(kMenuTaskDetection);
    open.command(kMenuProcessingNextData);
    const std::vector<uint32_t> before = open.host.frame.pixels;
    // The answers are taken in this order, one per command, and the upper-case extension is
    // accepted for SVG too.
    open.host.saveFileAnswers.push_back(folder.file("view.SVG"));
    open.host.saveFileAnswers.push_back(folder.file("view.pdf"));
    open.command(kMenuSaveImageAs);
    open.command(kMenuSaveImageAs);
    EXPECT_TRUE(open.host.messages.empty());
    const Bytes svgBytes = readFile(folder.file("view.SVG"));
    const std::string svg(svgBytes.begin(), svgBytes.end());
    EXPECT_NE(svg.find("viewBox=\"0 0 1280 1024\""), std::string::npos);
    EXPECT_NE(svg.find("series length"), std::string::npos);
    EXPECT_NE(svg.find("<image"), std::string::npos);  // the button pictures
    const Bytes pdfBytes = readFile(folder.file("view.pdf"));
    const std::string pdf(pdfBytes.begin(), pdfBytes.end());
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // A PDF page is measured in points, 72 to the inch, against 96 pixels: 1280 * 0.75 = 960 and
    // 1024 * 0.75 = 768.
    EXPECT_NE(pdf.find("/MediaBox [0 0 960.000000 768.000000]"), std::string::npos);
    // Painting the figure leaves the window's picture as it was.
    open.repaintAll();
    // Compared inside EXPECT_TRUE, so a failure does not print the pixel vectors.
    EXPECT_TRUE(open.host.frame.pixels == before);
}
