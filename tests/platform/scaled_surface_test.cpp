#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/raster/raster_surface.h"
#include "platform/raster/region_painter.h"
#include "platform/raster/scaled_surface.h"

namespace {

constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);
constexpr Color kGreen = rgb(0, 160, 0);

constexpr int kWidth = 60;
constexpr int kHeight = 40;

// A picture at 1.0 and its copy at a scale, painted by one repaint.
struct Pair {
    explicit Pair(double s)
        : scale(s), sharp(ScaledSurface::deviceSize(kWidth, s), ScaledSurface::deviceSize(kHeight, s)) {}
    void paint(const std::function<void(Surface&)>& routine, std::vector<Rect> rects = {{0, 0, kWidth, kHeight}},
               bool erase = true) {
        RepaintRegion region{std::move(rects), erase};
        paintRegion(frame, sharp, scale, region, routine);
    }
    // The client pixel a device pixel belongs to.
    int owner(int v) const {
        int at = static_cast<int>(std::floor(v / scale));
        while (std::floor((at + 1) * scale) <= v) ++at;
        while (std::floor(at * scale) > v) --at;
        return at;
    }
    double scale;
    PixelBuffer frame{kWidth, kHeight};
    PixelBuffer sharp;
};

// Straight lines, rectangles, pixels and an enlarged picture: what covers whole pixels.
void straightScene(Surface& s) {
    s.selectPen(kRed);
    s.moveTo(3, 4);
    s.lineTo(40, 4);
    s.lineTo(40, 30);  // on from the end of the first
    s.moveTo(50, 35);
    s.lineTo(10, 35);  // leftwards, its end left out
    s.selectPen(kBlack);
    s.selectBrush(kBlue);
    s.rectangle(5, 8, 25, 20);
    s.rectangle(30, 10, 32, 12);  // all edge, no inside
    s.rectangle(34, 10, 35, 28);  // one pixel wide
    s.setPixel(55, 2, kGreen);
    static const std::uint32_t picture[] = {kRed | kOpaquePixel, kBlue | kOpaquePixel, kGreen | kOpaquePixel,
                                            kBlack | kOpaquePixel};
    s.blit(44, 10, 2, 2, PixelView{picture, 2, 2}, 0, 0);
}

void richScene(Surface& s) {
    straightScene(s);
    s.selectPen(kBlue);
    s.moveTo(2, 38);
    s.lineTo(57, 12);
    s.lineTo(45, 39);
    s.selectBrush(kGreen);
    s.ellipse(8, 22, 20, 33);
    s.setBackgroundMode(BackgroundMode::Opaque);
    s.textOut(12, 9, "Ab 10");
    s.setBackgroundMode(BackgroundMode::Transparent);
    s.selectFont(Font{"", 20, 700});
    s.textOut(26, 18, "Мg");
    // What the views read back steers what they draw next.
    if (s.getPixel(3, 4) == kRed) s.setPixel(0, 0, kBlue);
}

}  // namespace

TEST(ScaledSurface, TheFramebufferIsExactlyThePictureAtOneWhateverTheCopysScale) {
    PixelBuffer alone(kWidth, kHeight);
    RepaintRegion region{{{0, 0, kWidth, kHeight}}, true};
    paintRegion(alone, region, richScene);
    for (double scale : {1.5, 2.0}) {
        Pair pair(scale);
        pair.paint(richScene);
        EXPECT_EQ(pair.frame.pixels, alone.pixels) << scale;
        EXPECT_EQ(pair.frame.colorAt(0, 0), kBlue);
    }
}

TEST(ScaledSurface, StraightDrawingCoversExactlyTheDevicePixelsOfThePixelsItCoversAtOne) {
    // So nothing comes to overlap at a scale that does not overlap at 1.0.
    for (double scale : {1.25, 1.5, 2.0, 3.0}) {
        Pair pair(scale);
        pair.paint(straightScene);
        int mismatches = 0;
        for (int y = 0; y < pair.sharp.height && pair.owner(y) < kHeight; ++y)
            for (int x = 0; x < pair.sharp.width && pair.owner(x) < kWidth; ++x)
                mismatches += pair.sharp.colorAt(x, y) != pair.frame.colorAt(pair.owner(x), pair.owner(y));
        EXPECT_EQ(mismatches, 0) << scale;
    }
}

TEST(ScaledSurface, SlantedLinesAndEllipseEdgesAreAsWideAsTheScaleAllows) {
    // A slanted line drawn in device pixels, 2 wide at 2 and 3 wide at 3: count a column
    // of a flat one and a row of a steep one.
    for (auto [scale, width] : {std::pair{1.5, 1}, std::pair{2.0, 2}, std::pair{3.0, 3}}) {
        Pair pair(scale);
        pair.paint([](Surface& s) {
            s.moveTo(10, 10);
            s.lineTo(30, 20);
            s.moveTo(40, 5);
            s.lineTo(45, 35);
        });
        const int column = static_cast<int>(std::floor(20 * scale));
        const int row = static_cast<int>(std::floor(25 * scale));
        int inColumn = 0;
        int inRow = 0;
        for (int v = 0; v < pair.sharp.height; ++v) inColumn += pair.sharp.colorAt(column, v) == kBlack;
        for (int v = 0; v < pair.sharp.width; ++v) inRow += pair.sharp.colorAt(v, row) == kBlack;
        EXPECT_EQ(inColumn, width) << scale;
        EXPECT_EQ(inRow, width) << scale;
    }
    Pair pair(2.0);
    pair.paint([](Surface& s) {
        s.selectBrush(kGreen);
        s.ellipse(10, 10, 30, 30);
    });
    // Across the middle row: two edge pixels, then the inside.
    EXPECT_EQ(pair.sharp.colorAt(20, 40), kBlack);
    EXPECT_EQ(pair.sharp.colorAt(21, 40), kBlack);
    EXPECT_EQ(pair.sharp.colorAt(22, 40), kGreen);
    EXPECT_EQ(pair.sharp.colorAt(19, 40), kWhite);
}

TEST(ScaledSurface, TextIsDrawnFromALargerFontOverWhatTheTextAtOneSpans) {
    Pair pair(2.0);
    TextSize cell;
    pair.paint([&](Surface& s) {
        s.setBackgroundMode(BackgroundMode::Transparent);
        cell = s.textExtent("Brimolax");
        s.textOut(4, 6, "Brimolax");
    });
    // The ink at 2 lies in the text's cell at 1.0, doubled, and is no enlargement: some
    // 2 × 2 block is partly inked, which an enlargement never gives.
    int inked = 0;
    int partBlocks = 0;
    for (int y = 0; y < pair.sharp.height; ++y)
        for (int x = 0; x < pair.sharp.width; ++x) {
            if (pair.sharp.colorAt(x, y) != kBlack) continue;
            ++inked;
            EXPECT_TRUE(x >= 8 && x < 2 * (4 + cell.cx) + 2 && y >= 12 && y < 2 * (6 + cell.cy)) << x << "," << y;
            if (x % 2 == 0 && y % 2 == 0) {
                const int inBlock = 1 + (pair.sharp.colorAt(x + 1, y) == kBlack) +
                                    (pair.sharp.colorAt(x, y + 1) == kBlack) +
                                    (pair.sharp.colorAt(x + 1, y + 1) == kBlack);
                partBlocks += inBlock < 4;
            }
        }
    int inkedAtOne = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) inkedAtOne += pair.frame.colorAt(x, y) == kBlack;
    EXPECT_GT(inked, 2 * inkedAtOne);
    EXPECT_GT(partBlocks, 0);
}

TEST(ScaledSurface, APictureThatSaysHowItWasDrawnIsDrawnAnewWithinItsPlaceAndTheClip) {
    static int drawings = 0;
    const PictureDrawing drawing = [](Surface& s, int key) {
        ++drawings;
        s.selectPen(key == 7 ? kRed : kBlue);
        s.selectBrush(kGreen);
        s.moveTo(0, 0);
        s.lineTo(3, 3);             // slanted: drawn in device pixels
        s.rectangle(0, 4, 20, 20);  // reaches past the copied part
    };
    PixelBuffer picture(6, 6);
    RasterSurface pictureSurface(picture);
    drawing(pictureSurface, 7);
    PixelView view = picture.view();
    view.drawing = drawing;
    view.drawingKey = 7;

    Pair pair(2.0);
    drawings = 0;
    pair.paint([&](Surface& s) { s.blit(10, 10, 6, 6, view, 0, 0); }, {{0, 0, kWidth, 15}});
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(pair.sharp.colorAt(21, 21), kRed);  // drawn anew: the slanted line is 2 wide
    EXPECT_EQ(pair.sharp.colorAt(20, 21), kRed);
    EXPECT_EQ(pair.sharp.colorAt(24, 28), kRed);    // the rectangle's edge at (10, 14)
    EXPECT_EQ(pair.sharp.colorAt(24, 30), kWhite);  // below the clip
    EXPECT_EQ(pair.sharp.colorAt(32, 28), kWhite);  // right of the copied part
    EXPECT_EQ(pair.frame.colorAt(11, 11), kRed);    // and copied 1:1 at 1.0
}

TEST(ScaledSurface, ARepaintChangesOnlyTheDevicePixelsOfItsRegion) {
    for (double scale : {1.5, 2.0}) {
        Pair pair(scale);
        std::fill(pair.sharp.pixels.begin(), pair.sharp.pixels.end(), kRed | kOpaquePixel);
        pair.paint(
            [](Surface& s) {
                s.selectPen(kBlue);
                s.selectBrush(kBlue);
                s.rectangle(0, 0, kWidth, kHeight);
                s.textOut(0, 5, "everywhere");
            },
            {{5, 5, 10, 9}});
        for (int y = 0; y < pair.sharp.height; ++y)
            for (int x = 0; x < pair.sharp.width; ++x) {
                const bool inside = pair.owner(x) >= 5 && pair.owner(x) < 10 && pair.owner(y) >= 5 && pair.owner(y) < 9;
                if (!inside) {
                    ASSERT_EQ(pair.sharp.colorAt(x, y), kRed) << scale << " " << x << "," << y;
                }
            }
        EXPECT_NE(pair.sharp.colorAt(static_cast<int>(6 * scale), static_cast<int>(8 * scale)), kRed);
    }
}
