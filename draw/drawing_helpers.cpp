#include "draw/drawing_helpers.h"

#include <cstdio>
#include <string>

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
    surface.textOut(l + (w - size.cx) / 2, t + (lineHeight - 2) / 2, text);
}

void drawEtalonThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, int thumbnailState,
                         const InclusiveRect& rect, int32_t lineHeight) {
    const int x = rect.left;
    int y = rect.top + 1;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const std::string letter = std::string(" ") + static_cast<char>(etalon.wNumber + 96) + " ";
    surface.textOut(x, y + 1, letter);
    y = y + lineHeight + lineHeight / 4;

    // The curve divides by L - 1 and by 2A.
    const int length = etalon.wSize;
    if (length < 2 || !etalon.lpData || scale == 0) return;
    const int middle = y + h / 2;
    const int endX = static_cast<int>(x + static_cast<long long>(length - 1) * w / (length - 1));
    auto curve = [&](int dx, int dy) {
        surface.moveTo(x + dx, middle + dy);
        for (int j = 0; j < length; ++j)
            surface.lineTo(static_cast<int>(x + static_cast<long long>(j) * w / (length - 1)) + dx,
                           curveY(y, h, etalon.lpData[j], scale) + dy);
        surface.lineTo(endX + dx, middle + dy);
    };
    auto axes = [&] {
        line(surface, x, y, x, y + h);
        line(surface, x, middle, x + w + 5, middle);
    };

    if (thumbnailState != kThumbnailGrey && thumbnailState != kThumbnailRed) {
        axes();
        curve(0, 0);
        return;
    }
    const Color block = thumbnailState == kThumbnailRed ? rgb(255, 0, 0) : rgb(163, 163, 163);
    const Color keptPen = surface.selectPen(block);
    const Color keptBrush = surface.selectBrush(block);
    surface.rectangle(x - 3, y - 1, x + w + 6, y + h + 1);
    surface.selectBrush(keptBrush);
    surface.selectPen(rgb(255, 255, 255));
    axes();
    curve(0, 0);
    curve(1, 0);
    curve(0, -1);
    surface.selectPen(keptPen);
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
    int inset = d / 8;
    if (inset <= 1) inset = 2;
    surface.textOut(x - 5, t - lh / 2, caption);

    if (count > kValuePanelChoices) count = kValuePanelChoices;
    int y = t + lh + lh / 2;
    for (int i = 0; i < count; ++i) {
        surface.ellipse(x, y, x + d, y + d);
        char text[32];
        std::snprintf(text, sizeof text, " %5d ", choices[i]);
        surface.textOut(x + 2 * lh, y, text);
        items[i] = {x, y, x + width - 20, y + lh + lh / 2 - 1};
        y += lh + lh / 2;
    }
    if (count <= 0) return;

    int s = selected - 1;
    if (s < 0 || s >= count) s = 0;
    const Color dot = choices[s] == valueInForce ? rgb(0, 0, 0) : rgb(163, 163, 163);
    const Color kept = surface.selectBrush(dot);
    surface.ellipse(items[s].left + inset, items[s].top + inset, items[s].left + d - inset, items[s].top + d - inset);
    surface.selectBrush(kept);
}
