/*
 * Checks how drawn text shares limited space, on plain rectangles and a recording surface instead
 * of a window. Labels are placed around taken boxes, lines are cut to a width, and obstacles
 * beside a line decide that width. Right and bottom edges are exclusive throughout, so boxes that
 * share an edge do not overlap.
 */
#include "draw/text_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recording_surface.h"

namespace {

TEST(LabelPlacer, ALabelGoesToTheNearestFreePlaceWithinItsBoundsOrIsLeftOut) {
    // Taken: one label at (100, 100)-(130, 113); the next wants to cover part of it.
    struct Case {
        const char* what;
        Rect wanted;
        int highestTop, lowestBottom;
        std::optional<Rect> placed;
    };
    const Rect taken{100, 100, 130, 113};
    // Wanted at 105, a label can go down 8 to 113 or up 18 to 87, so it goes down; wanted at 95,
    // the distances swap. A highest top of 90 rules out 87, and a lowest bottom of 120 rules out
    // 113, where the label would end at 126.
    const Case cases[] = {
        {"clear of it: stays", {140, 100, 160, 113}, 100, 113, Rect{140, 100, 160, 113}},
        {"touching edges do not overlap", {130, 100, 150, 113}, 100, 113, Rect{130, 100, 150, 113}},
        {"may not move: left out", {120, 100, 140, 113}, 100, 113, std::nullopt},
        {"nearer below", {120, 105, 140, 118}, 0, 500, Rect{120, 113, 140, 126}},
        {"nearer above", {120, 95, 140, 108}, 0, 500, Rect{120, 87, 140, 100}},
        {"above is out of bounds: below", {120, 95, 140, 108}, 90, 500, Rect{120, 113, 140, 126}},
        {"no room either way", {120, 95, 140, 108}, 90, 120, std::nullopt},
        {"wanted beyond its bounds: brought in", {200, 0, 220, 13}, 50, 500, Rect{200, 50, 220, 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelPlacer placer;
        ASSERT_TRUE(placer.place(taken));
        EXPECT_EQ(placer.place(c.wanted, c.highestTop, c.lowestBottom), c.placed);
    }
}

TEST(LabelPlacer, ACrowdOfLabelsAtOnePlaceStacksWithoutOverlapOrIsThinned) {
    LabelPlacer placer;
    placer.reserve(Rect{0, 0, 50, 100});  // a graph the labels beside it may not enter
    std::vector<Rect> placed;
    for (int k = 0; k < 12; ++k) {
        // The start at 40 matters: labels stack up to 27, 14 and 1 and down to 53, 66 and 79. From
        // 38 only six would fit.
        if (const auto box = placer.place(Rect{50, 40, 70, 53}, 0, 100)) placed.push_back(*box);
    }
    // 100 pixels hold seven 13-pixel labels; the rest are left out.
    ASSERT_EQ(placed.size(), 7u);
    for (size_t a = 0; a < placed.size(); ++a) {
        EXPECT_GE(placed[a].top, 0);
        EXPECT_LE(placed[a].bottom, 100);
        for (size_t b = a + 1; b < placed.size(); ++b)
            EXPECT_FALSE(boxesOverlap(placed[a], placed[b])) << a << " " << b;
    }
}

TEST(FitText, ALineIsCutAfterItsLastWholePieceThatFitsWithAnEllipsis) {
    const RecordingSurface surface;  // 7 pixels a character
    struct Case {
        std::string text;
        int width;
        std::string fitted;
    };
    // The ellipsis and its space cost four characters: in 20, the 16 up to "80b" just fit with
    // them. In 6 not even the first word fits, and the result is empty, not a bare ellipsis.
    const Case cases[] = {
        {" pulses: 12a 80b 144c", 21 * 7, " pulses: 12a 80b 144c"},
        {" pulses: 12a 80b 144c", 20 * 7, " pulses: 12a 80b ..."},
        {" pulses: 12a 80b 144c", 16 * 7, " pulses: 12a ..."},
        {"  40 [0..19]   80 [0..19] ", 17 * 7, "  40 [0..19] ..."},
        {"Detected 3 pulses: 1 2 3", 6 * 7, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string fitted = fitText(surface, c.text, c.width);
        EXPECT_EQ(fitted, c.fitted) << c.text << " in " << c.width;
        if (!fitted.empty()) {
            EXPECT_LE(surface.textExtent(fitted).cx, c.width);
        }
    }
}

TEST(TextRoom, ALineEndsShortOfTheFirstObstacleBesideIt) {
    TextRoom room;
    room.right = 1000;
    room.gap = 5;
    // A line stops the gap short of an obstacle's left edge: 600 - 5 = 595, 400 - 5 = 395.
    room.obstacles = {Rect{600, 100, 700, 300}, Rect{400, 250, 500, 400}};
    EXPECT_EQ(room.rightOf(10, 50, 63), 1000);    // above both
    EXPECT_EQ(room.rightOf(10, 150, 163), 595);   // beside the first
    EXPECT_EQ(room.rightOf(10, 290, 303), 395);   // beside both: the nearer
    EXPECT_EQ(room.rightOf(550, 290, 303), 595);  // already past the second
    EXPECT_EQ(room.rightOf(10, 300, 313), 395);   // the first ends at 300 (exclusive)

    RecordingSurface surface;
    // 119 characters need 833 pixels, but only 585 remain before 595.
    room.textOut(surface, 10, 150, std::string(" pulses:") + std::string(100, ' ') + "1a 2b 3c 4d");
    room.textOut(surface, 10, 50, " caption");
    ASSERT_EQ(surface.texts.size(), 2u);
    EXPECT_LE(10 + surface.textExtent(surface.texts[0].text).cx, 595);
    EXPECT_EQ(surface.texts[1].text, " caption");
}

}  // namespace
