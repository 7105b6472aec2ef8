#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli_runner.h"
#include "json_lines.h"

namespace {

std::string freshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("brimolax_image_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

int entriesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

constexpr QRgb kButtonFace = qRgb(192, 192, 192);

}  // namespace

TEST(CliRunImage, WritesTheResultViewOfTheLastRun) {
    const std::string folder = freshFolder("result");
    const CliResult third = runCli("run --task 2 --repeat 3 --image " + folder + "/third.png");
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(jsonLines(third.out).size(), 4u);
    const CliResult second = runCli("run --task 2 --repeat 2 --image " + folder + "/second.png");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(entriesIn(folder), 2);  // no temporary file left beside them

    const QImage image(QString::fromStdString(folder + "/third.png"));
    ASSERT_EQ(image.size(), QSize(1280, 1024));
    // The Exit and Next pictures in the column, the blue noisy series in the work area.
    EXPECT_EQ(image.pixel(1280 - 154 + 3, 1024 - 42 + 3), kButtonFace);
    EXPECT_EQ(image.pixel(1280 - 154 + 3, 1024 - 84 + 3), kButtonFace);
    int blue = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1100; ++x) blue += image.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_GT(blue, 500);
    // Another run, another picture; the same run, the same picture.
    EXPECT_NE(image, QImage(QString::fromStdString(folder + "/second.png")));
    ASSERT_EQ(runCli("run --task 2 --repeat 3 --image " + folder + "/again.png").exitCode, 0);
    EXPECT_EQ(image, QImage(QString::fromStdString(folder + "/again.png")));
}

TEST(CliRunImage, SizeChoosesTheWindowAndZeroRunsShowTheStartUpView) {
    const std::string folder = freshFolder("size");
    const CliResult result = runCli("run --repeat 0 --size 1000x700 --image " + folder + "/start.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image(QString::fromStdString(folder + "/start.png"));
    ASSERT_EQ(image.size(), QSize(1000, 700));
    EXPECT_EQ(image.pixel(1000 - 154 + 3, 700 - 42 + 3), kButtonFace);
}

TEST(CliRunImage, AFailedWriteExitsTwoAndLeavesNoFile) {
    const std::string folder = freshFolder("failed");
    // A folder that does not exist, and a name taken by a folder (the rename fails).
    std::filesystem::create_directory(folder + "/taken.png");
    for (const std::string& path : {folder + "/missing/out.png", folder + "/taken.png"}) {
        const CliResult result = runCli("run --repeat 1 --image " + path);
        EXPECT_EQ(result.exitCode, 2) << path;
        EXPECT_NE(result.err.find("--image"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    EXPECT_EQ(entriesIn(folder), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/taken.png"));
}

TEST(CliRunImage, BadSizeIsRefusedBeforeAnythingRuns) {
    for (const char* size : {"1280", "1280x", "0x700", "1280x1024x3", "899x700", "1000x559", "9000x700", "axb"}) {
        const CliResult result = runCli(std::string("run --image x.png --size ") + size);
        EXPECT_EQ(result.exitCode, 2) << size;
        EXPECT_EQ(result.out, "") << size;
        EXPECT_NE(result.err.find("--size"), std::string::npos) << result.err;
    }
    EXPECT_EQ(runCli("run --size 1000x700").exitCode, 2);  // a size needs a picture
}

// Both picture commands read --size alike, with the same reason.
TEST(CliRunImage, RunAndSimulateReadTheSizeAlike) {
    const struct {
        const char* size;
        const char* reason;
    } cases[] = {{"8193x700", "is outside 900x560..8192x8192"},
                 {"99999999999x700", "is outside 900x560..8192x8192"},
                 {"1280x 700", "is not WIDTHxHEIGHT"},
                 {"1280x700 ", "is not WIDTHxHEIGHT"}};
    for (const auto& c : cases) {
        for (const std::string command : {"run", "simulate --from 6 --to 6 --repeats 1 --noise-steps 1"}) {
            const CliResult result = runCli(command + " --image x.png --size '" + c.size + "'");
            EXPECT_EQ(result.exitCode, 2) << command << ' ' << c.size;
            EXPECT_NE(result.err.find(std::string("'") + c.size + "' " + c.reason), std::string::npos)
                << command << ": " << result.err;
        }
    }
}

TEST(CliRunImage, TheExtensionChoosesBmpOrPcxAndAnyOtherIsRefusedBeforeTheRuns) {
    const std::string folder = freshFolder("formats");
    for (const char* name : {"/window.png", "/window.BMP", "/window.pcx"})
        ASSERT_EQ(runCli("run --task 2 --repeat 1 --image " + folder + name).exitCode, 0) << name;
    // The bitmap holds the very pixels of the PNG; the PCX starts with its maker byte.
    EXPECT_EQ(QImage(QString::fromStdString(folder + "/window.BMP")).convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(folder + "/window.png")).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(readFile(folder + "/window.pcx").substr(0, 1), std::string(1, '\x0A'));

    const CliResult jpeg = runCli("run --repeat 1 --image " + folder + "/window.jpg");
    EXPECT_EQ(jpeg.exitCode, 2);
    EXPECT_EQ(jpeg.out, "");
    EXPECT_NE(jpeg.err.find(".png, .bmp, .pcx, .svg or .pdf"), std::string::npos) << jpeg.err;
    EXPECT_EQ(entriesIn(folder), 3);
}

// Qt's notes on the process's surroundings (no XDG_RUNTIME_DIR, usual in containers and
// batch jobs) are not the program's: with a picture painted, standard error carries only
// the program's own lines.
TEST(CliRunImage, StandardErrorCarriesOnlyTheProgramsOwnLines) {
    const std::string folder = freshFolder("quiet");
    ::unsetenv("XDG_RUNTIME_DIR");
    const CliResult run = runCli("run --image " + folder + "/run.png");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    const CliResult simulate =
        runCli("simulate --task 1 --from 6 --to 6 --noise-steps 1 --repeats 1 --image " + folder + "/graph.bmp");
    EXPECT_EQ(simulate.exitCode, 0);
    EXPECT_EQ(simulate.err, "");
}

// Figures for papers: the view drawn as shapes, texts and embedded pictures.
TEST(CliRunImage, SvgAndPdfDrawTheViewAsAFigure) {
    const std::string folder = freshFolder("figures");
    for (const char* name : {"/view.svg", "/view.PDF"}) {
        const CliResult result = runCli("run --task 2 --repeat 1 --size 1000x700 --image " + folder + name);
        ASSERT_EQ(result.exitCode, 0) << name << result.err;
    }
    const std::string svg = readFile(folder + "/view.svg");
    EXPECT_NE(svg.find("viewBox=\"0 0 1000 700\""), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#0000ff\""), std::string::npos);  // the noisy series, a blue line
    EXPECT_NE(svg.find("Restore Error"), std::string::npos);       // the result view's text
    EXPECT_NE(svg.find("<image"), std::string::npos);              // the button pictures
    const std::string pdf = readFile(folder + "/view.PDF");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [0 0 750.000000 525.000000]"), std::string::npos);
}
