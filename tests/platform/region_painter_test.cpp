/*
 * Checks that a repaint touches the invalidated region alone and that a pixel buffer survives
 * being saved as PNG. The first test is one sequence on a single host: rectangles gather in
 * host.pending, paintRegion runs a routine over them and empties the list, and each step starts
 * from the pixels the last one left. The second reads the saved file back through QImage.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QImage>

#include <cstdio>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/raster/png_file.h"
#include "platform/raster/region_painter.h"

namespace {

constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);

void paintBlue(Surface& surface) {
    surface.selectBrush(kBlue);
    surface.selectPen(kBlue);
    surface.rectangle(0, 0, surface.width(), surface.height());
}

}  // namespace

TEST(RegionPainter, PaintsOnlyWhatWasInvalidatedAndErasesWhenAnyRectangleAsked) {
    HeadlessHost host(Rect{0, 0, 60, 40});
    host.frame = PixelBuffer(60, 40, kRed);
    host.invalidate({10, 10, 20, 20}, false);
    host.invalidate({50, 30, 80, 90}, false);  // cut to the client area
    int calls = 0;
    paintRegion(host.frame, host.pending, [&](Surface& surface) {
        ++calls;
        surface.setPixel(12, 12, kBlue);
        surface.setPixel(30, 30, kBlue);            // outside the region: stays red
        EXPECT_EQ(surface.getPixel(15, 15), kRed);  // not erased
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host.frame.colorAt(12, 12), kBlue);
    EXPECT_EQ(host.frame.colorAt(30, 30), kRed);
    EXPECT_TRUE(host.pending.empty());

    host.invalidate({0, 0, 5, 5}, false);
    host.invalidate({40, 0, 45, 5}, true);
    paintRegion(host.frame, host.pending, [](Surface&) {});
    EXPECT_EQ(host.frame.colorAt(2, 2), kWhite);  // the whole region is erased
    EXPECT_EQ(host.frame.colorAt(42, 2), kWhite);
    EXPECT_EQ(host.frame.colorAt(20, 2), kRed);

    // The repaint before used a routine that does not count, so calls is still 1 and would become
    // 2 if this one ran.
    paintRegion(host.frame, host.pending, [&](Surface&) { ++calls; });  // nothing waiting
    EXPECT_EQ(calls, 1);

    host.invalidateAll(false);
    paintRegion(host.frame, host.pending, paintBlue);
    // The last pixel of the 60 × 40 frame, so the repaint must reach the far corner.
    EXPECT_EQ(host.frame.colorAt(59, 39), kBlue);
}

TEST(RegionPainter, FramebufferDumpsAsPng) {
    PixelBuffer frame(8, 6, kWhite);
    // Written straight into the row-by-row array, where 2 * 8 + 3 = 19 is x 3, y 2, so
    // kOpaquePixel is added by hand.
    frame.pixels[2 * 8 + 3] = kRed | kOpaquePixel;
    const std::string path = ::testing::TempDir() + "region_painter_test_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(savePng(frame, path));
    const QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(8, 6));
    EXPECT_EQ(image.pixelColor(3, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));
    std::remove(path.c_str());
}
