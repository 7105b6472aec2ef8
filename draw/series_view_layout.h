#pragma once
// Where the series view puts things: margins, the three graphs one under another, the
// alphabet band of alphabet recognition, the grid of required etalons at the top right,
// and the vertical scale shared by the graphs and the thumbnails. Worked out on every
// repaint from the work area and the line height; integer divisions truncate.
#include <cstdint>

#include "platform/geometry.h"

struct SeriesHeader;

// S: the amplitude printed and given to every thumbnail; R: the value at a graph's top
// edge (−R at its bottom), with room above the larger of S and the noise.
struct VerticalScale {
    int16_t S = 0;
    int16_t R = 0;
};

VerticalScale seriesScale(int16_t amplitude, int16_t noiseLevel);

struct SeriesViewLayout {
    int32_t lh = 0;   // line height
    int32_t lm = 0;   // side margin
    int32_t tm = 0;   // top margin
    int32_t tm2 = 0;  // half top margin
    int32_t tw = 0;   // thumbnail width
    int32_t th = 0;   // thumbnail height
    int32_t hdr = 0;  // caption clearance
    int32_t x0 = 0;   // left of the graphs
    int32_t gw = 0;   // graph width
    int32_t gh = 0;   // graph height, even
    int32_t bandTop = 0;
    int32_t bandWidth = 0;    // 800·W/1000 whatever the graph size
    int32_t bandHeight = 0;   // 0 without the alphabet band
    InclusiveRect graphs[3];  // (x0, top, x0 + gw, top + gh) each
    int32_t textTop = 0;      // the result lines
    int32_t gridRows = 0;
    int32_t gridLeft = 0;
    int32_t gridTop = 0;
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
};

// requiredCount fills the grid (two columns); alphabetBand reserves the band of
// alphabet recognition above the graphs; specialGraphSize gives the fixed 618 × 112 graphs.
SeriesViewLayout layoutSeriesView(const InclusiveRect& workArea, int32_t lineHeight, int32_t requiredCount,
                                  bool alphabetBand, bool specialGraphSize);
