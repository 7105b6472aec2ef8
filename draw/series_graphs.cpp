/*
 * Draws a series into a graph rectangle as curves, pulses, dotted marks, filled areas and labels,
 * and finds the sample for a column or the restored value at a sample. GraphScale carries the
 * mapping: sample 0 falls on the left edge, the last on the right edge, and values from -R to R
 * run from bottom to top. The drawing functions that use it first turn away series of fewer than
 * two samples, as it divides by n - 1. True and found pulses lie in separate arrays but share the
 * etalon lookup and the pulse drawing. No state is kept between calls, so the caller's order
 * decides what lies on top.
 */
#include "draw/series_graphs.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "draw/text_layout.h"
#include "model/pulse_header.h"
#include "model/series_header.h"
#include "model/task_codes.h"

namespace {

constexpr Color kDot = rgb(0, 0, 0);

// The mapping of one graph; 64-bit products, since a long series times a wide graph
// overflows 32 bits.
struct GraphScale {
    int32_t l, t, r, b;
    int64_t n1;  // n − 1
    int32_t R;

    int32_t x(int64_t i) const { return static_cast<int32_t>(l + i * (r - l) / n1); }
    // With t = 0, b = 200 and R = 100, the value 100 gives 0, the value 0 gives 100 and -100 gives
    // 200. Values beyond R are not clamped and land outside the graph.
    int32_t y(int32_t v) const { return static_cast<int32_t>(b - (static_cast<int64_t>(v) + R) * (b - t) / (2 * R)); }
    // At an odd height this lies one pixel above y(0): a height of 201 gives t + 100 against t +
    // 101.
    int32_t mid() const { return t + (b - t) / 2; }
    // A column offset from the left edge, as the marks and the shading count them.
    int32_t column(int64_t i) const { return static_cast<int32_t>(i * (r - l) / n1); }
};

bool drawable(const SeriesHeader& series) {
    return series.dwSeriesSize >= 2;
}

GraphScale scaleOf(const InclusiveRect& g, int16_t R, const SeriesHeader& series) {
    // R is a divisor in y(), so zero or a negative range becomes 1.
    return {g.left, g.top, g.right, g.bottom, static_cast<int64_t>(series.dwSeriesSize) - 1, R > 0 ? R : 1};
}

// The etalon record of the series numbered `number`, or null when it names none.
const PulseHeader* etalonOf(const SeriesHeader& series, int32_t number) {
    if (number < 1 || number > series.wPulsesListSize || series.lpPulsesList == nullptr) return nullptr;
    const PulseHeader* etalon = series.lpPulsesList[number - 1];
    // A record without data or samples counts as missing, so callers can index lpData below wSize
    // without another test.
    return etalon != nullptr && etalon->lpData != nullptr && etalon->wSize > 0 ? etalon : nullptr;
}

// Samples from..to of an etalon starting at s, from the zero line and back to it.
void drawPulsePart(Surface& surface, const GraphScale& g, const PulseHeader& e, int32_t s, int32_t from, int32_t to) {
    // The bounds are inclusive and are clamped to the etalon: with 50 samples, -3..60 becomes
    // 0..49. A part left empty draws nothing, not even the strokes to the zero line.
    if (from < 0) from = 0;
    if (to >= e.wSize) to = e.wSize - 1;
    if (from > to) return;
    surface.moveTo(g.x(s + from), g.mid());
    for (int32_t j = from; j <= to; ++j) surface.lineTo(g.x(s + j), g.y(e.lpData[j]));
    surface.lineTo(g.x(s + to), g.mid());
}

// The dotted bars of the marks and frames: dots at columns xa and xb from the middle up
// and down while k < reach; yu and yd end one step beyond the last dots.
void dottedBars(Surface& surface, int32_t l, int32_t xa, int32_t xb, int32_t reach, int32_t mid, int32_t& yu,
                int32_t& yd) {
    yu = yd = mid;
    // A reach of 7 puts dots at 0, 2, 4 and 6 from the middle and leaves yu and yd 8 away, so
    // dottedRows carries on the same spacing.
    for (int32_t k = 0; k < reach; k += 2) {
        surface.setPixel(l + xa, yu, kDot);
        surface.setPixel(l + xa, yd, kDot);
        surface.setPixel(l + xb, yu, kDot);
        surface.setPixel(l + xb, yd, kDot);
        yu -= 2;
        yd += 2;
    }
}

void dottedRows(Surface& surface, int32_t l, int32_t xa, int32_t xb, int32_t yu, int32_t yd) {
    for (int32_t x = xa; x <= xb; x += 2) {
        surface.setPixel(l + x, yu, kDot);
        surface.setPixel(l + x, yd, kDot);
    }
}

// The columns a found tuple spans, widened by two on each side within the graph.
bool tupleColumns(const GraphScale& g, const SeriesHeader& series, int k, int32_t& xa, int32_t& xb) {
    const int32_t a = series.lpTupleGroupFirst[k];
    const int32_t z = series.lpTupleGroupLast[k];
    // Group bounds are 1-based and inclusive; an empty group, or one running past the found
    // pulses, is refused.
    if (a < 1 || z < a || z > series.wFoundPulses) return false;
    const int32_t wg = g.r - g.l;
    xa = g.column(series.lpFoundPositions[a - 1]);
    // The right end is the last pulse's start plus the series' impulse size, whatever the length
    // of its own etalon. The span covers the group only if its pulses stand in order of position.
    xb = g.column(static_cast<int64_t>(series.lpFoundPositions[z - 1]) + series.wImpulseSize - 1);
    for (int twice = 0; twice < 2; ++twice) {
        if (xb < wg - 1) ++xb;
    }
    for (int twice = 0; twice < 2; ++twice) {
        if (xa > 0) --xa;
    }
    return true;
}

}  // namespace

void drawGraphAxes(Surface& surface, const InclusiveRect& graph) {
    surface.moveTo(graph.left, graph.top);
    surface.lineTo(graph.left, graph.bottom);
    // This is the formula of GraphScale::mid, so the pulses start from and return to this very
    // line.
    const int32_t mid = graph.top + (graph.bottom - graph.top) / 2;
    surface.moveTo(graph.left, mid);
    surface.lineTo(graph.right, mid);
}

void drawNoisyCurve(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, R, series);
    const Color kept = surface.selectPen(rgb(0, 0, 255));
    surface.moveTo(g.l, g.mid());
    for (uint32_t i = 0; i < series.dwSeriesSize; ++i) surface.lineTo(g.x(i), g.y(series.lpNoisyData[i]));
    surface.selectPen(kept);
}

void drawTruePulses(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, R, series);
    for (int p = 0; p < series.wImpulseQuantity; ++p) {
        if (const PulseHeader* e = etalonOf(series, series.lpEtalonNumbers[p]))
            drawPulsePart(surface, g, *e, series.lpPositions[p], 0, e->wSize - 1);
    }
}

// lpBegins and lpEnds count samples within the etalon, not within the series; drawPulsePart adds
// the position.
void drawKeptParts(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, R, series);
    for (int p = 0; p < series.wImpulseQuantity; ++p) {
        if (const PulseHeader* e = etalonOf(series, series.lpEtalonNumbers[p]))
            drawPulsePart(surface, g, *e, series.lpPositions[p], series.lpBegins[p], series.lpEnds[p]);
    }
}

// Each pulse is drawn on its own, so overlapping pulses are not added up here as they are in
// restoredSample.
void drawRestoredPulses(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, R, series);
    for (int p = 0; p < series.wFoundPulses; ++p) {
        if (const PulseHeader* e = etalonOf(series, series.lpFoundEtalons[p]))
            drawPulsePart(surface, g, *e, series.lpFoundPositions[p], 0, e->wSize - 1);
    }
}

int64_t sampleAtColumn(const InclusiveRect& graph, int32_t x, uint32_t n) {
    const int64_t width = graph.right - graph.left;
    if (n < 2 || width <= 0) return 0;
    const int64_t n1 = static_cast<int64_t>(n) - 1;
    const int64_t offset = std::clamp<int64_t>(x - graph.left, 0, width);
    // The samples drawn at or before the column and after it: the nearer wins, the
    // earlier on a tie.
    const auto column = [&](int64_t i) { return i * width / n1; };
    // Truncation can leave this one short of a sample drawn exactly at the column. Four samples
    // over a width of 10 stand at columns 0, 3, 6 and 10; offset 6 gives 18 / 10 = 1, and sample 2
    // then wins with distance 0 against 3.
    const int64_t before = offset * n1 / width;
    if (before < n1 && column(before + 1) - offset < offset - column(before)) return before + 1;
    return before;
}

// Sums the found etalons that cover sample i, so overlaps add up and a sample under no pulse gives
// 0.
int32_t restoredSample(const SeriesHeader& series, int64_t i) {
    int32_t value = 0;
    for (int p = 0; p < series.wFoundPulses; ++p) {
        const PulseHeader* e = etalonOf(series, series.lpFoundEtalons[p]);
        const int64_t j = i - series.lpFoundPositions[p];
        if (e && j >= 0 && j < e->wSize) value += e->lpData[j];
    }
    return value;
}

void shadeTruePulses(Surface& surface, const InclusiveRect& graph, int16_t R, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, R, series);
    const int64_t hg = g.b - g.t;
    const int32_t half = static_cast<int32_t>(hg / 2);
    // Gives a row offset from the graph's top, growing downwards, so an offset above half belongs
    // to a negative value.
    const auto height = [&](int32_t v) {
        return static_cast<int32_t>(hg - (static_cast<int64_t>(v) + g.R) * hg / (2 * g.R));
    };
    int32_t q = 0;  // the dither's phase runs on across pulses and columns
    for (int p = 0; p < series.wImpulseQuantity; ++p) {
        const PulseHeader* e = etalonOf(series, series.lpEtalonNumbers[p]);
        if (e == nullptr) continue;
        const int32_t s = series.lpPositions[p];
        const int32_t ke = series.lpEnds[p];
        for (int32_t j = series.lpBegins[p] < 0 ? 0 : series.lpBegins[p]; j <= ke && j < e->wSize; ++j) {
            int32_t ya = height(e->lpData[j]);
            const int32_t xa = g.column(s + j);
            // The last kept sample gets xb equal to xa and shades no column; it just ends the
            // slope from the sample before. Neighbouring samples that share a column draw nothing
            // either.
            const int32_t xb = j < ke ? g.column(s + j + 1) : xa;
            const int32_t yb = height(j + 1 < e->wSize ? e->lpData[j + 1] : 0);
            const int32_t dy = yb - ya;
            const int32_t dx = xb - xa;
            for (int32_t x = xa; x < xb;) {
                if (ya > half) {
                    // q shifts the first dot by one pixel from column to column, so dots two apart
                    // form a checkerboard instead of horizontal lines.
                    for (int32_t y = half + q; y < ya; y += 2) surface.setPixel(g.l + x, g.t + y, kDot);
                } else {
                    for (int32_t y = half - q; y > ya; y -= 2) surface.setPixel(g.l + x, g.t + y, kDot);
                }
                ++x;
                q = 1 - q;
                // Moves the outline by dy / dx for each column: from 10 to 20 over 5 columns, (10
                // * 5 + 10) / 5 = 12, then 14, 16 and 18.
                if (dx > 0) ya = (ya * dx + dy) / dx;
            }
        }
    }
}

void markFoundPulses(Surface& surface, const InclusiveRect& graph, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, 1, series);
    const int32_t reach = (g.b - g.t) / 3;
    for (int p = 0; p < series.wFoundPulses; ++p) {
        const int64_t s = series.lpFoundPositions[p];
        const int32_t xa = g.column(s);
        const int32_t xb = g.column(s + series.wImpulseSize - 1);
        int32_t yu, yd;
        dottedBars(surface, g.l, xa, xb, reach, g.mid(), yu, yd);
        dottedRows(surface, g.l, xa, xb, yu, yd);
        // The kept part gets bars without rows, which tells it from the box around the whole
        // impulse size; yu and yd are not used after this.
        const int32_t fa = g.column(s + series.lpFoundBegins[p]);
        const int32_t fb = g.column(s + series.lpFoundEnds[p]);
        dottedBars(surface, g.l, fa, fb, reach, g.mid(), yu, yd);
    }
}

void frameFoundTuples(Surface& surface, const InclusiveRect& graph, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, 1, series);
    for (int k = 0; k < series.wTupleGroups; ++k) {
        int32_t xa, xb;
        if (!tupleColumns(g, series, k, xa, xb)) continue;
        int32_t yu, yd;
        // Three eighths of the height reach further than the third used by markFoundPulses: at
        // height 240 that is 90 against 80, so the frame's rows stand clear of the marks.
        dottedBars(surface, g.l, xa, xb, 3 * (g.b - g.t) / 8, g.mid(), yu, yd);
        dottedRows(surface, g.l, xa, xb, yu, yd);
    }
}

// The rectangle is filled and covers what is already there, so this must run before anything that
// should stay visible in the same columns. It has the same reach as the dotted frame.
void fillFoundTuples(Surface& surface, const InclusiveRect& graph, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, 1, series);
    const int32_t reach = 3 * (g.b - g.t) / 8;
    for (int k = 0; k < series.wTupleGroups; ++k) {
        int32_t xa, xb;
        if (!tupleColumns(g, series, k, xa, xb)) continue;
        const Color keptPen = surface.selectPen(rgb(192, 191, 178));
        const Color keptBrush = surface.selectBrush(rgb(192, 191, 178));
        surface.rectangle(g.l + xa, g.mid() - reach, g.l + xb, g.mid() + reach);
        surface.selectBrush(keptBrush);
        surface.selectPen(keptPen);
    }
}

void drawPulseLabels(Surface& surface, const InclusiveRect& graph, uint16_t runSeriesType, PulseLabels whose,
                     bool letters, const SeriesHeader& series) {
    if (!drawable(series)) return;
    const GraphScale g = scaleOf(graph, 1, series);
    const bool found = whose == PulseLabels::Found;
    const int count = found ? series.wFoundPulses : series.wImpulseQuantity;
    const int16_t* positions = found ? series.lpFoundPositions : series.lpPositions;
    const int16_t* etalons = found ? series.lpFoundEtalons : series.lpEtalonNumbers;
    const int16_t* begins = found ? series.lpFoundBegins : series.lpBegins;
    const int16_t* ends = found ? series.lpFoundEnds : series.lpEnds;
    const bool cutOff = isCutOffSeries(runSeriesType);
    // One line of labels: a label that would cover the one before it is left out, and
    // none runs past the graph's right edge.
    LabelPlacer placer;
    const int32_t gap = surface.textExtent(" ").cx;
    for (int p = 0; p < count; ++p) {
        char text[64];
        int used = std::snprintf(text, sizeof text, "%d", positions[p]);
        // Etalon 1 becomes the letter a and 26 becomes z.
        if (letters) used += std::snprintf(text + used, sizeof text - used, "%c", static_cast<char>(etalons[p] + 96));
        if (cutOff) std::snprintf(text + used, sizeof text - used, "[%d..%d]", begins[p], ends[p]);
        const int32_t width = surface.textExtent(text).cx;
        // The label starts five pixels left of the pulse's first sample unless that would pass the
        // edge: with the edge at 800, a width of 60 and the sample at 790, min(785, 740) gives
        // 740.
        const int32_t x = std::min(g.x(positions[p]) - 5, g.r - width);
        const Rect box = textBox(surface, x, g.b - 1, text);
        // The tested box is one space wider than the text, which keeps neighbouring labels apart.
        // Pulses are taken in array order, so where two labels compete the earlier pulse keeps its
        // label.
        if (placer.place(Rect{box.left, box.top, box.right + gap, box.bottom})) surface.textOut(x, g.b - 1, text);
    }
}
