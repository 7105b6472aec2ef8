/*
 * Draws box outlines, value panels, text buttons and etalon thumbnails into a small in-memory
 * raster and probes single pixels. Each test starts from a fresh white canvas, so a white probe
 * means that nothing was drawn there or that white was drawn over it. The probes sit in pairs on
 * either side of an edge, which fixes both its place and its thickness. Expected coordinates
 * depend on the line height passed in, 13 or 23, so changing that moves them.
 */
#include <gtest/gtest.h>

#include "draw/drawing_helpers.h"
#include "platform/raster/raster_surface.h"

namespace {

constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kBlack = rgb(0, 0, 0);
// The dot's colour when the selected choice differs from the value in force.
constexpr Color kGrey = rgb(163, 163, 163);

// The surface is built from the buffer, and members are initialised in the order of declaration,
// so the buffer must come first.
struct Canvas {
    PixelBuffer buffer{300, 200};
    RasterSurface surface{buffer};
};

const int32_t kChoices[] = {200, 600, 1200};

}  // namespace

// The arguments are left, top, width and height. The right line is at 10 + 30 = 40 and the bottom
// one at 20 + 40 = 60, each one pixel past the last column or row of a 30 by 40 area.
TEST(DrawBoxOutline, RightAndBottomLinesFallOutsideTheRectangle) {
    Canvas canvas;
    drawBoxOutline(canvas.surface, 10, 20, 30, 40);
    EXPECT_EQ(canvas.surface.getPixel(10, 20), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(10, 60), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(40, 60), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(40, 20), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(25, 40), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(41, 40), kWhite);
}

TEST(DrawValuePanel, MarkIsBlackInForceGreyWhenOnlyRequested) {
    struct Case {
        int32_t selected;
        int32_t inForce;
        int markedItem;
        Color dot;
    };
    // The selection counts from 1. Selection 3 is 1200, which is in force, so its dot is black;
    // selection 2 is 600 against 1200, so grey. With three choices 0 and 4 are out of range and
    // mark the first item, whose 200 is then compared with the value in force.
    for (Case c :
         {Case{3, 1200, 2, kBlack}, Case{2, 1200, 1, kGrey}, Case{0, 200, 0, kBlack}, Case{4, 600, 0, kGrey}}) {
        Canvas canvas;
        InclusiveRect items[kValuePanelChoices] = {};
        drawValuePanel(canvas.surface, {100, 20, 246, 97}, items, " series length: ", 3, kChoices, c.selected,
                       c.inForce, 13);
        SCOPED_TRACE(c.selected);
        // Items start 10 pixels in from the panel's left edge and are 20 narrower than its 147
        // pixels: 127 wide, so 110..237 here. Each is 19 high, and the next starts directly below.
        EXPECT_EQ(items[0], (InclusiveRect{110, 39, 246 - 100 + 1 - 20 + 110, 39 + 19 - 1}));
        EXPECT_EQ(items[1].top, 39 + 19);
        EXPECT_EQ(items[2].top, 39 + 38);
        for (int i = 0; i < 3; ++i) {
            const InclusiveRect& item = items[i];
            // Circle of 14 pixels: its outline at the item's left edge, white inside.
            EXPECT_EQ(canvas.surface.getPixel(item.left, item.top + 7), kBlack);
            EXPECT_EQ(canvas.surface.getPixel(item.left + 13, item.top + 7), kBlack);
            EXPECT_EQ(canvas.surface.getPixel(item.left + 14, item.top + 7), kWhite);
            EXPECT_EQ(canvas.surface.getPixel(item.left + 1, item.top + 7), kWhite);
            const Color centre = canvas.surface.getPixel(item.left + 7, item.top + 7);
            if (i == c.markedItem) {
                EXPECT_EQ(centre, c.dot);
                // Inset 2 (14 / 8 = 1 becomes 2): the dot's outline starts 2 pixels in.
                EXPECT_EQ(canvas.surface.getPixel(item.left + 2, item.top + 7), kBlack);
                // The inset applies on both sides: the dot covers columns 2 to 14 - 2 - 1 = 11,
                // and column 12 is the white gap before the circle's own outline at 13.
                EXPECT_EQ(canvas.surface.getPixel(item.left + 11, item.top + 7), kBlack);
                EXPECT_EQ(canvas.surface.getPixel(item.left + 12, item.top + 7), kWhite);
            } else {
                EXPECT_EQ(centre, kWhite);
            }
        }
    }
}

// The larger line height shows the division at work, since at 13 the minimum of 2 hides it. The
// dot then covers columns 3 to 24 - 3 - 1 = 20. Choice 1 is 200, the value in force, so the centre
// is black.
TEST(DrawValuePanel, InsetFollowsTheCircleSize) {
    Canvas canvas;
    InclusiveRect items[kValuePanelChoices] = {};
    drawValuePanel(canvas.surface, {10, 20, 200, 170}, items, " noise level: ", 3, kChoices, 1, 200, 23);
    const InclusiveRect& item = items[0];
    // Circle 24, inset 24 / 8 = 3.
    EXPECT_EQ(canvas.surface.getPixel(item.left + 2, item.top + 12), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(item.left + 3, item.top + 12), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(item.left + 20, item.top + 12), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(item.left + 21, item.top + 12), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(item.left + 12, item.top + 12), kBlack);
}

TEST(DrawValuePanel, CaptionCellSitsAcrossTheTopLine) {
    Canvas canvas;
    InclusiveRect items[kValuePanelChoices] = {};
    drawValuePanel(canvas.surface, {100, 20, 246, 97}, items, " series length: ", 3, kChoices, 1, 200, 13);
    // The frame's top line is broken where the opaque caption cell covers it.
    EXPECT_EQ(canvas.surface.getPixel(100, 20), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(106, 20), kWhite);
    // The caption cell ends before this column, so the line is whole again near the right corner.
    EXPECT_EQ(canvas.surface.getPixel(245, 20), kBlack);
    EXPECT_EQ(canvas.surface.getPixel(247, 98), kBlack);  // bottom-right corner, one pixel outside
}

TEST(DrawTextButton, RaisedEdgesAroundTheFace) {
    Canvas canvas;
    canvas.surface.selectBrush(rgb(235, 240, 225));
    drawTextButton(canvas.surface, {20, 30, 80, 50}, " OK ", 13);
    EXPECT_EQ(canvas.surface.getPixel(20, 30), rgb(125, 125, 125));  // outer top-left
    EXPECT_EQ(canvas.surface.getPixel(80, 30), rgb(125, 125, 125));  // outer top reaches the right edge
    EXPECT_EQ(canvas.surface.getPixel(21, 31), kWhite);              // inner highlight
    EXPECT_EQ(canvas.surface.getPixel(79, 40), rgb(125, 125, 125));  // inner right shadow
    EXPECT_EQ(canvas.surface.getPixel(78, 40), rgb(165, 170, 165));  // second inner right
    EXPECT_EQ(canvas.surface.getPixel(50, 49), rgb(125, 125, 125));  // inner bottom shadow
    // The bottom right corner keeps the black outline, while the top right corner probed above is
    // grey.
    EXPECT_EQ(canvas.surface.getPixel(80, 50), kBlack);              // outline of the face
    EXPECT_EQ(canvas.surface.getPixel(81, 50), kWhite);
}

TEST(DrawEtalonThumbnail, RedStateBlockIsWiderThanTheCurveWithWhiteDrawing) {
    int16_t samples[20];
    for (int j = 0; j < 20; ++j) samples[j] = 0;
    PulseHeader etalon{20, 20, 3, samples};
    Canvas canvas;
    const int lh = 13;
    drawEtalonThumbnail(canvas.surface, etalon, 128, kThumbnailRed, {50, 20, 110, 60}, lh);
    // With a line height of 13 this is 21 + 13 + 3 = 37, the quarter being rounded down.
    const int y = 21 + lh + lh / 4;  // picture top
    const int h = 40;
    const Color red = rgb(255, 0, 0);
    EXPECT_EQ(canvas.surface.getPixel(47, y + 5), red);  // 3 pixels left of the curve area
    EXPECT_EQ(canvas.surface.getPixel(46, y + 5), kWhite);
    // The curve area is 110 - 50 = 60 wide, so the block ends before 50 + 60 + 6 = 116 and 115 is
    // its last red column.
    EXPECT_EQ(canvas.surface.getPixel(115, y + 5), red);  // 6 right: x + w + 6 exclusive
    EXPECT_EQ(canvas.surface.getPixel(116, y + 5), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(50, y + 5), kWhite);      // axis in white
    // All samples are zero, so the curve lies on the middle line and this pixel is white for both;
    // three rows higher the red shows again.
    EXPECT_EQ(canvas.surface.getPixel(80, y + h / 2), kWhite);  // middle line / flat curve
    EXPECT_EQ(canvas.surface.getPixel(80, y + h / 2 - 3), red);
}

TEST(DrawEtalonThumbnail, DegenerateEtalonGetsItsLetterAlone) {
    int16_t sample = 5;
    PulseHeader single{1, 1, 1, &sample};
    Canvas canvas;
    // Neither a one-sample etalon nor an empty header gets a picture. The first is drawn in the
    // red state, so a white pixel inside its picture area shows that the block is left out too.
    drawEtalonThumbnail(canvas.surface, single, 128, kThumbnailRed, {50, 20, 110, 60}, 13);
    drawEtalonThumbnail(canvas.surface, PulseHeader{}, 0, kThumbnailPlain, {150, 20, 210, 60}, 13);
    EXPECT_EQ(canvas.surface.getPixel(80, 50), kWhite);
    EXPECT_EQ(canvas.surface.getPixel(180, 50), kWhite);
}
