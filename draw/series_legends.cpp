/*
 * Draws the alphabet boxes and the pattern-tuple boxes and records rectangles by which a row or an
 * alphabet can be found again. Both drawing entry points work from a SeriesViewLayout and the
 * series, and etalon numbers pass through drawSeriesThumbnail on their way to the thumbnail
 * routine. The tuple side first computes a PatternBox and then draws from it; patternTuplesArea
 * computes the same box without drawing, so the two must keep choosing their case by the same
 * tests. Alphabet, subset and etalon numbers count from 1, while the arrays and legends count from
 * 0.
 */
#include "draw/series_legends.h"

#include <algorithm>
#include <string>

#include "draw/drawing_helpers.h"
#include "model/series_header.h"
#include "model/task_codes.h"

namespace {

// Looks an etalon up by its 1-based number, so number 1 is lpPulsesList[0]. A number outside 1 ..
// wPulsesListSize or an empty slot draws nothing; the cell stays blank and its neighbours do not
// move.
void drawSeriesThumbnail(Surface& surface, const SeriesHeader& series, int32_t etalon, int16_t S, int state,
                         const InclusiveRect& rect, int32_t lh) {
    if (etalon < 1 || etalon > series.wPulsesListSize || series.lpPulsesList[etalon - 1] == nullptr) return;
    drawEtalonThumbnail(surface, *series.lpPulsesList[etalon - 1], S, state, rect, lh);
}

// Red for the selection the series was made from, grey for the one recognised.
int legendState(int32_t number, int32_t madeFrom, int32_t recognised) {
    // Tested first, so a number that matches both comes out grey. Callers pass k + 1, so a 0 in
    // either of the other two arguments matches no legend.
    if (number == recognised) return kThumbnailGrey;
    if (number == madeFrom) return kThumbnailRed;
    return kThumbnailPlain;
}

// Returns 1 or 0 so that callers can add the results up. The slot is the caller's own index k, and
// as k rises from 0 the filled slots are the first min(count, capacity): 5 alphabets with a
// capacity of 3 give 3.
int32_t storeLegend(InclusiveRect* legends, int32_t capacity, int32_t k, const InclusiveRect& rect) {
    if (legends == nullptr || k >= capacity) return 0;
    legends[k] = rect;
    return 1;
}

}  // namespace

// For an odd count the sizes on either side of the middle alphabet are summed, and the middle one
// joins the smaller side, or the first row on a tie. Sizes 5, 3, 2 compare 5 with 2 and give 1, so
// 5 stands over 3 + 2; sizes 2, 3, 5 give 2, so 2 + 3 stands over 5. A single alphabet has two
// empty sums and gives 1.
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
    // The tinted brush serves the band's own frame only; the previous one is put back before the
    // alphabet boxes are drawn and before the early return.
    const Color keptBrush = surface.selectBrush(rgb(235, 240, 225));
    surface.rectangle(v.x0, v.bandTop, v.x0 + v.bandWidth + 1, v.bandTop + v.bandHeight + 1);
    surface.selectBrush(keptBrush);

    const int32_t count = series.wAlphabets;
    // The band itself is drawn by now, so a series without alphabets still shows it empty and
    // reports no legends.
    if (count == 0 || series.selectedAlphabetSize == nullptr || series.selectedAlphabetList == nullptr) return 0;
    const int32_t firstRow = alphabetsInFirstRow(series.selectedAlphabetSize, count);
    const int32_t bh = v.th + v.tm2 + lh;
    int32_t written = 0;
    int32_t left = v.x0 + v.lm / 2;
    int32_t top = v.bandTop + (3 * lh) / 4;
    for (int32_t k = 0; k < count; ++k) {
        // The second row starts again at the left margin. The extra three quarters of a line make
        // room for its captions, which stand about that far above their boxes.
        if (k == firstRow) {
            left = v.x0 + v.lm / 2;
            top += bh + (3 * lh) / 4;
        }
        // A negative size counts as 0. The alphabet's list is then not read, but its box, 2 wide,
        // and its legend are still made, so legends[k] keeps belonging to alphabet k.
        const int32_t size = series.selectedAlphabetSize[k] > 0 ? series.selectedAlphabetSize[k] : 0;
        const int32_t right = left + v.tw * size + 2;
        surface.rectangle(left, top, right, top + bh);
        written += storeLegend(legends, capacity, k, {left, top, right, top + bh});

        // k = 0 gives the letter A. The caption is measured first so that it ends 10 before the
        // box's right edge whatever its width.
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

constexpr const char* kPatternTuple = " pattern tuple ";
constexpr const char* kPatternTuples = " pattern tuples ";

// Sets the caption across the box's top edge, ending 10 before the right side. It starts a half
// plus a quarter of its height above by, each rounded down: a height of 16 gives 8 + 4 = 12.
void drawBoxCaption(Surface& surface, const char* caption, int32_t bx, int32_t bw, int32_t by) {
    const TextSize size = surface.textExtent(caption);
    surface.textOut(bx + bw - size.cx - 10, by - size.cy / 2 - size.cy / 4, caption);
}

// Where a pattern box and its cells go: box left bx, its content's top by, width bw,
// height bh, cell width cw and height ch, margins mx and my.
struct PatternBox {
    int32_t bx = 0, by = 0, bw = 0, bh = 0, cw = 0, ch = 0, mx = 0, my = 0;
};

// Box widths shrink the cells to the room, then widen for the caption.
void fitWidth(PatternBox& b, int32_t room, int32_t cells, int32_t captionWidth) {
    // The number of cells must be above 0 here. With room 400, 10 cells, mx 3 and cw 50 the width
    // of 534 is too much: cw becomes 396 / 10 − 3 = 36 and bw 39 · 10 + 4 = 394, which stays
    // within the room because the division rounds down.
    if (room < b.bw) {
        b.bw = room;
        b.cw = (b.bw - b.mx - 1) / cells - b.mx;
        b.bw = (b.cw + b.mx) * cells + b.mx + 1;
    }
    // Done last, so a long caption may widen the box beyond the room. The cells keep the width
    // found above and stay at the left; the 20 leaves 10 on each side of the caption.
    if (b.bw < captionWidth + 20) b.bw = captionWidth + 20;
}

// The current subset of a tuple series, in one box right-aligned with the graphs.
PatternBox patternTupleBox(const Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v,
                           const SeriesHeader& series) {
    // Callers test showsPatternTuple first, which keeps size above 0 for the division in fitWidth.
    const int32_t size = series.wSubsetSize;
    PatternBox b;
    b.my = v.tm / 4 + 1;
    b.mx = v.lm / 4 + 1;
    b.cw = v.tw + 2 * b.mx;
    b.bw = (b.cw + b.mx) * size + b.mx + 1;
    b.ch = v.th + 2 * b.my + v.lh;
    b.bh = b.ch + 2 * b.my;
    fitWidth(b, v.gw, size, surface.textExtent(kPatternTuple).cx);
    // Has to follow fitWidth, since the left edge depends on the final width: the right edge bx +
    // bw comes to x0 + gw + 1.
    b.bx = v.x0 + v.gw - b.bw + 1;
    // With fewer than 8 grid rows the box stands hdr above the bottom of the work area; otherwise
    // its bottom edge is level with the grid's, at gridTop + gridHeight + 1.
    b.by = v.gridRows < 8 ? workArea.bottom - b.bh - v.hdr : v.gridTop + v.gridHeight + 1 - b.bh;
    return b;
}

// Gives 0 when there are no subsets or none has a positive size. The size array is read without a
// null test, so callers make that test first.
int32_t longestSubset(const SeriesHeader& series) {
    int32_t longest = 0;
    for (int32_t k = 0; k < series.wSubsets; ++k) {
        if (series.selectedSubsetSize[k] > longest) longest = series.selectedSubsetSize[k];
    }
    return longest;
}

// Every selected subset of a tuple-recognition series, one row each, in a box that is
// right-aligned with the graphs (clear of the grid of required etalons) and whose rows
// are low enough to leave the third graph and its labels uncovered.
PatternBox patternTupleRowsBox(const Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v,
                               const SeriesHeader& series) {
    const int32_t rows = series.wSubsets;
    const int32_t longest = longestSubset(series);
    PatternBox b;
    b.my = v.tm / 8 + 1;
    b.mx = v.lm / 8 + 1;
    b.cw = v.tw;
    b.bw = (b.cw + b.mx) * longest + b.mx + 1;
    // Cells start at about eight ninths of their full height: 63 gives (504 + 5) / 9 = 56.
    b.ch = (8 * (v.th + 2 * b.my + v.lh) + 5) / 9;
    const int32_t below = v.graphs[2].bottom + v.lh + v.lh;  // the labels and the box's caption
    const int32_t room = workArea.bottom - b.my - below;
    // Rows that do not fit are squeezed evenly. With room 200, 5 rows, my 2 and ch 56 the box
    // would need 292, so ch becomes 198 / 5 − 2 = 37 and the box 39 · 5 + 2 = 197. The minimum of
    // one text line plus margins wins over the room; as the box is placed from the bottom up, it
    // then reaches above the limit set by below.
    if ((b.ch + b.my) * rows + b.my > room) b.ch = std::max((room - b.my) / rows - b.my, v.lh + 2 * b.my);
    b.bh = (b.ch + b.my) * rows + b.my;
    fitWidth(b, v.gw, longest, surface.textExtent(kPatternTuples).cx);
    b.bx = v.x0 + v.gw - b.bw + 1;
    b.by = workArea.bottom - b.bh - b.my;
    return b;
}

bool showsPatternTuple(const SeriesHeader& series) {
    return series.wSubsetSize > 0 && series.lpSubset != nullptr;
}

bool showsPatternTupleRows(const SeriesHeader& series) {
    // Every width divides by the longest subset.
    return series.wSubsets > 0 && series.selectedSubsetSize != nullptr && series.selectedSubsetList != nullptr &&
           longestSubset(series) > 0;
}

// The box with its caption.
Rect outline(const Surface& surface, const PatternBox& b, const char* caption, int32_t lh) {
    // Three quarters rounded once is never less than the half and quarter that drawBoxCaption
    // rounds apart, so the area covers the caption: a height of 15 gives 11 here and 10 there.
    const int32_t captionTop = b.by - surface.textExtent(caption).cy * 3 / 4;
    return {b.bx, std::min(captionTop, b.by - lh / 4 + 1), b.bx + b.bw, b.by + b.bh};
}

void drawPatternTuple(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                      const SeriesHeader& series) {
    const PatternBox b = patternTupleBox(surface, workArea, v, series);
    surface.rectangle(b.bx, b.by - v.lh / 4 + 1, b.bx + b.bw, b.by + b.bh);
    for (int32_t i = 0; i < series.wSubsetSize; ++i) {
        const int32_t x = b.bx + b.mx + i * (b.cw + b.mx);
        drawSeriesThumbnail(surface, series, series.lpSubset[i], S, kThumbnailPlain,
                            {x + b.mx, b.by - 1, x + b.cw - 2 * b.mx, b.by + b.ch - b.my - v.lh}, v.lh);
    }
    drawBoxCaption(surface, kPatternTuple, b.bx, b.bw, b.by);
}

int32_t drawPatternTupleRows(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                             int32_t currentSubsetRow, const SeriesHeader& series, InclusiveRect* legends,
                             int32_t capacity) {
    const PatternBox b = patternTupleRowsBox(surface, workArea, v, series);
    surface.rectangle(b.bx, b.by - v.lh / 4 + 1, b.bx + b.bw, b.by + b.bh);
    int32_t written = 0;
    for (int32_t k = 0; k < series.wSubsets; ++k) {
        const int32_t y = b.by + b.my / 2 + k * (b.ch + b.my);
        const int state = legendState(k + 1, currentSubsetRow, series.wFoundTuple);
        // Each legend is as tall as the row step ch + my, so it ends where the next one begins and
        // no strip between rows is left out.
        written += storeLegend(legends, capacity, k, {b.bx + b.mx, y, b.bx + b.mx + b.bw, y + b.ch + b.my});
        for (int32_t j = 0; j < series.selectedSubsetSize[k]; ++j) {
            const int32_t x = b.bx + b.mx + j * (b.cw + b.mx);
            drawSeriesThumbnail(surface, series, series.selectedSubsetList[k][j], S, state,
                                {x + b.mx, y - b.my - 1, x + b.cw - 2 * b.mx, y + b.ch - 2 * b.my - v.lh}, v.lh);
        }
    }
    drawBoxCaption(surface, kPatternTuples, b.bx, b.bw, b.by);
    return written;
}

}  // namespace

std::optional<Rect> patternTuplesArea(const Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v,
                                      uint16_t runTask, const SeriesHeader& series) {
    if (runTask != kTaskCaseTupleRecognition) {
        if (!showsPatternTuple(series)) return std::nullopt;
        return outline(surface, patternTupleBox(surface, workArea, v, series), kPatternTuple, v.lh);
    }
    if (!showsPatternTupleRows(series)) return std::nullopt;
    return outline(surface, patternTupleRowsBox(surface, workArea, v, series), kPatternTuples, v.lh);
}

int32_t drawPatternTuples(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                          uint16_t runTask, int32_t currentSubsetRow, const SeriesHeader& series,
                          InclusiveRect* legends, int32_t capacity) {
    // A single pattern tuple has no legends to report: the array stays untouched and the result is
    // 0 even when the box is drawn.
    if (runTask != kTaskCaseTupleRecognition) {
        if (showsPatternTuple(series)) drawPatternTuple(surface, workArea, v, S, series);
        return 0;
    }
    if (!showsPatternTupleRows(series)) return 0;
    return drawPatternTupleRows(surface, workArea, v, S, currentSubsetRow, series, legends, capacity);
}
