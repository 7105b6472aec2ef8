#include "draw/series_legends.h"

#include <string>

#include "draw/drawing_helpers.h"
#include "model/series_header.h"
#include "model/task_codes.h"

namespace {

void drawSeriesThumbnail(Surface& surface, const SeriesHeader& series, int32_t etalon, int16_t S, int state,
                         const InclusiveRect& rect, int32_t lh) {
    if (etalon < 1 || etalon > series.wPulsesListSize || series.lpPulsesList[etalon - 1] == nullptr) return;
    drawEtalonThumbnail(surface, *series.lpPulsesList[etalon - 1], S, state, rect, lh);
}

// Red for the selection the series was made from, grey for the one recognised.
int legendState(int32_t number, int32_t madeFrom, int32_t recognised) {
    if (number == recognised) return kThumbnailGrey;
    if (number == madeFrom) return kThumbnailRed;
    return kThumbnailPlain;
}

int32_t storeLegend(InclusiveRect* legends, int32_t capacity, int32_t k, const InclusiveRect& rect) {
    if (legends == nullptr || k >= capacity) return 0;
    legends[k] = rect;
    return 1;
}

}  // namespace

int32_t alphabetsInFirstRow(const int16_t* sizes, int32_t count) {
    const int32_t half = count / 2;
    if (count % 2 == 0) return half;
    int32_t first = 0, last = 0;
    for (int32_t k = 0; k < half; ++k) {
        first += sizes[k];
        last += sizes[count - 1 - k];
    }
    return first > last ? half : half + 1;
}

int32_t drawAlphabetBand(Surface& surface, const SeriesViewLayout& v, int16_t S, const SeriesHeader& series,
                         InclusiveRect* legends, int32_t capacity) {
    const int32_t lh = v.lh;
    const Color keptBrush = surface.selectBrush(rgb(235, 240, 225));
    surface.rectangle(v.x0, v.bandTop, v.x0 + v.bandWidth + 1, v.bandTop + v.bandHeight + 1);
    surface.selectBrush(keptBrush);

    const int32_t count = series.wAlphabets;
    if (count == 0 || series.selectedAlphabetSize == nullptr || series.selectedAlphabetList == nullptr) return 0;
    const int32_t firstRow = alphabetsInFirstRow(series.selectedAlphabetSize, count);
    const int32_t bh = v.th + v.tm2 + lh;
    int32_t written = 0;
    int32_t left = v.x0 + v.lm / 2;
    int32_t top = v.bandTop + (3 * lh) / 4;
    for (int32_t k = 0; k < count; ++k) {
        if (k == firstRow) {
            left = v.x0 + v.lm / 2;
            top += bh + (3 * lh) / 4;
        }
        const int32_t size = series.selectedAlphabetSize[k] > 0 ? series.selectedAlphabetSize[k] : 0;
        const int32_t right = left + v.tw * size + 2;
        surface.rectangle(left, top, right, top + bh);
        written += storeLegend(legends, capacity, k, {left, top, right, top + bh});

        const std::string caption = std::string(" Alphabet ") + static_cast<char>(k + 1 + 64) + " ";
        surface.textOut(right - surface.textExtent(caption).cx - 10, top - (3 * lh) / 4 + 1, caption);

        const int state = legendState(k + 1, series.wAlphabetNumber, series.wFoundAlphabet);
        for (int32_t j = 0; j < size; ++j) {
            const int32_t x = left + j * v.tw;
            drawSeriesThumbnail(surface, series, series.selectedAlphabetList[k][j], S, state,
                                {x + v.lm / 2, top + 1, x + v.tw - v.lm / 2, top + bh - v.tm / 2 - lh}, lh);
        }
        left = right + v.lm / 2;
    }
    return written;
}

namespace {

void drawBoxCaption(Surface& surface, const char* caption, int32_t bx, int32_t bw, int32_t by) {
    const TextSize size = surface.textExtent(caption);
    surface.textOut(bx + bw - size.cx - 10, by - size.cy / 2 - size.cy / 4, caption);
}

// The current subset of a tuple series, in one box right-aligned with the graphs.
void drawPatternTuple(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                      const SeriesHeader& series) {
    const char* caption = " pattern tuple ";
    const int32_t cx = surface.textExtent(caption).cx;
    const int32_t size = series.wSubsetSize;
    const int32_t lh = v.lh;
    const int32_t my = v.tm / 4 + 1;
    const int32_t mx = v.lm / 4 + 1;
    int32_t cw = v.tw + 2 * mx;
    int32_t bw = (cw + mx) * size + mx + 1;
    const int32_t ch = v.th + 2 * my + lh;
    const int32_t bh = ch + 2 * my;
    const int32_t room = v.gw;
    if (room < bw) {
        bw = room;
        cw = (bw - mx - 1) / size - mx;
        bw = (cw + mx) * size + mx + 1;
    }
    if (bw < cx + 20) bw = cx + 20;
    const int32_t bx = v.x0 + room - bw + 1;
    const int32_t by = v.gridRows < 8 ? workArea.bottom - bh - v.hdr : v.gridTop + v.gridHeight + 1 - bh;
    surface.rectangle(bx, by - lh / 4 + 1, bx + bw, by + bh);
    for (int32_t i = 0; i < size; ++i) {
        const int32_t x = bx + mx + i * (cw + mx);
        drawSeriesThumbnail(surface, series, series.lpSubset[i], S, kThumbnailPlain,
                            {x + mx, by - 1, x + cw - 2 * mx, by + ch - my - lh}, lh);
    }
    drawBoxCaption(surface, caption, bx, bw, by);
}

// Every selected subset of a tuple-recognition series, one row each.
int32_t drawPatternTupleRows(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                             int32_t currentSubsetRow, const SeriesHeader& series, InclusiveRect* legends,
                             int32_t capacity) {
    const char* caption = " pattern tuples ";
    const int32_t cx = surface.textExtent(caption).cx;
    const int32_t rows = series.wSubsets;
    int32_t longest = 0;
    for (int32_t k = 0; k < rows; ++k) {
        if (series.selectedSubsetSize[k] > longest) longest = series.selectedSubsetSize[k];
    }
    if (longest <= 0) return 0;  // every width below divides by the longest subset
    const int32_t lh = v.lh;
    const int32_t my = v.tm / 8 + 1;
    const int32_t mx = v.lm / 8 + 1;
    int32_t cw = v.tw;
    int32_t bw = (cw + mx) * longest + mx + 1;
    const int32_t ch = (8 * (v.th + 2 * my + lh) + 5) / 9;
    const int32_t bh = (ch + my) * rows + my;
    const int32_t room = workArea.right - v.x0 - v.lm - 1;
    if (room < bw) {
        bw = room;
        cw = (bw - mx - 1) / longest - mx;
        bw = (cw + mx) * longest + mx + 1;
    }
    if (bw < cx + 20) bw = cx + 20;
    const int32_t bx = v.x0 + room - bw + 1;
    const int32_t by = workArea.bottom - bh - my;
    surface.rectangle(bx, by - lh / 4 + 1, bx + bw, by + bh);
    int32_t written = 0;
    for (int32_t k = 0; k < rows; ++k) {
        const int32_t y = by + my / 2 + k * (ch + my);
        const int state = legendState(k + 1, currentSubsetRow, series.wFoundTuple);
        written += storeLegend(legends, capacity, k, {bx + mx, y, bx + mx + bw, y + ch + my});
        for (int32_t j = 0; j < series.selectedSubsetSize[k]; ++j) {
            const int32_t x = bx + mx + j * (cw + mx);
            drawSeriesThumbnail(surface, series, series.selectedSubsetList[k][j], S, state,
                                {x + mx, y - my - 1, x + cw - 2 * mx, y + ch - 2 * my - lh}, lh);
        }
    }
    drawBoxCaption(surface, caption, bx, bw, by);
    return written;
}

}  // namespace

int32_t drawPatternTuples(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                          uint16_t runTask, int32_t currentSubsetRow, const SeriesHeader& series,
                          InclusiveRect* legends, int32_t capacity) {
    if (runTask != kTaskCaseTupleRecognition) {
        if (series.wSubsetSize > 0 && series.lpSubset != nullptr) drawPatternTuple(surface, workArea, v, S, series);
        return 0;
    }
    if (series.wSubsets == 0 || series.selectedSubsetSize == nullptr || series.selectedSubsetList == nullptr) return 0;
    return drawPatternTupleRows(surface, workArea, v, S, currentSubsetRow, series, legends, capacity);
}
