/*
 * Draws small shapes into a pixel buffer in memory and reads single pixels back. The surface
 * remembers its pen, brush, font, position, background mode and clip between calls, so what is
 * selected or moved to first decides what the next call draws. Without a selection it draws with a
 * black pen, a white brush and opaque text. Results are read through the surface, or straight from
 * the buffer where the clip would get in the way.
 */
#include <gtest/gtest.h>

#include "platform/raster/raster_surface.h"

namespace {

constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);

// The buffer has to stay declared before the surface: members are built in that order, and the
// surface draws into this very buffer.
struct Canvas {
    PixelBuffer buffer{40, 30};
    RasterSurface surface{buffer};
};

}  // namespace

TEST(RasterSurface, LineLeavesOutItsEndPixelAndMovesThere) {
    struct Case {
        int x0, y0, x1, y1;
    };
    // A level line, an upright one, a slanted one, and one running up and to the left, so that the
    // end pixel is tried in several directions.
    for (Case c : {Case{2, 3, 12, 3}, Case{5, 2, 5, 20}, Case{3, 3, 13, 8}, Case{20, 20, 4, 10}}) {
        Canvas canvas;
        canvas.surface.selectPen(kRed);
        canvas.surface.moveTo(c.x0, c.y0);
        canvas.surface.lineTo(c.x1, c.y1);
        EXPECT_EQ(canvas.surface.getPixel(c.x0, c.y0), kRed);
        EXPECT_EQ(canvas.surface.getPixel(c.x1, c.y1), kWhite) << c.x1 << "," << c.y1;
    }
    Canvas canvas;
    canvas.surface.moveTo(1, 1);
    canvas.surface.lineTo(6, 1);
    canvas.surface.lineTo(6, 5);  // goes on from where the first line ended
    EXPECT_EQ(canvas.surface.getPixel(5, 1), kBlack);
    // The corner is left out by the first line as its end and drawn by the second as its start, so
    // joined lines leave no gap.
    EXPECT_EQ(canvas.surface.getPixel(6, 1), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(6, 4), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(6, 5), kWhite);
}

TEST(RasterSurface, RunawayLineIsCutToTheSurfaceInsteadOfWalked) {
    Canvas canvas;
    // The ends lie 4,000,000,000 apart, more than a 32-bit int holds, so cutting the line needs
    // wider arithmetic as well as a bound on the steps.
    canvas.surface.moveTo(-2000000000, 10);
    canvas.surface.lineTo(2000000000, 10);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(canvas.surface.getPixel(x, 10), kBlack) << x;
    EXPECT_EQ(canvas.surface.getPixel(5, 11), kWhite);
    canvas.surface.moveTo(5, 5);
    canvas.surface.lineTo(5, 2000000000);
    // Row 29 is the last of the 30; only the far end is cut off, so the row above the start stays
    // white.
    EXPECT_EQ(canvas.surface.getPixel(5, 29), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(5, 4), kWhite);
}

TEST(RasterSurface, RectangleOutlinesWithThePenFillsWithTheBrushRightAndBottomExclusive) {
    Canvas canvas;
    canvas.surface.selectPen(kRed);
    canvas.surface.selectBrush(kBlue);
    // Covers columns 5 to 14 and rows 6 to 11; inside the one-pixel outline the brush fills 6 to
    // 13 by 7 to 10.
    canvas.surface.rectangle(5, 6, 15, 12);
    EXPECT_EQ(canvas.surface.getPixel(5, 6), kRed);
    EXPECT_EQ(canvas.surface.getPixel(14, 11), kRed);
    EXPECT_EQ(canvas.surface.getPixel(14, 8), kRed);
    EXPECT_EQ(canvas.surface.getPixel(9, 11), kRed);
    EXPECT_EQ(canvas.surface.getPixel(15, 8), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(9, 12), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(6, 7), kBlue);
    EXPECT_EQ(canvas.surface.getPixel(13, 10), kBlue);
    EXPECT_EQ(canvas.surface.getPixel(4, 8), kWhite);
}

TEST(RasterSurface, EllipseKeepsToTheRectangleBox) {
    Canvas canvas;
    canvas.surface.selectPen(kRed);
    canvas.surface.selectBrush(kBlue);
    // The right and bottom edges are exclusive here too: columns 10 to 23, rows 5 to 18.
    canvas.surface.ellipse(10, 5, 24, 19);              // a 14-pixel circle
    EXPECT_EQ(canvas.surface.getPixel(10, 12), kRed);   // leftmost column
    EXPECT_EQ(canvas.surface.getPixel(23, 12), kRed);   // rightmost column, inside the box
    EXPECT_EQ(canvas.surface.getPixel(17, 5), kRed);    // top row
    EXPECT_EQ(canvas.surface.getPixel(17, 18), kRed);   // bottom row
    EXPECT_EQ(canvas.surface.getPixel(17, 12), kBlue);  // inside
    EXPECT_EQ(canvas.surface.getPixel(10, 5), kWhite);  // corners stay out
    EXPECT_EQ(canvas.surface.getPixel(23, 18), kWhite);
    // The columns and rows right next to the box must stay white over their whole length.
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(canvas.surface.getPixel(24, y), kWhite);
        EXPECT_EQ(canvas.surface.getPixel(9, y), kWhite);
    }
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(canvas.surface.getPixel(x, 19), kWhite);
        EXPECT_EQ(canvas.surface.getPixel(x, 4), kWhite);
    }
}

TEST(RasterSurface, DrawingStaysInsideTheClipAndOutsideTheBuffer) {
    Canvas canvas;
    canvas.surface.setClip({Rect{10, 10, 20, 20}});
    canvas.surface.selectBrush(kBlue);
    // Larger than the 40 × 30 canvas on all sides, so the outline falls outside and just the brush
    // is seen within the clip.
    canvas.surface.rectangle(-5, -5, 100, 100);
    // Read from the buffer, because getPixel answers invalidColor outside the clip, as the check
    // at (5, 5) shows.
    EXPECT_EQ(canvas.buffer.colorAt(15, 15), kBlue);
    EXPECT_EQ(canvas.buffer.colorAt(9, 15), kWhite);
    EXPECT_EQ(canvas.buffer.colorAt(20, 15), kWhite);
    EXPECT_EQ(canvas.buffer.colorAt(15, 20), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(5, 5), invalidColor);
    canvas.surface.setPixel(12, 12, kRed);
    canvas.surface.setPixel(5, 5, kRed);
    // Outside the buffer altogether: row 40 and column -1 would give the index 40 × 40 - 1 = 1599
    // in a buffer of 1200 pixels, so the call has to be dropped before it writes.
    canvas.surface.setPixel(-1, 40, kRed);
    EXPECT_EQ(canvas.buffer.colorAt(12, 12), kRed);
    EXPECT_EQ(canvas.buffer.colorAt(5, 5), kWhite);
}

// A repaint's region is often several rectangles, overlapping or apart: a fill covers
// what lies inside any of them and nothing between.
TEST(RasterSurface, FillKeepsToEveryRectangleOfTheClip) {
    Canvas canvas;
    // The first two overlap in columns 6 and 7 of rows 4 and 5; the third stands apart from both.
    canvas.surface.setClip({Rect{2, 2, 8, 6}, Rect{6, 4, 12, 10}, Rect{20, 0, 25, 3}});
    // Pen and brush share a colour because row 0 of the third rectangle is outline, not filling.
    canvas.surface.selectPen(kBlue);
    canvas.surface.selectBrush(kBlue);
    canvas.surface.rectangle(0, 0, 30, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = (x >= 2 && x < 8 && y >= 2 && y < 6) || (x >= 6 && x < 12 && y >= 4 && y < 10) ||
                                (x >= 20 && x < 25 && y < 3);
            EXPECT_EQ(canvas.buffer.colorAt(x, y), inside ? kBlue : kWhite) << x << ',' << y;
        }
}

// Each setter hands back the former value, so a caller can put it back when it has finished
// drawing.
TEST(RasterSurface, SelectingReturnsWhatWasReplaced) {
    Canvas canvas;
    EXPECT_EQ(canvas.surface.selectPen(kRed), kBlack);
    EXPECT_EQ(canvas.surface.selectPen(kBlack), kRed);
    EXPECT_EQ(canvas.surface.selectBrush(kBlue), kWhite);
    EXPECT_EQ(canvas.surface.setBackgroundMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
    const Font big{"DejaVu Serif", 20, 400};
    EXPECT_EQ(canvas.surface.selectFont(big), stockVariableFont());
    EXPECT_EQ(canvas.surface.selectFont(stockVariableFont()), big);
}

TEST(RasterSurface, OpaqueTextFillsItsCellWhiteTransparentTextDoesNot) {
    // On a blue ground both the white of the cell and its absence can be told apart.
    PixelBuffer buffer(200, 60, kBlue);
    RasterSurface surface(buffer);
    const TextSize cell = surface.textExtent("Hi");
    ASSERT_GT(cell.cx, 0);
    EXPECT_EQ(cell.cy, surface.textMetrics().height);
    surface.textOut(10, 5, "Hi");
    // The cell begins at x = 10 and is cx wide, so its last column is 10 + cx - 1.
    EXPECT_EQ(surface.getPixel(10 + cell.cx - 1, 5), kWhite);  // top right corner of the cell
    EXPECT_EQ(surface.getPixel(10 + cell.cx, 5), kBlue);       // just outside it
    EXPECT_EQ(surface.getPixel(10, 5 + cell.cy), kBlue);
    // The exact pixels depend on the font, so black ones are counted instead of being looked up at
    // fixed places.
    int black = 0;
    for (int y = 5; y < 5 + cell.cy; ++y)
        for (int x = 10; x < 10 + cell.cx; ++x) black += surface.getPixel(x, y) == kBlack;
    EXPECT_GT(black, 5);

    surface.setBackgroundMode(BackgroundMode::Transparent);
    // Further right, on ground that is still blue, so the white of the first text can't be counted
    // here.
    surface.textOut(100, 5, "Hi");
    int white = 0;
    black = 0;
    for (int y = 5; y < 5 + cell.cy; ++y)
        for (int x = 100; x < 100 + cell.cx; ++x) {
            white += surface.getPixel(x, y) == kWhite;
            black += surface.getPixel(x, y) == kBlack;
        }
    EXPECT_EQ(white, 0);
    EXPECT_GT(black, 5);
}

TEST(RasterSurface, TextKeepsToTheClip) {
    PixelBuffer buffer(200, 60, kBlue);
    RasterSurface surface(buffer);
    // Cuts the text five columns after its start at x = 10.
    surface.setClip({Rect{0, 0, 15, 60}});
    surface.textOut(10, 5, "WWWW WWWW");
    // ASSERT stops at the first wrong pixel; text running over the clip could otherwise report
    // thousands.
    for (int y = 0; y < 60; ++y)
        for (int x = 15; x < 200; ++x) ASSERT_EQ(buffer.colorAt(x, y), kBlue) << x << "," << y;
    // Shows that text was drawn inside the clip at all, without which the loop above would prove
    // nothing.
    EXPECT_EQ(buffer.colorAt(12, 6), kWhite);
}

TEST(RasterSurface, GreekLettersAndCyrillicHaveGlyphs) {
    PixelBuffer buffer(100, 40);
    RasterSurface surface(buffer);
    EXPECT_GT(surface.textExtent("σΣη").cx, 0);
    EXPECT_GT(surface.textExtent("Нет").cx, 0);
}

TEST(RasterSurface, BlitCopiesOneToOne) {
    PixelBuffer source(4, 3, kRed);
    // Row 1, column 2 of a picture 4 wide; copied to (7, 8) it lands at (7 + 2, 8 + 1) = (9, 9).
    source.pixels[1 * 4 + 2] = kBlue | kOpaquePixel;
    Canvas canvas;
    canvas.surface.blit(7, 8, 4, 3, source.view(), 0, 0);
    EXPECT_EQ(canvas.surface.getPixel(7, 8), kRed);
    EXPECT_EQ(canvas.surface.getPixel(9, 9), kBlue);
    // The last pixel copied, at (7 + 3, 8 + 2); the two checks after it look one column and one
    // row further.
    EXPECT_EQ(canvas.surface.getPixel(10, 10), kRed);
    EXPECT_EQ(canvas.surface.getPixel(11, 10), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(7, 11), kWhite);
}
