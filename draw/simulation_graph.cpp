#include "draw/simulation_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "draw/clipped_polyline.h"
#include "draw/graph_energy.h"
#include "draw/graph_texts.h"
#include "draw/text_layout.h"
#include "model/series_header.h"
#include "model/task_codes.h"
#include "platform/allocation.h"
#include "platform/messages.h"
#include "stats/rest_error_header.h"

namespace {

template <class... Args>
std::string format(const char* pattern, Args... args) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

const char* titleOf(int32_t graphMode) {
    switch (graphMode) {
        case kGraphRestoring:
            return " restored error, componentwise case";
        case kGraphRestoringSummary:
            return " restored error, agregate form";
        case kGraphDetection:
            return " detection error, componentwise case";
        case kGraphDetectionSummary:
            return " detection error, agregate form";
        case kGraphRecognition:
        case kGraphRecognitionBounds:
            return " recognition error, componentwise case";
        case kGraphRecognitionSummary:
        case kGraphRecognitionSummaryBounds:
            return " recognition error, agregate form";
        default:
            return "";
    }
}

void frame(Surface& surface, int left, int top, int right, int bottom) {
    surface.moveTo(left, top);
    surface.lineTo(left, bottom);
    surface.lineTo(right, bottom);
    surface.lineTo(right, top);
    surface.lineTo(left, top);
}

// The run's figures read as the unsigned 32-bit values they are counted in.
uint32_t figure(int32_t* const* table, int k, int j) {
    return static_cast<uint32_t>(table[k][j]);
}

// The work area and the margins every part of the picture is placed by.
struct Frame {
    int left, top, right, bottom;
    int W, H, lh;
    int mx, my, myh, x0;
};

struct AlphabetBox {
    int cellW, cellH, left, top, width, height;
};

struct GraphBox {
    int fh, gx, gy, gw, gh, xstep, ystep;
};

// The texts are what the Symbol face of the original showed for its Latin letters.
std::string formulaOf(int32_t graphMode) {
    if (graphMode == kGraphRestoring || graphMode == kGraphRestoringSummary) return "ε(σ)=Ε||Χ-<Χ>||2/||Χ||2";
    if (graphMode == kGraphDetection || graphMode == kGraphDetectionSummary) return "ε(σ)=Ε||η-<η>||2/||η||2";
    return "";
}

void drawRunDescription(Surface& surface, const Frame& f, const SimulationGraphView& view, const RestErrorHeader& table,
                        const SeriesHeader& series, const TextRoom& room) {
    const int K = table.wNoiseLevels;
    const int step = K > 1 ? table.lpNoiseLevel[1] - table.lpNoiseLevel[0] : 0;
    const std::string lines[] = {
        format(" statistical simulation for %s in series with %s ", table.lpTaskName ? table.lpTaskName : "",
               table.lpSeriesTypeName ? table.lpSeriesTypeName : ""),
        format(" series length %d, ", int(series.dwSeriesSize)),
        pulseCountsLine(table.wVariousPulses, table.wPulseValues, series.wMinPulses, series.wMaxPulses),
        format(" with length %d", int(series.wImpulseSize)) + format(", amplitude %d", int(view.amplitude)),
        format(" Tmin=%d, Tmax=%d,", int(series.wTmin), int(series.wTmax)),
        format(" number of %d noise levels", K),
        format(" from %d to %d with step %d", int(table.lpNoiseLevel[0]), int(table.lpNoiseLevel[K - 1]), step),
        titleOf(view.graphMode),
        format(" for volume of % d repeats", int(table.repeats)),
    };
    int y = f.top - f.lh / 2;
    for (const std::string& text : lines) {
        room.textOut(surface, f.left + 10, y, text);
        y += f.lh + 1;
    }
}

AlphabetBox alphabetBoxOf(const Frame& f, const SimulationGraphView& view) {
    const int rows = std::max(1, (2 * view.requiredNumber + 2) / 4);
    AlphabetBox box;
    box.cellW = f.W * 50 / 1000;
    box.width = (box.cellW + 2 * f.mx) * 2 + f.mx / 2;
    box.left = f.right - box.width - f.mx + 1;
    box.top = f.top + f.my + f.lh / 2;
    const int avail = f.bottom - box.top - (f.lh + f.lh / 4 - 3);
    box.cellH = (avail - 2 * f.my) / 8 - f.myh - f.lh;
    box.height = (box.cellH + f.myh + f.lh) * rows + 2 * f.my;
    if (box.height > avail) {
        box.cellH = (avail - 2 * f.my) / rows - f.myh - f.lh;
        box.height = avail;
    }
    return box;
}

void drawAlphabetBox(Surface& surface, const Frame& f, const SimulationGraphView& view, const SeriesHeader& series,
                     int16_t scale, const AlphabetBox& box) {
    const int required = view.requiredNumber;
    const int rows = std::max(1, (2 * required + 2) / 4);
    const int boxW = box.width;
    const int boxTop = box.top;
    const int boxH = box.height;
    surface.rectangle(box.left, boxTop, box.left + boxW + 1, boxTop + boxH + 1);
    std::string caption = boxW < 100 ? format(" Alph: %d ", required) : format(" Alphabet, %d items ", required);
    if (boxW >= 100 && required == 1) caption.replace(caption.size() - 2, 2, " ");
    surface.textOut(box.left + 7, boxTop - f.my, caption);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < rows; ++r) {
            const int idx = c * rows + r;
            if (idx >= required) continue;
            const int e = view.requiredList[idx];
            if (e < 1 || e > series.wPulsesListSize || !series.lpPulsesList[e - 1]) continue;
            const int left = box.left + f.mx + (box.cellW + 2 * f.mx) * c;
            const int top = boxTop + f.my + (box.cellH + f.myh + f.lh) * r;
            view.drawThumbnail(surface, *series.lpPulsesList[e - 1], scale,
                               InclusiveRect{left, top, left + box.cellW, top + box.cellH});
        }
}

// Returns the y below the times: where the pattern tuples and the formula go.
int drawEnergyAndTimes(Surface& surface, const Frame& f, const SimulationGraphView& view, const GraphEnergy& e,
                       const TextRoom& room) {
    int y = f.top + 10 * f.lh + 1;
    room.textOut(surface, f.x0, y, format("etEnergy=%d, Rmin=%d, Rmax=%d", e.etEnergy, e.Rmin, e.Rmax));
    y += 3 * (f.lh + 1);
    room.textOut(surface, f.x0, y, calendarTimeText(view.simulationStart));
    y += f.lh + 1;
    room.textOut(surface, f.x0, y, calendarTimeText(view.simulationEnd));
    y += 2 * (f.lh + 1);
    room.textOut(surface, f.x0, y, elapsedTimeText(view.simulationStart, view.simulationEnd));
    return y + 3 * (f.lh + 1);
}

GraphBox graphBox(const Frame& f, const AlphabetBox& box, int K) {
    GraphBox g;
    g.fh = (f.H + 11) / 22;
    if (g.fh < f.lh + 1) g.fh = f.lh + 2;
    const int gh0 = f.H - f.my - f.my / 2 - 2 * g.fh;
    const int gw0 = std::min((box.left - 2 * f.mx) / 2, 2 * gh0 / 3);
    g.ystep = (gh0 / 10 + 2) & ~3;
    const int columns = std::max(1, K - 1);
    const int widest = (2 * gw0 / (2 * columns) + 1) & ~1;
    const int squarest = ((g.ystep + 2) / 5 + 1) & ~1;
    // A few noise levels would leave a sliver of a graph: it is at least a third as wide
    // as it is tall, as far as the room allows.
    const int narrowest = ((g.ystep * 10 / 3 + columns - 1) / columns + 1) & ~1;
    g.xstep = std::min(widest, std::max(squarest, narrowest));
    g.gw = (K - 1) * g.xstep;
    g.gh = 10 * g.ystep;
    g.gx = box.left - g.gw - 6 * f.mx + 1;
    g.gy = f.top + (std::max(f.lh + 1, f.my) + g.fh) / 2;
    return g;
}

void drawBoxCaption(Surface& surface, int x, int y, int width, const char* caption) {
    const TextSize size = surface.textExtent(caption);
    surface.textOut(x + width - (size.cx + 10), y - (size.cy / 2 + size.cy / 4), caption);
}

const PulseHeader* seriesEtalon(const SeriesHeader& series, int e) {
    if (e < 1 || e > series.wPulsesListSize) return nullptr;
    return series.lpPulsesList[e - 1];
}

// The subsets a tuple run told apart, one row each; returns the y below the box.
int drawSelectedSubsets(Surface& surface, const Frame& f, const SimulationGraphView& view, const SeriesHeader& series,
                        const AlphabetBox& box, int16_t scale, int F) {
    const int T = series.wSubsets;
    int widest = 0;
    for (int r = 0; r < T; ++r)
        widest = std::max<int>(widest, std::clamp<int>(series.selectedSubsetSize[r], 0, series.wReservedSubsetLength));
    const int U = f.my / 8 + 1;
    const int V = f.mx / 8 + 1;
    const char* caption = " pattern tuples ";
    const int S = std::max(V + (box.cellW + V) * widest + 1, surface.textExtent(caption).cx + 20);
    const int rh = ((box.cellH + 2 * U + f.lh) * 8 + 5) / 9;
    const int bh = (rh + U) * T + U;
    surface.rectangle(f.x0, F - f.lh / 4 + 1, f.x0 + S, F + bh);
    for (int r = 0; r < T; ++r) {
        const int y = F + U / 2 + r * (rh + U);
        if (r < view.subsetLegendCapacity && view.subsetLegendRect)
            view.subsetLegendRect[r] = InclusiveRect{f.x0 + V, y, f.x0 + V + S, y + rh + U};
        const int length = std::clamp<int>(series.selectedSubsetSize[r], 0, series.wReservedSubsetLength);
        for (int m = 0; m < length; ++m) {
            const PulseHeader* etalon = seriesEtalon(series, series.selectedSubsetList[r][m]);
            if (!etalon) continue;
            const int o = f.x0 + V + m * (box.cellW + V);
            view.drawThumbnail(surface, *etalon, scale,
                               InclusiveRect{o + V, y - U - 1, o + box.cellW - 2 * V, y + rh - 2 * U - f.lh});
        }
    }
    drawBoxCaption(surface, f.x0, F, S, caption);
    return F + bh + 2 * f.my;
}

// The one subset every series of the run carried.
int drawCurrentSubset(Surface& surface, const Frame& f, const SimulationGraphView& view, const SeriesHeader& series,
                      const AlphabetBox& box, const GraphBox& g, int16_t scale, int F) {
    const int s = series.wSubsetSize;
    const int U = f.my / 4 + 1;
    const int V = f.mx / 4 + 1;
    int Z = box.cellW + 2 * V;
    int S = (3 * V + box.cellW) * s + V + 1;
    if (S > g.gx - 2 * V - f.x0) {
        const int X = (g.gx - 2 * V - f.x0 - V - 1) / s;
        Z = X - V;
        S = X * s + V + 1;
    }
    const char* caption = " pattern tuple ";
    S = std::max(S, surface.textExtent(caption).cx + 20);
    const int bh = box.cellH + 4 * U + f.lh;
    surface.rectangle(f.x0, F - f.lh / 4 + 1, f.x0 + S, F + bh);
    const int y = F + U;
    for (int m = 0; m < s; ++m) {
        const PulseHeader* etalon = seriesEtalon(series, series.lpSubset[m]);
        if (!etalon) continue;
        const int o = f.x0 + V + m * (Z + V);
        view.drawThumbnail(surface, *etalon, scale, InclusiveRect{o + V, y - V - 1, o + Z - 2 * V, y + box.cellH});
    }
    drawBoxCaption(surface, f.x0, F, S, caption);
    return F + bh + 2 * f.my;
}

Font symbolFont(int height, int lineHeight) {
    if (height < lineHeight + 1) height = lineHeight + 2;
    return Font{"Symbol", height, 408};
}

// The widest label of the noise axis: that of the level with the most digits.
std::string widestNoiseLabel(const RestErrorHeader& t) {
    int widest = 0;
    for (int k : {0, t.wNoiseLevels - 1})
        if (std::abs(int(t.lpNoiseLevel[k])) > std::abs(widest)) widest = t.lpNoiseLevel[k];
    return format("%d", widest);
}

// The axis font, as tall as the graph's height allows but small enough that the value
// labels, two grid lines apart, clear each other and that the noise labels of every
// fourth level do; never below the window font's line and two.
Font labelFont(Surface& surface, const Frame& f, const GraphBox& g, const RestErrorHeader& t) {
    const std::string noise = widestNoiseLabel(t);
    const int least = symbolFont(0, f.lh).height;
    const Font kept = surface.selectFont(symbolFont(g.fh, f.lh));
    Font font = symbolFont(g.fh, f.lh);
    for (; font.height > least; --font.height) {
        surface.selectFont(font);
        const TextMetrics m = surface.textMetrics();
        const bool valuesClear = m.height + 2 <= 2 * g.ystep;
        const bool noiseClears =
            t.wNoiseLevels <= 4 || surface.textExtent(noise).cx + m.averageCharWidth <= 4 * g.xstep;
        if (valuesClear && noiseClears) break;
    }
    surface.selectFont(kept);
    return font;
}

// Every fourth noise level is labelled (every one when there are fewer than five), and
// every eighth, sixteenth... where the labels would still run together.
int noiseLabelStride(const Surface& surface, const GraphBox& g, const RestErrorHeader& t, int cw) {
    const int width = surface.textExtent(widestNoiseLabel(t)).cx + cw;
    int stride = t.wNoiseLevels <= 4 ? 1 : 4;
    while (stride < t.wNoiseLevels && stride * g.xstep < width) stride *= 2;
    return stride;
}

// The formula's font, as tall as the specified height but narrow enough that the formula
// ends `room` pixels from its start, before the value labels; none where even the
// smallest font leaves it too wide.
std::optional<Font> formulaFont(Surface& surface, const std::string& formula, int room, const Frame& f) {
    const int least = symbolFont(0, f.lh).height;
    Font font = symbolFont((f.H + 12) / 25, f.lh);
    const Font kept = surface.selectFont(font);
    std::optional<Font> fitting;
    for (; !fitting && font.height >= least; --font.height) {
        surface.selectFont(font);
        if (surface.textExtent(formula).cx <= room) fitting = font;
    }
    surface.selectFont(kept);
    return fitting;
}

// The largest value the graph has to show, in thousandths of the full scale's unit.
uint32_t upperValue(int32_t mode, const RestErrorHeader& t, const uint64_t* N0, const uint64_t* N1) {
    const int P = t.wVariousPulses, K = t.wNoiseLevels;
    const double R = std::max(t.repeats, 1);
    switch (mode) {
        case kGraphRestoring: {
            uint64_t U = 0;
            for (int j = 0; j < P; ++j) {
                uint32_t largest = 0;
                for (int k = 0; k < K; ++k) largest = std::max(largest, figure(t.lpErrors, k, j));
                U = std::max<uint64_t>(U, uint64_t(largest) * 1000 / N0[j]);
            }
            return uint32_t(std::clamp<uint64_t>(U, 50, UINT32_MAX));
        }
        case kGraphRestoringSummary: {
            double best = 0;
            for (int k = 0; k < K; ++k) {
                double sum = 0;
                for (int j = 0; j < P; ++j) sum += double(figure(t.lpErrors, k, j)) / double(N0[j]);
                best = std::max(best, sum);
            }
            best = std::max({best, 0.079, 0.49 * P});
            return uint32_t(std::min(1000.0 * best / P, double(UINT32_MAX)));
        }
        case kGraphDetection: {
            double best = 0.3;
            for (int j = 0; j < P; ++j) {
                uint32_t largest = 0;
                for (int k = 0; k < K; ++k) largest = std::max(largest, figure(t.lpDetectionErrors, k, j));
                const uint64_t mean = (uint64_t(R) + 2 * uint64_t(largest)) / (2 * uint64_t(R));
                best = std::max(best, std::sqrt(double(mean) / double(N1[j])));
            }
            return uint32_t(std::clamp(1000.0 * best, 50.0, double(UINT32_MAX)));
        }
        case kGraphDetectionSummary: {
            double largest = 0;
            for (int k = 0; k < K; ++k) {
                double sum = 0;
                for (int j = 0; j < P; ++j) sum += figure(t.lpDetectionErrors, k, j);
                largest = std::max(largest, sum);
            }
            const double best = std::max(std::sqrt(largest / (P * double(N1[0]) * R)), 0.24);
            return uint32_t(std::clamp(1000.0 * best, 50.0, double(UINT32_MAX)));
        }
        default:
            return 500;
    }
}

// A pixel height from a floating figure, kept within a range an int holds.
int pixels(double value) {
    if (!(value > -1e7)) return -10000000;
    return static_cast<int>(std::min(value, 1e7));
}

// exp(-a / σ²), with a noise level of 0 taken as the limit.
double decay(double a, double sigma) {
    const double sigma2 = sigma * sigma;
    if (sigma2 == 0) return a > 0 ? 0.0 : 1.0;
    return std::exp(-a / sigma2);
}

// One curve over the noise levels from `first` on, starting at the foot of the graph's
// first column; drawn two or three times, shifted, to make it bold.
void drawCurve(Surface& surface, const GraphBox& g, const std::vector<int>& y, int first, bool threePasses) {
    static constexpr int kShifts[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    static constexpr int kTwoShifts[2][2] = {{0, 0}, {0, 1}};
    const int passes = threePasses ? 3 : 2;
    // Within the graph's outer frame, which the shifted passes reach.
    ClippedPolyline line(surface, InclusiveRect{g.gx - 1, g.gy - 1, g.gx + g.gw + 1, g.gy + g.gh + 1});
    for (int pass = 0; pass < passes; ++pass) {
        const int dx = threePasses ? kShifts[pass][0] : kTwoShifts[pass][0];
        const int dy = threePasses ? kShifts[pass][1] : kTwoShifts[pass][1];
        line.moveTo(g.gx + dx, g.gy + g.gh + dy);
        for (size_t k = size_t(first); k < y.size(); ++k)
            line.lineTo(g.gx + int(k) * g.xstep + dx, g.gy + g.gh + dy - y[k]);
    }
}

// The lowest error the run could have reached and the highest it must reach, over the
// noise levels from the second on, on a full scale of 0.5 whatever the axis shows.
void drawRecognitionBounds(Surface& surface, const GraphBox& g, const RestErrorHeader& t, const SeriesHeader& series,
                           const GraphEnergy& e) {
    const bool tuples = t.wSeriesType == kSeriesFixedTuples || t.wTaskType == kTaskCaseTupleRecognition;
    int64_t energy = e.etEnergy;
    int64_t rm = e.Rmax;
    if (!tuples) {
        energy = std::max<int64_t>((int64_t(t.wMakingEnergyLevel) * e.etEnergy + 50) / 100, e.minSquare);
        rm = 0;
    }
    const double D1 = double((4 * (int64_t(e.etEnergy) - e.Rmin) + 4) / 8);
    const double D2 = double((4 * (energy - rm) + 8) / 16);
    const int K = t.wNoiseLevels;
    std::vector<int> upper(size_t(K), 0);
    std::vector<int> lower(size_t(K), 0);
    for (int k = 1; k < K; ++k) {
        const double sigma = t.lpNoiseLevel[k];
        upper[size_t(k)] = 2 * pixels(g.gh * (0.5 - 0.5 * std::sqrt(1 - decay(series.wMaxPulses * D1, sigma))));
        lower[size_t(k)] = 2 * pixels(g.gh * 0.5 * decay(series.wMinPulses * D2, sigma));
    }
    drawCurve(surface, g, upper, 1, true);
    drawCurve(surface, g, lower, 1, true);
}

// Where the labels of the curves go: right of the graph, each beside its curve's end
// or as near to it as the labels placed before leave room, within the graph's height.
struct CurveLabels {
    LabelPlacer& placer;
    int x;
    int highestTop;
    int lowestBottom;
};

// One curve of the graph over the noise levels: its height in pixels above the graph's
// foot and the error it stands for, on the axis' scale.
struct GraphCurve {
    std::string label;    // none: the curve is not labelled
    bool lifted = false;  // the label sits half a label line above the curve's end
    int pulses = 0;       // 0: the curve sums over every pulse count
    std::vector<int> y;
    std::vector<double> error;
};

// The curves of a graph mode, in the order they are drawn.
std::vector<GraphCurve> graphCurves(const GraphBox& g, int32_t mode, int32_t pw, const RestErrorHeader& t,
                                    const uint64_t* N0, const uint64_t* N1) {
    const int P = t.wVariousPulses, K = t.wNoiseLevels;
    const uint64_t R = uint64_t(std::max(t.repeats, 1));
    const uint64_t gh = uint64_t(g.gh);
    // The axis' full scale is pw thousandths: a figure of pw / 1000 reaches the top.
    const double perScale = 1000.0 / pw;
    std::vector<GraphCurve> curves;
    auto curve = [&](std::string label, bool lifted, int pulses) -> GraphCurve& {
        GraphCurve& c = curves.emplace_back();
        c.label = std::move(label);
        c.lifted = lifted;
        c.pulses = pulses;
        c.y.assign(size_t(K), 0);
        c.error.assign(size_t(K), 0.0);
        return c;
    };
    switch (mode) {
        case kGraphRestoring:
            for (int j = 0; j < P; ++j) {
                GraphCurve& c = curve(format("%d", int(t.wPulseValues[j])), true, t.wPulseValues[j]);
                for (int k = 0; k < K; ++k) {
                    c.y[size_t(k)] =
                        pixels(double(uint64_t(figure(t.lpErrors, k, j)) * 1000 * gh / (uint64_t(pw) * N0[j])));
                    c.error[size_t(k)] = double(figure(t.lpErrors, k, j)) / double(N0[j]);
                }
            }
            break;
        case kGraphRestoringSummary: {
            GraphCurve& c = curve("", false, 0);
            for (int k = 0; k < K; ++k) {
                double sum = 0;
                for (int j = 0; j < P; ++j) sum += double(figure(t.lpErrors, k, j)) / double(N0[j]);
                c.y[size_t(k)] = pixels(perScale * sum / P * g.gh);
                c.error[size_t(k)] = sum / P;
            }
            break;
        }
        case kGraphDetection:
            for (int j = 0; j < P; ++j) {
                GraphCurve& c = curve(format("%d", int(t.wPulseValues[j])), true, t.wPulseValues[j]);
                for (int k = 0; k < K; ++k) {
                    const double e = std::sqrt(double(figure(t.lpDetectionErrors, k, j)) / double(R) / double(N1[j]));
                    c.y[size_t(k)] = pixels(perScale * e * g.gh);
                    c.error[size_t(k)] = e;
                }
            }
            break;
        case kGraphDetectionSummary: {
            GraphCurve& c = curve(format("%d", P), false, 0);
            for (int k = 0; k < K; ++k) {
                double sum = 0;
                for (int j = 0; j < P; ++j) sum += figure(t.lpDetectionErrors, k, j);
                const double e = std::sqrt(sum / (P * double(N1[0]) * double(R)));
                c.y[size_t(k)] = pixels(perScale * e * g.gh);
                c.error[size_t(k)] = e;
            }
            break;
        }
        case kGraphRecognition:
        case kGraphRecognitionBounds:
            for (int j = 0; j < P; ++j) {
                GraphCurve& c = curve(format("%d", int(t.wPulseValues[j])), false, t.wPulseValues[j]);
                for (int k = 0; k < K; ++k) {
                    c.y[size_t(k)] =
                        pixels(double(uint64_t(figure(t.lpRecognitionErrors, k, j)) * 1000 * gh / (R * uint64_t(pw))));
                    c.error[size_t(k)] = double(figure(t.lpRecognitionErrors, k, j)) / double(R);
                }
            }
            break;
        case kGraphRecognitionSummary:
        case kGraphRecognitionSummaryBounds: {
            GraphCurve& c = curve("Σ", false, 0);
            for (int k = 0; k < K; ++k) {
                uint64_t sum = 0;
                for (int j = 0; j < P; ++j) sum += figure(t.lpRecognitionErrors, k, j);
                c.y[size_t(k)] = pixels(double(sum * 1000 * gh / (R * uint64_t(P) * uint64_t(pw))));
                c.error[size_t(k)] = double(sum) / double(R * uint64_t(P));
            }
            break;
        }
        default:
            break;
    }
    return curves;
}

void drawCurves(Surface& surface, const GraphBox& g, int32_t mode, int fl, const std::vector<GraphCurve>& curves,
                const RestErrorHeader& t, const SeriesHeader& series, const GraphEnergy& energy,
                const CurveLabels& labels) {
    const int K = t.wNoiseLevels;
    const bool threePasses =
        mode != kGraphRestoring && mode != kGraphRestoringSummary && mode != kGraphDetectionSummary;
    const int base = g.gy + g.gh;
    const int lo = (fl + 1) / 2 + 1;
    for (const GraphCurve& curve : curves) {
        drawCurve(surface, g, curve.y, 0, threePasses);
        if (curve.label.empty()) continue;
        // A curve beyond the scale leaves the graph at its top: its label stays there.
        const int end = std::clamp(curve.y[size_t(K - 1)], 0, g.gh);
        const Rect wanted = textBox(surface, labels.x, base - end - (curve.lifted ? lo : 0), curve.label);
        if (const auto box = labels.placer.place(wanted, labels.highestTop, labels.lowestBottom))
            surface.textOut(box->left, box->top, curve.label);
    }
    if (mode == kGraphRecognitionBounds || mode == kGraphRecognitionSummaryBounds)
        drawRecognitionBounds(surface, g, t, series, energy);
}

// The work area's frame and margins.
Frame frameOf(const SimulationGraphView& view) {
    Frame f;
    f.left = view.workArea.left;
    f.top = view.workArea.top;
    f.right = view.workArea.right;
    f.bottom = view.workArea.bottom;
    f.W = f.right - f.left + 1;
    f.H = f.bottom - f.top + 1;
    f.lh = view.lineHeight;
    f.mx = f.W * 12 / 1000;
    f.my = (f.H * 15 + 500) / 1000;
    f.myh = (f.H * 15 + 1000) / 2000;
    f.x0 = f.left + f.mx;
    return f;
}

// Where the graph goes and its scale: the normalisers of the pulse counts (P of each,
// filled here) and the axis' full scale in thousandths.
struct GraphPlacement {
    Frame f;
    AlphabetBox box;
    GraphEnergy energy;
    GraphBox g;
    int32_t pw = 1;
};

GraphPlacement placeGraph(const SimulationGraphView& view, const RestErrorHeader& table, const SeriesHeader& series,
                          uint64_t* N0, uint64_t* N1) {
    GraphPlacement p;
    p.f = frameOf(view);
    p.box = alphabetBoxOf(p.f, view);
    p.energy = graphEnergy(table, series, view.requiredNumber, view.requiredList);
    p.g = graphBox(p.f, p.box, table.wNoiseLevels);
    const uint64_t spread = uint64_t(std::max<int64_t>(int64_t(p.energy.etEnergy) - p.energy.Rmin, 0));
    for (int j = 0; j < table.wVariousPulses; ++j) {
        N0[j] = std::max<uint64_t>(2 * uint64_t(series.wMaxPulses) * spread, 1);
        const int64_t room = int64_t(series.wTmax) - series.wImpulseSize;
        N1[j] = std::max<uint64_t>(uint64_t(room * room), 1);
    }
    p.pw =
        std::max(1, graphFullScale(upperValue(view.graphMode, table, N0, N1), view.fixedUpperBound, view.upperBound));
    return p;
}

}  // namespace

int DrawDetectionArrayZ(Messages& messages, Surface& surface, const SimulationGraphView& view,
                        const RestErrorHeader& table, const SeriesHeader& series) {
    const int P = table.wVariousPulses;
    const int K = table.wNoiseLevels;
    // 64-bit: twice the largest pulse count times an energy passes 32 bits for long series.
    uint64_t* normalisers = allocateArray<uint64_t>(3 * size_t(std::max(P, 1)));
    if (!normalisers) {
        messages.messageBox("No memory to RestoredErrorNormalizer", " ERROR in DrawDetectionArrayZ ",
                            MessageIcon::None);
        return 0;
    }
    uint64_t* N0 = normalisers;
    uint64_t* N1 = normalisers + P;
    std::fill_n(normalisers, 3 * size_t(std::max(P, 1)), 1);

    const GraphPlacement placement = placeGraph(view, table, series, N0, N1);
    const Frame& f = placement.f;
    const AlphabetBox& box = placement.box;
    const GraphEnergy& energy = placement.energy;
    const GraphBox& g = placement.g;
    const int mode = view.graphMode;
    const int32_t pw = placement.pw;

    // The axis font, and the column of value labels that ends half a character left of
    // the graph's outer frame.
    const Font axisFont = labelFont(surface, f, g, table);
    const Font keptFont = surface.selectFont(axisFont);
    const TextMetrics labelMetrics = surface.textMetrics();
    const int cw = labelMetrics.averageCharWidth;
    const int fl = labelMetrics.height + labelMetrics.externalLeading - 1;
    const int valueLabelsRight = g.gx - 2 - cw / 2;
    int valueLabelsLeft = valueLabelsRight;
    for (int i = 0; i <= 5; ++i)
        valueLabelsLeft = std::min(valueLabelsLeft, valueLabelsRight - surface.textExtent(valueAxisLabel(i, pw)).cx);
    surface.selectFont(keptFont);

    // The texts at the left keep out of the graph with its labels and of the alphabet box;
    // the top quarter of the highest label's cell holds no ink of its digits.
    TextRoom room;
    room.right = f.right - f.mx;
    room.gap = cw;
    const int labelsTop = g.gy - ((fl + 1) / 2 + 1) + fl / 4;
    room.obstacles = {Rect{valueLabelsLeft, labelsTop, box.left, g.gy + g.gh + 3 * fl},
                      Rect{box.left, box.top - f.my, box.left + box.width + 1, box.top + box.height + 1}};

    frame(surface, f.left, f.top, f.left + f.W, f.top + f.H);
    drawRunDescription(surface, f, view, table, series, room);
    int16_t scale = view.amplitude;
    if (scale == 0) {
        scale = 128;
        while (scale < series.wNoiseLevel && scale < 16384) scale = int16_t(scale * 2);
    }

    drawAlphabetBox(surface, f, view, series, scale, box);
    int F = drawEnergyAndTimes(surface, f, view, energy, room);

    if (isTupleSeries(table.wSeriesType)) {
        if (table.wTaskType == kTaskCaseTupleRecognition && series.wSubsets > 0)
            F = drawSelectedSubsets(surface, f, view, series, box, scale, F);
        else if (table.wTaskType != kTaskCaseTupleRecognition && series.wSubsetSize > 0)
            F = drawCurrentSubset(surface, f, view, series, box, g, scale, F);
    }

    surface.selectFont(axisFont);
    if (mode >= kGraphRestoring && mode <= kGraphDetectionSummary) {
        const std::string formula = formulaOf(mode);
        if (const std::optional<Font> font = formulaFont(surface, formula, valueLabelsLeft - cw - f.x0, f)) {
            surface.selectFont(*font);
            surface.textOut(f.x0, F, formula);
            surface.selectFont(axisFont);
        }
    }

    // Graph box, its outer frame and the dotted grid.
    frame(surface, g.gx, g.gy, g.gx + g.gw, g.gy + g.gh);
    frame(surface, g.gx - 1, g.gy - 1, g.gx + g.gw + 1, g.gy + g.gh + 1);
    for (int q = 0; q < g.gh && g.ystep > 0; q += g.ystep)
        for (int x = g.gx; x <= g.gx + g.gw; x += 4) surface.setPixel(x, g.gy + g.gh - q, 0);
    for (int p = 0; p < g.gw && g.xstep > 0; p += 2 * g.xstep)
        for (int y = g.gy; y <= g.gy + g.gh; y += 4) surface.setPixel(g.gx + p, y, 0);

    // Axis labels, each where it covers no other and not the graph.
    LabelPlacer placer;
    placer.reserve(Rect{g.gx - 1, g.gy - 1, g.gx + g.gw + 2, g.gy + g.gh + 2});
    const int noiseLabelY = g.gy + g.gh + f.lh - (f.lh + 1) / 4 - (f.lh + 1) / 8;
    // A label centred on `centre`, moved up by at most `rise` where it would cover another.
    auto centredLabel = [&](int centre, int y, const std::string& text, int rise) {
        const Rect wanted = textBox(surface, centre - surface.textExtent(text).cx / 2, y, text);
        if (const auto placed = placer.place(wanted, wanted.top - rise, wanted.bottom))
            surface.textOut(placed->left, placed->top, text);
    };
    const int stride = noiseLabelStride(surface, g, table, cw);
    int k = 0;
    for (; k < K; k += stride)
        centredLabel(g.gx + 1 + k * g.xstep, noiseLabelY, format("%d", int(table.lpNoiseLevel[k])), 0);
    // The axis' name after its last label, one line higher, close to the graph but clear
    // of its frame.
    const int sigmaWidth = surface.textExtent("σ").cx;
    const int sigmaCentre = std::min(g.gx + 1 + k * g.xstep, g.gx + g.gw + cw);
    centredLabel(std::max(sigmaCentre, g.gx + g.gw + 3 + sigmaWidth / 2), noiseLabelY - fl, "σ", fl);
    for (int i = 0; i <= 5; ++i) {
        const std::string label = valueAxisLabel(i, pw);
        const int x = valueLabelsRight - surface.textExtent(label).cx;
        if (const auto placed =
                placer.place(textBox(surface, x, g.gy + g.gh - ((fl + 1) / 2 + 1) - 2 * i * g.ystep, label)))
            surface.textOut(placed->left, placed->top, label);
    }

    const CurveLabels curveLabels{placer, g.gx + g.gw + std::min(g.xstep, cw), g.gy - (fl + 1) / 2,
                                  g.gy + g.gh + (fl + 1) / 2 + 1};
    drawCurves(surface, g, mode, fl, graphCurves(g, mode, pw, table, N0, N1), table, series, energy, curveLabels);

    surface.selectFont(keptFont);
    releaseBlock(normalisers);
    return 1;
}

std::optional<SimulationGraphPoint> nearestGraphPoint(const SimulationGraphView& view, const RestErrorHeader& table,
                                                      const SeriesHeader& series, Point at) {
    const int P = table.wVariousPulses;
    const int K = table.wNoiseLevels;
    if (P < 1 || K < 1) return std::nullopt;
    std::vector<uint64_t> N0(size_t(P), 1), N1(size_t(P), 1);
    const GraphPlacement placement = placeGraph(view, table, series, N0.data(), N1.data());
    const GraphBox& g = placement.g;
    // Over the graph and half a column beside it.
    const int reach = std::max(g.xstep / 2, 2);
    if (at.x < g.gx - reach || at.x > g.gx + g.gw + reach || at.y < g.gy - reach || at.y > g.gy + g.gh + reach)
        return std::nullopt;
    std::optional<SimulationGraphPoint> nearest;
    int64_t best = 0;
    for (const GraphCurve& curve : graphCurves(g, view.graphMode, placement.pw, table, N0.data(), N1.data())) {
        for (int k = 0; k < K; ++k) {
            // A point beyond the scale is drawn where the curve leaves the frame.
            const int64_t dx = g.gx + int64_t(k) * g.xstep - at.x;
            const int64_t dy = g.gy + g.gh - std::clamp(curve.y[size_t(k)], 0, g.gh) - at.y;
            const int64_t distance = dx * dx + dy * dy;
            if (nearest && distance >= best) continue;
            best = distance;
            nearest = SimulationGraphPoint{curve.pulses, table.lpNoiseLevel[k], curve.error[size_t(k)]};
        }
    }
    return nearest;
}
