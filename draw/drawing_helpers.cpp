/*
 * Draws the small shapes the views and panels are built from, with geometry worked out from the
 * rectangle and line height passed in. Both thumbnail forms go through the same steps: the letter
 * is drawn and yields the picture's area, a block may be filled behind it, then axes and curve are
 * drawn with the current pen. Routines that select pens or brushes put the caller's back before
 * they return, so calls can follow each other in any order.
 */
#include "draw/drawing_helpers.h"

#include <cstdio>
#include <string>

#include "state/app_state.h"

void drawBoxOutline(Surface& surface, int32_t x, int32_t y, int32_t w, int32_t h) {
    surface.moveTo(x, y);
    surface.lineTo(x, y + h);
    surface.lineTo(x + w, y + h);
    surface.lineTo(x + w, y);
    surface.lineTo(x, y);
}

namespace {

void line(Surface& surface, int x0, int y0, int x1, int y1) {
    surface.moveTo(x0, y0);
    surface.lineTo(x1, y1);
}

// The sample's height in a picture of height h at scale a: y + h - (s + a)·h / (2a).
int curveY(int y, int h, int sample, int scale) {
    // Worked out in 64 bits before dividing, so the product has room. With h 40 and scale 100,
    // sample -100 gives 0 and lands on y + 40, while sample 100 gives 40 and lands on y. The scale
    // must not be 0.
    const long long lifted = (static_cast<long long>(sample) + scale) * h / (2LL * scale);
    return static_cast<int>(y + h - lifted);
}

}  // namespace

void drawTextButton(Surface& surface, const InclusiveRect& rect, std::string_view text, int32_t lineHeight) {
    const int l = rect.left;
    const int t = rect.top;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    surface.rectangle(l, t, rect.right + 1, rect.bottom + 1);

    const Color shadow = rgb(125, 125, 125);
    // The raised look comes from the order of three pens: dark grey around the outer edge and
    // along the right and bottom, a lighter grey one pixel further in on those two sides, then
    // white inside the top and left. Only this first call returns the caller's pen; the later ones
    // return greys set here, so their results are dropped.
    Color kept = surface.selectPen(shadow);
    line(surface, l, t, l + w + 1, t);
    line(surface, l, t, l, t + h + 1);
    line(surface, l + w - 1, t + 1, l + w - 1, t + h);
    line(surface, l + 1, t + h - 1, l + w, t + h - 1);
    surface.selectPen(rgb(165, 170, 165));
    line(surface, l + w - 2, t + 2, l + w - 2, t + h - 1);
    line(surface, l + 2, t + h - 2, l + w - 1, t + h - 2);
    surface.selectPen(rgb(255, 255, 255));
    line(surface, l + 1, t + 1, l + w - 1, t + 1);
    line(surface, l + 1, t + 1, l + 1, t + h - 1);
    surface.selectPen(kept);

    const TextSize size = surface.textExtent(text);
    // Centred across only: a caption 50 wide on a button with w 80 starts 15 from the left. The
    // vertical offset depends on the line height alone, 7 pixels for a line height of 16, whatever
    // the button's height.
    surface.textOut(l + (w - size.cx) / 2, t + (lineHeight - 2) / 2, text);
}

namespace {

// Where an etalon's picture goes: below its letter, in a box of width w and height h
// whose middle line is the zero of the curve.
struct ThumbnailArea {
    int x;
    int y;
    int w;
    int h;
    int middle;
};

// The etalon's letter at the top of the rectangle; returns the area of the picture.
ThumbnailArea drawThumbnailLetter(Surface& surface, const PulseHeader& etalon, const InclusiveRect& rect,
                                  int32_t lineHeight) {
    // The middle stays 0 until y has been moved below the letter, because it is measured from the
    // final y.
    ThumbnailArea area{rect.left, rect.top + 1, rect.right - rect.left, rect.bottom - rect.top, 0};
    surface.textOut(area.x, area.y + 1, std::string(" ") + static_cast<char>(etalon.wNumber + 96) + " ");
    // With a line height of 16 the picture begins 1 + 16 + 4 = 21 pixels below the rectangle's
    // top. Its height is not reduced to match, so it ends the same 21 pixels below the rectangle's
    // bottom.
    area.y += lineHeight + lineHeight / 4;
    area.middle = area.y + area.h / 2;
    return area;
}

// The curve divides by L - 1 and by 2A.
bool curveDrawable(const PulseHeader& etalon, int16_t scale) {
    return etalon.wSize >= 2 && etalon.lpData != nullptr && scale != 0;
}

void drawAxes(Surface& surface, const ThumbnailArea& a) {
    line(surface, a.x, a.y, a.x, a.y + a.h);
    line(surface, a.x, a.middle, a.x + a.w + 5, a.middle);
}

// The curve with the current pen, shifted by (dx, dy), from the middle line and back to it.
void drawCurve(Surface& surface, const ThumbnailArea& a, const PulseHeader& etalon, int16_t scale, int dx, int dy) {
    // Callers must have checked curveDrawable first: a single sample would make length - 1 zero
    // and divide by it. The shift is added after the integer divisions, so shifted copies have
    // exactly the same shape.
    const int length = etalon.wSize;
    surface.moveTo(a.x + dx, a.middle + dy);
    for (int j = 0; j < length; ++j)
        surface.lineTo(static_cast<int>(a.x + static_cast<long long>(j) * a.w / (length - 1)) + dx,
                       curveY(a.y, a.h, etalon.lpData[j], scale) + dy);
    surface.lineTo(static_cast<int>(a.x + static_cast<long long>(length - 1) * a.w / (length - 1)) + dx, a.middle + dy);
}

// A block of the colour behind the picture, drawn with a pen of the same colour, which
// stays selected; returns the pen selected before.
Color fillBehind(Surface& surface, const ThumbnailArea& a, Color colour) {
    // The pen goes back to the caller of this helper because other pens are selected before the
    // picture is finished; the brush is needed only for the block and is restored at once.
    const Color keptPen = surface.selectPen(colour);
    const Color keptBrush = surface.selectBrush(colour);
    surface.rectangle(a.x - 3, a.y - 1, a.x + a.w + 6, a.y + a.h + 1);
    surface.selectBrush(keptBrush);
    return keptPen;
}

}  // namespace

void drawEtalonThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, int thumbnailState,
                         const InclusiveRect& rect, int32_t lineHeight) {
    const ThumbnailArea area = drawThumbnailLetter(surface, etalon, rect, lineHeight);
    // Leaves before any block or axis is drawn, unlike the palette form below, which guards only
    // its curve.
    if (!curveDrawable(etalon, scale)) return;
    // Any state other than grey and red, unknown values included, is drawn plain with whatever pen
    // the caller has selected.
    if (thumbnailState != kThumbnailGrey && thumbnailState != kThumbnailRed) {
        drawAxes(surface, area);
        drawCurve(surface, area, etalon, scale, 0, 0);
        return;
    }
    const Color keptPen =
        fillBehind(surface, area, thumbnailState == kThumbnailRed ? rgb(255, 0, 0) : rgb(163, 163, 163));
    surface.selectPen(rgb(255, 255, 255));
    drawAxes(surface, area);
    // Three passes, in place, one pixel right and one pixel up, thicken the white curve so that it
    // stands out on the coloured block.
    drawCurve(surface, area, etalon, scale, 0, 0);
    drawCurve(surface, area, etalon, scale, 1, 0);
    drawCurve(surface, area, etalon, scale, 0, -1);
    surface.selectPen(keptPen);
}

int drawPaletteThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, uint16_t flags,
                         const InclusiveRect& rect, int32_t lineHeight) {
    const ThumbnailArea area = drawThumbnailLetter(surface, etalon, rect, lineHeight);
    const bool inAlphabet = (flags & kEtalonInAlphabet) != 0;
    const Color keptPen = fillBehind(surface, area, inAlphabet ? rgb(203, 203, 203) : rgb(255, 255, 255));
    surface.selectPen(inAlphabet ? rgb(63, 63, 63) : rgb(0, 0, 0));
    drawAxes(surface, area);
    // Background and axes are already there, so an etalon without a usable curve still shows an
    // empty picture in its palette place.
    if (curveDrawable(etalon, scale)) drawCurve(surface, area, etalon, scale, 0, 0);
    surface.selectPen(keptPen);
    return 1;
}

void drawValuePanel(Surface& surface, const InclusiveRect& panel, InclusiveRect (&items)[kValuePanelChoices],
                    std::string_view caption, int32_t count, const int32_t* choices, int32_t selected,
                    int32_t valueInForce, int32_t lineHeight) {
    const int l = panel.left;
    const int t = panel.top;
    const int width = panel.right - panel.left + 1;
    const int lh = lineHeight;
    drawBoxOutline(surface, l, t, width, panel.bottom - panel.top + 1);

    const int x = l + 10;
    const int d = lh + 1;
    // The gap between circle and dot is an eighth of the diameter but at least 2: a diameter of 33
    // gives 4, while 17 gives 2 and 9 would give 1 and is raised to 2.
    int inset = d / 8;
    if (inset <= 1) inset = 2;
    surface.textOut(x - 5, t - lh / 2, caption);

    // The items array has room for kValuePanelChoices rectangles, so the count is cut before the
    // loop writes to it.
    if (count > kValuePanelChoices) count = kValuePanelChoices;
    int y = t + lh + lh / 2;
    for (int i = 0; i < count; ++i) {
        surface.ellipse(x, y, x + d, y + d);
        char text[32];
        std::snprintf(text, sizeof text, " %5d ", choices[i]);
        surface.textOut(x + 2 * lh, y, text);
        // The rectangle is as tall as the step to the next choice, so neighbours touch without
        // overlapping: a line height of 16 gives a step of 24 and rows y to y + 23. Its top left
        // corner is also the circle's, which the dot below relies on.
        items[i] = {x, y, x + width - 20, y + lh + lh / 2 - 1};
        y += lh + lh / 2;
    }
    // With no choices there is no choices[0] to fall back on, so the dot is skipped and items is
    // left as it was.
    if (count <= 0) return;

    // The range test uses the cut count, so a selection beyond the drawn choices also falls back
    // to the first.
    int s = selected - 1;
    if (s < 0 || s >= count) s = 0;
    const Color dot = choices[s] == valueInForce ? rgb(0, 0, 0) : rgb(163, 163, 163);
    const Color kept = surface.selectBrush(dot);
    surface.ellipse(items[s].left + inset, items[s].top + inset, items[s].left + d - inset, items[s].top + d - inset);
    surface.selectBrush(kept);
}
