/*
 * Lays out and paints the parameter panel, storing in the header the geometry it used.
 * drawParamsPanel computes the frames from the work area, lets drawPlot fill the diagram if the
 * scales are valid, then adds the text block, the edit control and the buttons. With dwPartial
 * above 0 the backgrounds are skipped and drawOverMovedMarks first removes outdated marks, using
 * the drawn and saved values of the header. Both must therefore keep their old contents until that
 * step is over; drawPlot then renews drawn, and drawParamsPanel renews saved at its end.
 */
#include "draw/params_panel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "draw/drawing_helpers.h"
#include "state/app_state.h"
#include "state/params_header.h"

namespace {

constexpr Color kPanelBrush = rgb(235, 240, 225);
// Marks are removed by redrawing them in this colour, so it has to blend with the plot's
// background.
constexpr Color kErasePen = rgb(250, 250, 250);

// The panel's texts: "%d" fields of 32-bit values.
std::string format(const char* pattern, int a, int b = 0, int c = 0, int d = 0) {
    // Patterns with fewer than four fields are fine: printf functions ignore surplus arguments.
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

// Limits a 64-bit coordinate to the int32_t range, so that extreme values stay on their side of
// the plot instead of wrapping round.
int32_t cut32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The value scales of the plot: pulses along x, positions along y. The constraint lines
// are placed in half-pulse steps and rounded.
struct Scales {
    // w and h count both edge pixels. S is the number of pulse steps and D the span of positions;
    // both are divisors, so a Scales may be used only after paramsScalesValid has accepted the
    // header.
    int64_t pl, pt, pb, w, h, S, D, a;

    explicit Scales(const ParamsHeader& p)
        : pl(p.plotRect.left),
          pt(p.plotRect.top),
          pb(p.plotRect.bottom),
          w(int64_t{p.plotRect.right} - pl + 1),
          h(pb - pt + 1),
          S(p.wMaxPulses - 1),
          D(int64_t{p.b} - p.a),
          a(p.a) {}

    // Pulse 1 lies on the left edge and pulse wMaxPulses at pl + w. With pl 100, w 400 and S 8,
    // pulse 3 is at 200.
    int32_t x(int64_t j) const { return cut32(pl + (j - 1) * w / S); }
    // The value a lies on the bottom edge and b exactly h pixels above it.
    int32_t y(int64_t v) const { return cut32(pb - (v - a) * h / D); }
    // k counts half pulses, so k = 2j is pulse j; adding S before dividing by 2S rounds to the
    // nearest pixel. With pl 100, w 400 and S 8, k = 5 (pulse 2.5) gives 1208 / 16 = 75, hence
    // 175.
    int32_t X(int64_t k) const { return cut32(pl + ((k - 2) * w + S) / (2 * S)); }
    // u is twice the distance from a, which keeps half-pulse positions whole; adding D rounds as
    // in X.
    int32_t Y(int64_t u) const { return cut32(pb - (u * h + D) / (2 * D)); }
    // The place of k = 1, half a pulse left of pulse 1. X(1) would divide a negative number, which
    // C++ truncates towards zero: with w 400 and S 8 it moves left by 24, while this form gives
    // 25.
    int32_t x0() const { return cut32(pl - (w + S) / (2 * S)); }
};

// The four constraint lines, in drawing order: the latest start counted from the first
// pulse (the wTmax line), the latest counted back from the last (the wTmin line), the
// earliest counted from the first, the earliest counted back from the last.
void computeConstraintLines(const ParamsHeader& p, const Scales& s, ParamsLine (&lines)[4]) {
    const int64_t M = p.wPulses;
    const int64_t tmin = p.wTmin;
    const int64_t tmax = p.wTmax;
    const int64_t a = p.a;
    const int64_t D = s.D;

    // Without a crossing (tmin not below tmax) the line runs to half a pulse past the last one,
    // and the division below is avoided.
    int64_t k1 = 2 * M + 1;
    if (tmin < tmax) {
        const int64_t E = int64_t{p.b} - M * tmin - p.aPlus + 2 * tmax - tmin;
        k1 = (2 * E - 1) / (tmax - tmin) - 1;
    }
    k1 = std::max<int64_t>(k1, 1);
    // The line is aPlus + (j - 1) * tmax at pulse j, written in doubled units from half a pulse
    // before the first.
    lines[0] = {s.x0(), s.Y(2 * (p.aPlus - a) - tmax), s.X(k1), s.Y(k1 * tmax + 2 * (p.aPlus - a - tmax)), 0};

    const int64_t k2 = std::max<int64_t>(k1 - 1, 1);
    lines[1] = {s.X(k2), s.Y(2 * D + (k2 - 2 * M) * tmin), s.X(2 * M + 1), s.Y(2 * D + tmin), 0};

    int64_t k3 = 2 * M + 1;
    if (tmin < tmax) {
        const int64_t N = a + M * tmax - p.bMinus + tmax - 2 * tmin;
        k3 = (2 * N - 1) / (tmax - tmin) - 1;
    }
    k3 = std::clamp<int64_t>(k3, 1, 2 * M + 1);
    // The left end lies tmin / 2 below a, hence under the plot's bottom edge. Adding to pb keeps
    // the dividend positive, for the same rounding reason as in x0.
    lines[2] = {s.x0(), cut32(s.pb + (tmin * s.h + D) / (2 * D)), s.X(k3), s.Y((k3 - 2) * tmin), 0};

    const int64_t k4 = k3 - 1;
    lines[3] = {s.X(k4), s.Y(k4 * tmax + 2 * (p.bMinus - M * tmax - a)), s.X(2 * M + 1), s.Y(tmax + 2 * (p.bMinus - a)),
                0};
}

void line(Surface& surface, const ParamsLine& l) {
    surface.moveTo(l.x1, l.y1);
    surface.lineTo(l.x2, l.y2);
}

void line(Surface& surface, int x1, int y1, int x2, int y2) {
    surface.moveTo(x1, y1);
    surface.lineTo(x2, y2);
}

// Every second pixel from x1 while below x2, from `from` on.
void dots(Surface& surface, const ParamsLine& d, int32_t from, Color colour) {
    // Stepping from x1 even when `from` is further right keeps the dots on the same alternate
    // pixels, so erasing hits the ones that were drawn. The 64-bit counter cannot overflow near
    // the end of the int32_t range.
    for (int64_t x = d.x1; x < d.x2; x += 2)
        if (x >= from) surface.setPixel(static_cast<int>(x), d.y1, colour);
}

// Text whose right end is at `right`, its top at `top`; returns its left end.
int textEndingAt(Surface& surface, int right, int top, const std::string& text) {
    const int left = right - surface.textExtent(text).cx;
    surface.textOut(left, top, text);
    return left;
}

// What a partial repaint draws over before the new picture: the marks that moved, at
// their stored places, in the plot's near-white.
void drawOverMovedMarks(Surface& surface, const ParamsHeader& p, const Scales& s, const ParamsLine (&lines)[4],
                        int32_t mx) {
    const ParamsDrawnMarks& old = p.drawn;
    const Color kept = surface.selectPen(kErasePen);
    const int32_t M = p.wPulses;
    if (M != p.saved.wPulses)
        line(surface, old.pulseLineBottom.x, old.pulseLineBottom.y, old.pulseLineTop.x, old.pulseLineTop.y);
    // Only a smaller count leaves remains: going from 8 pulses to 6 removes the top line beyond
    // pulse 6 and the ticks of 7 and 8.
    if (M < p.saved.wPulses) {
        line(surface, s.x(M), old.topLineEnd.y, old.topLineEnd.x, old.topLineEnd.y);
        for (int32_t j = M + 1; j <= p.saved.wPulses; ++j) line(surface, s.x(j), cut32(s.pb), s.x(j), cut32(s.pb - 2));
    }
    // The dotted rows end here now. A bound that has not moved loses only the dots beyond this
    // point; a moved one loses its whole row and its label.
    const int32_t dotsFrom = s.x(M) + mx;
    const bool aPlusMoved = p.aPlus != p.saved.aPlus;
    dots(surface, old.aPlusDots, aPlusMoved ? old.aPlusDots.x1 : dotsFrom, kErasePen);
    if (aPlusMoved)
        surface.rectangle(old.aPlusLabel.left, old.aPlusLabel.top, old.aPlusLabel.right, old.aPlusLabel.bottom);
    const bool bMinusMoved = p.bMinus != p.saved.bMinus;
    dots(surface, old.bMinusDots, bMinusMoved ? old.bMinusDots.x1 : dotsFrom, kErasePen);
    if (bMinusMoved)
        surface.rectangle(old.bMinusLabel.left, old.bMinusLabel.top, old.bMinusLabel.right, old.bMinusLabel.bottom);
    for (int k = 0; k < 4; ++k) {
        const ParamsLine& o = old.constraintLines[k];
        const ParamsLine& n = lines[k];
        // One changed end point alters the whole slope, so the old line is removed entirely.
        if (o.x1 != n.x1 || o.y1 != n.y1 || o.x2 != n.x2 || o.y2 != n.y2) line(surface, o);
    }
    surface.selectPen(kept);
}

void drawPlot(Surface& surface, ParamsHeader& p, int32_t mx, int32_t my, int32_t th, int32_t charWidth) {
    const Scales s(p);
    ParamsLine lines[4];
    computeConstraintLines(p, s, lines);
    // Has to run before the assignments to p.drawn below, which replace the old places. The
    // erasing strokes may cut through marks that stay, and the drawing that follows restores
    // those.
    if (p.dwPartial > 0) drawOverMovedMarks(surface, p, s, lines, mx);

    const int32_t pl = p.plotRect.left;
    const int32_t pb = p.plotRect.bottom;
    const int32_t top = cut32(s.pb - s.h);
    const int32_t M = p.wPulses;
    line(surface, pl, pb, pl, top);
    line(surface, pl, pb, cut32(pl + s.w + mx), pb);
    // Ticks above the axis mark the current pulses, ticks below it the selectable counts.
    for (int32_t j = 1; j <= M; ++j) line(surface, s.x(j), pb, s.x(j), pb - 2);
    for (int32_t j = p.wMinPulses; j <= p.wMaxPulses; ++j) line(surface, s.x(j), pb, s.x(j), pb + 2);

    // Half a pulse step on each side, so neighbouring count areas adjoin. Entry 0 belongs to
    // wMinPulses, and the wAreas test keeps the writes inside the array.
    const int32_t q = cut32(s.w / s.S / 2);
    for (int32_t j = p.wMinPulses; j <= p.wMaxPulses && j - p.wMinPulses < p.wAreas; ++j)
        p.pulsesSelectedAreas[j - p.wMinPulses] = {s.x(j) - q, pb - (th >> 1), s.x(j) + q, pb + (th >> 1)};

    line(surface, pl, top, s.x(M), top);
    line(surface, s.x(M), pb, s.x(M), top);
    p.drawn.topLineEnd = {s.x(M), top};
    p.drawn.pulseLineBottom = {s.x(M), pb};
    p.drawn.pulseLineTop = {s.x(M), top};

    const int32_t dotsEnd = s.x(M) + mx;
    auto bound = [&](int32_t value, ParamsLine& dotted, InclusiveRect& handle) {
        const int32_t y = s.y(value);
        dotted = {pl - (mx >> 1), y, dotsEnd, y, 0};
        dots(surface, dotted, dotted.x1, rgb(0, 0, 0));
        // The handle reaches above and below the one-pixel row, which would be hard to hit by
        // itself.
        handle = {pl - (mx >> 1), y - ((my >> 1) + 1), dotsEnd, y + (my >> 1) + 1};
    };
    bound(p.aPlus, p.drawn.aPlusDots, p.aPlusHandle);
    bound(p.bMinus, p.drawn.bMinusDots, p.bMinusHandle);

    // Moves the right end of a number half a character past its tick, which roughly centres a
    // single digit.
    const int32_t c = charWidth / 2;
    for (int32_t j = 1; j <= M; ++j) textEndingAt(surface, s.x(j) + c, pb + (th >> 1), format("%d", j));
    for (int32_t j = p.wMinPulses; j <= p.wMaxPulses; ++j)
        textEndingAt(surface, s.x(j) + c, pb + (th >> 1) + th, format("%d", j));

    auto value = [&](int32_t v, int32_t y, InclusiveRect* box) {
        const int32_t textTop = y - (th >> 1);
        const int left = textEndingAt(surface, pl - mx, textTop, format("%d", v));
        // The box is kept only for the two bounds, whose labels a partial repaint may have to
        // erase; the labels of a and b pass null.
        if (box) *box = {left, textTop, pl + 1, textTop + th + 1};
    };
    value(p.a, pb, nullptr);
    value(p.aPlus, s.y(p.aPlus), &p.drawn.aPlusLabel);
    value(p.bMinus, s.y(p.bMinus), &p.drawn.bMinusLabel);
    value(p.b, top, nullptr);

    const int32_t g = (my >> 1) + 1;
    for (int k = 0; k < 4; ++k) {
        line(surface, lines[k]);
        // All four lines are remembered for the next partial repaint; only the first two are also
        // copied to tmaxLine and tminLine.
        p.drawn.constraintLines[k] = lines[k];
    }
    p.tmaxLine = lines[0];
    p.tmaxLine.g = g;
    p.tminLine = lines[1];
    p.tminLine.g = g;
}

void drawTextBlock(Surface& surface, const ParamsHeader& p, int32_t x, int32_t y, int32_t lineHeight) {
    // Labels end at a common right edge, set by the width of " pulses = ". The blanks after each
    // value cover digits left from a longer one when the background was not repainted.
    const int32_t labelEnd = x + surface.textExtent(" pulses = ").cx;
    auto labelled = [&](const char* label, const std::string& value) {
        surface.textOut(labelEnd - surface.textExtent(label).cx, y, label + value);
        y += lineHeight;
    };
    labelled(" a   = ", format("%d     ", p.a));
    labelled(" a+ = ", format("%d     ", p.aPlus));
    labelled(" b-  = ", format("%d     ", p.bMinus));
    labelled(" b   = ", format("%d     ", p.b));
    y += lineHeight;
    // The bracket shows the wTmin saved before this drawing, since saved is renewed only after the
    // text block.
    labelled(" Tmin = ", format("%d [%d]    ", p.wTmin, p.saved.wTmin));
    labelled(" Tmax = ", format("%d     ", p.wTmax));
    labelled(" pulses = ", format("%d     ", p.wPulses));
    labelled(" Mmin = ", format("%d [%d]     ", p.wMinPulses, editedMinPulses(p)));
    labelled(" Mmax = ", format("%d [%d]     ", p.wMaxPulses, editedMaxPulses(p)));
}

}  // namespace

ParamsHeader* drawParamsPanel(Host& host, Surface& surface, AppState& state, ParamsHeader* header) {
    if (!header) return header;
    ParamsHeader& p = *header;
    WindowLayout& layout = state.layout;
    const InclusiveRect& work = layout.workAreaRect;
    const int32_t W = work.right - work.left + 1;
    const int32_t H = work.bottom - work.top + 1;
    // Margins grow with the work area: 850 pixels of width give an mx of 5, and fewer than 170
    // give 0.
    const int32_t mx = W / 170;
    const int32_t my = H / 131;
    const int32_t th = surface.textExtent(" OK ").cy;
    const int32_t lh = layout.lineHeight;
    const int32_t bh = 2 * lh - 1;
    const int32_t bw =
        std::max(surface.textExtent(" Cancel ").cx, surface.textExtent(" OK ").cx) + 4 * layout.averageCharWidth;

    if (p.dwPartial == 0) {
        const Color kept = surface.selectBrush(kPanelBrush);
        surface.setBackgroundMode(BackgroundMode::Transparent);
        surface.rectangle(work.left, work.top, work.right + 1, work.bottom + 1);
        surface.setBackgroundMode(BackgroundMode::Opaque);
        surface.selectBrush(kept);
    }
    const int32_t fl = work.left + mx;
    const int32_t fr = work.right - mx;
    const int32_t ft = work.top + my;
    // Leaves room under the frame for the button row, which starts half a line below it.
    const int32_t fb = work.bottom - 3 * my - bh + 1;
    const int32_t fw = fr - fl + 1;
    const int32_t fh = fb - ft;
    if (p.dwPartial == 0) surface.rectangle(fl, ft, fr + 1, fb + 1);
    // Keeps the left quarter of the frame free for the text block: a frame 800 wide and 400 high
    // puts the diagram 200 in and 50 down.
    p.diagramRect = {fl + fw / 4, ft + fh / 8, fr - mx, fb - my};
    if (p.dwPartial == 0)
        surface.rectangle(p.diagramRect.left, p.diagramRect.top, p.diagramRect.right + 1, p.diagramRect.bottom + 1);
    // Room for the value labels, which end mx left of the plot, measured on the text of b. The 3 *
    // th left below holds the two number rows, which reach down 2.5 * th.
    const int32_t B = surface.textExtent(format("%d", p.b)).cx + 2 * mx;
    p.plotRect = {p.diagramRect.left + B, p.diagramRect.top + 5 * my, p.diagramRect.right - 5 * mx,
                  p.diagramRect.bottom - 3 * th};

    if (paramsScalesValid(p)) {
        drawPlot(surface, p, mx, my, th, layout.averageCharWidth);
    } else {
        // Nothing to scale the plot by: no marks to click, no lines to catch.
        for (int32_t k = 0; k < p.wAreas; ++k) p.pulsesSelectedAreas[k] = {};
        p.aPlusHandle = p.bMinusHandle = {};
        p.tmaxLine = p.tminLine = {};
        p.drawn = {};
        surface.textOut(
            p.diagramRect.left + mx, p.diagramRect.top + my,
            p.wMaxPulses <= 1 ? " The series holds at most one pulse: no diagram " : " No room for the diagram ");
    }

    drawTextBlock(surface, p, fl + mx, ft + 3 * my, lh);

    const TextSize label = surface.textExtent(" Tmin ");
    const int32_t labelTop = fb - 3 * my - label.cy;
    surface.textOut(fl + mx, labelTop, " Tmin ");
    // The sample text sets the edit control's width; its place follows the label, so it moves with
    // the window.
    const TextSize field = surface.textExtent(" 9999");
    host.moveEditControl(
        {fl + mx + label.cx, labelTop - 1, fl + mx + label.cx + field.cx, labelTop - 1 + field.cy + 2});

    const Color keptBrush = surface.selectBrush(kPanelBrush);
    surface.setBackgroundMode(BackgroundMode::Transparent);
    p.paramsCancelRect = {fl, fb + lh / 2, fl + bw, fb + lh / 2 + bh};
    const int32_t shift = bw + 2 * layout.averageCharWidth;
    p.paramsOkRect = {fl + shift, fb + lh / 2, fl + bw + shift, fb + lh / 2 + bh};
    drawTextButton(surface, p.paramsCancelRect, " Cancel ", lh);
    drawTextButton(surface, p.paramsOkRect, " OK ", lh);
    surface.setBackgroundMode(BackgroundMode::Opaque);
    surface.selectBrush(keptBrush);

    // Comes last because the erasing and the bracketed wTmin need the previous values. Clearing
    // dwPartial makes the next repaint a full one unless it is set again.
    p.saved = {p.wPulses, p.aPlus, p.bMinus, p.wTmin, p.wTmax, p.wMaxPulses, p.wMinPulses};
    p.dwPartial = 0;
    return header;
}
