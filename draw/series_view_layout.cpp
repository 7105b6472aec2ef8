#include "draw/series_view_layout.h"

#include <algorithm>

VerticalScale seriesScale(int16_t amplitude, int16_t noiseLevel) {
    int32_t s = amplitude;
    if (s == 0) {
        s = 128;
        // Doubling stops where a 16-bit value would wrap (and loop forever).
        while (s < noiseLevel && s <= INT16_MAX / 2) s *= 2;
    }
    const int32_t noiseRoom = 8 * noiseLevel / 3;
    const int32_t r0 = s > noiseRoom ? s : noiseRoom;
    // Held in 16 bits; a noise level beyond what 16 bits can scale gets the largest
    // scale instead of a wrapped, possibly zero one (every graph divides by 2R).
    const int32_t r = std::clamp(r0 + r0 / 8, 1, static_cast<int32_t>(INT16_MAX));
    return {static_cast<int16_t>(s), static_cast<int16_t>(r)};
}

SeriesViewLayout layoutSeriesView(const InclusiveRect& workArea, int32_t lineHeight, int32_t requiredCount,
                                  bool alphabetBand, bool specialGraphSize) {
    SeriesViewLayout v;
    const int32_t w = workArea.right - workArea.left + 1;
    const int32_t h = workArea.bottom - workArea.top + 1;
    const int32_t lh = lineHeight;
    v.lh = lh;
    v.lm = 12 * w / 1000;
    v.tm = (15 * h + 500) / 1000;
    v.tm2 = (15 * h + 1000) / 2000;
    v.tw = 50 * w / 1000;
    v.hdr = lh + lh / 4 - 3;
    v.x0 = workArea.left + v.lm;
    v.bandWidth = 800 * w / 1000;
    v.gw = specialGraphSize ? 618 : v.bandWidth;

    // The grid of required etalons first: the thumbnail height follows from its room.
    v.gridRows = (2 * requiredCount + 2) / 4;
    v.gridWidth = (v.tw + 2 * v.lm) * 2 + v.lm / 2;
    v.gridLeft = workArea.right - v.gridWidth - v.lm + 1;
    v.gridTop = workArea.top + v.tm + lh / 2;
    const int32_t room = workArea.bottom - v.gridTop - v.hdr;
    v.th = (room - 2 * v.tm) / 8 - (v.tm2 + lh);
    v.gridHeight = (v.th + v.tm2 + lh) * v.gridRows + 2 * v.tm;
    if (v.gridHeight > room && v.gridRows > 0) {
        v.th = (room - 2 * v.tm) / v.gridRows - (v.tm2 + lh);
        v.gridHeight = room;
    }

    int32_t graphTop = workArea.top + 4 * lh + 1;
    if (alphabetBand) {
        v.bandTop = graphTop;
        v.bandHeight = (v.th + v.tm2 + lh + (3 * lh) / 4) * 2 + v.tm / 2 + 2;
        graphTop = v.bandTop + v.bandHeight + lh;
    }
    v.gh = specialGraphSize ? 112 : 330 * (h - 18 * lh - v.bandHeight) / 1000;
    if (v.gh % 2 != 0) ++v.gh;
    for (InclusiveRect& graph : v.graphs) {
        graph = {v.x0, graphTop, v.x0 + v.gw, graphTop + v.gh};
        graphTop += v.gh + lh;
    }
    v.textTop = v.graphs[2].bottom + lh + lh / 2;
    return v;
}
