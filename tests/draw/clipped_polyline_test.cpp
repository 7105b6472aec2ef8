/*
 * Checks the clipping of a moving pen by recording the lines that reach the surface and comparing
 * their end points. Single segments go through a table of cases, then a joined curve is followed
 * out of the box and back.
 */
#include "draw/clipped_polyline.h"

#include <gtest/gtest.h>

#include <vector>

#include "recording_surface.h"

namespace {

TEST(ClippedPolyline, DrawsOnlyThePartOfEachSegmentInsideItsBox) {
    const InclusiveRect box{10, 10, 110, 60};
    struct Case {
        const char* what;
        Point from, to;
        std::vector<DrawnLine> drawn;
    };
    // The box edges count as inside, so cut ends lie exactly on 10, 110 or 60. The slanted case
    // climbs one pixel per column from (10, 60) and meets y = 10 after 50 columns, at x = 60.
    const Case cases[] = {
        {"inside: as given", {20, 50}, {100, 20}, {{20, 50, 100, 20}}},
        {"up through the top edge", {20, 50}, {20, -40}, {{20, 50, 20, 10}}},
        {"in from above", {60, -90}, {60, 30}, {{60, 10, 60, 30}}},
        {"across the whole box", {0, 35}, {200, 35}, {{10, 35, 110, 35}}},
        {"slanted out at the top", {10, 60}, {110, -40}, {{10, 60, 60, 10}}},
        {"wholly above", {20, 0}, {100, -5}, {}},
        {"wholly right", {120, 20}, {200, 50}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface surface;
        ClippedPolyline line(surface, box);
        line.moveTo(c.from.x, c.from.y);
        line.lineTo(c.to.x, c.to.y);
        // Stops the test on a wrong count, before the loop could index past the recorded lines.
        ASSERT_EQ(surface.lines.size(), c.drawn.size());
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            const DrawnLine& got = surface.lines[i];
            const DrawnLine& want = c.drawn[i];
            EXPECT_EQ((std::vector<int>{got.x0, got.y0, got.x1, got.y1}),
                      (std::vector<int>{want.x0, want.y0, want.x1, want.y1}));
        }
    }
}

// The curve crosses y = 0 at x = 25 going out and at x = 75 coming back, so each lineTo leaves one
// visible piece.
TEST(ClippedPolyline, ACurveThatLeavesAndReturnsIsDrawnInPieces) {
    RecordingSurface surface;
    ClippedPolyline line(surface, InclusiveRect{0, 0, 100, 100});
    line.moveTo(0, 50);
    line.lineTo(50, -50);  // out through the top
    line.lineTo(100, 50);  // back in
    ASSERT_EQ(surface.lines.size(), 2u);
    EXPECT_EQ(surface.lines[0].y1, 0);
    EXPECT_EQ(surface.lines[1].y0, 0);
    EXPECT_EQ(surface.lines[1].x1, 100);
    EXPECT_EQ(surface.lines[1].y1, 50);
}

}  // namespace
