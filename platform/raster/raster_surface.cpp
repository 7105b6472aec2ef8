/*
 * Draws lines, shapes, text and copies into a caller's block of 32-bit pixels. Shapes and copies
 * come down to plot and fillSpan, which apply the surface bounds and the clip; glyphs go through
 * the font engine with the same clip. Pen, brush, font and position come from state_ in the base
 * class. The pixels are borrowed, so the block must outlive the surface.
 */
#include "platform/raster/raster_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/raster/font_engine.h"

// Without pixels, or with an empty side, both sizes become 0, so open and fillSpan turn calls away
// before pixels_ is touched.
RasterSurface::RasterSurface(std::uint32_t* pixels, int width, int height)
    : DrawingStateSurface(pixels && width > 0 && height > 0 ? width : 0,
                          pixels && width > 0 && height > 0 ? height : 0),
      pixels_(pixels) {}

RasterSurface::RasterSurface(PixelBuffer& buffer) : RasterSurface(buffer.pixels.data(), buffer.width, buffer.height) {}

RasterSurface::RasterSurface(Bitmap& bitmap) : RasterSurface(bitmap.bits, bitmap.width, bitmap.height) {}

void RasterSurface::setClip(std::vector<Rect> rects) {
    clip_ = std::move(rects);
}

bool RasterSurface::open(int x, int y) const {
    // The bounds are tested even with a clip, since a clip rectangle may reach past the surface.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    if (clip_.empty()) return true;
    for (const Rect& r : clip_)
        if (r.contains({x, y})) return true;
    return false;
}

void RasterSurface::plot(int x, int y, Color color) {
    // The opaque bits are forced on here and masked off again in getPixel, so a caller reads back
    // a plain colour.
    if (open(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = (color & ~kOpaquePixel) | kOpaquePixel;
}

// Fills from x0 to x1, both inclusive. Where clip rectangles overlap, the same colour is simply
// written twice.
void RasterSurface::fillSpan(int y, int x0, int x1, Color color) {
    if (y < 0 || y >= height_) return;
    // Clipped once per span rather than per pixel: the fills are most of a full repaint.
    const int first = std::max(x0, 0);
    // The limit is taken before adding 1, so a huge x1 cannot overflow.
    const int end = std::min(x1, width_ - 1) + 1;  // exclusive
    const Color pixel = (color & ~kOpaquePixel) | kOpaquePixel;
    std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * width_;
    const auto fill = [&](int from, int to) {
        if (from < to) std::fill(row + from, row + to, pixel);
    };
    if (clip_.empty()) {
        fill(first, end);
        return;
    }
    for (const Rect& r : clip_)
        if (y >= r.top && y < r.bottom) fill(std::max(first, r.left), std::min(end, r.right));
}

void RasterSurface::lineTo(int x, int y) {
    const Point from = state_.position;
    // The position moves even when nothing gets drawn, because the next line starts from it.
    state_.position = {x, y};
    // A line wholly outside the surface changes nothing; skipping it keeps far-off
    // coordinates from costing a walk along them.
    if ((from.x < 0 && x < 0) || (from.y < 0 && y < 0) || (from.x >= width_ && x >= width_) ||
        (from.y >= height_ && y >= height_))
        return;
    const long long steps =
        std::max(std::llabs(static_cast<long long>(x) - from.x), std::llabs(static_cast<long long>(y) - from.y));
    // On a 640 × 480 surface the limit is 4 * 1120 + 4096 = 8576 steps; longer lines are cut
    // first.
    if (steps <= 4LL * (width_ + height_) + 4096) {
        walkLine(from, {x, y}, false);
        return;
    }
    // A far-reaching line (a runaway coordinate): cut it to the surface first, so that
    // its length costs nothing. Only such lines may differ from the walk by a pixel.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = static_cast<double>(x) - from.x;
    const double dy = static_cast<double>(y) - from.y;
    // Liang-Barsky clipping of the range t0 to t1 against one edge: negative p enters through it
    // and raises t0, positive p leaves and lowers t1, and zero p runs parallel and survives if it
    // lies on the inner side. False means no part of the line is left.
    auto cut = [&](double p, double q) {
        if (p == 0.0) return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    // The cutting box reaches one pixel past the surface on all sides. With width 100, a level
    // line from x = 0 to 1000000 gets t1 = 100 / 1000000 = 0.0001 and ends at x = 100.
    if (!cut(-dx, from.x + 1.0) || !cut(dx, width_ - static_cast<double>(from.x)) || !cut(-dy, from.y + 1.0) ||
        !cut(dy, height_ - static_cast<double>(from.y)))
        return;
    const Point start{static_cast<int>(std::lround(from.x + t0 * dx)), static_cast<int>(std::lround(from.y + t0 * dy))};
    const Point end{static_cast<int>(std::lround(from.x + t1 * dx)), static_cast<int>(std::lround(from.y + t1 * dy))};
    // Once the far end is cut, the last point is no longer the line's own excluded end pixel but
    // one on its way, so it is drawn too.
    walkLine(start, end, t1 < 1.0);
}

void RasterSurface::walkLine(Point from, Point to, bool withEnd) {
    // Bresenham from the start, stopping before the end pixel.
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = -std::llabs(static_cast<long long>(to.y) - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    long long error = dx + dy;
    int cx = from.x;
    int cy = from.y;
    while (cx != to.x || cy != to.y) {
        plot(cx, cy, state_.pen);
        // Both tests use the value from before either step, so one pass can move diagonally. From
        // (0, 0) to (3, 1) this plots (0, 0), (1, 0) and (2, 1).
        const long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            cx += sx;
        }
        if (doubled <= dx) {
            error += dx;
            cy += sy;
        }
    }
    if (withEnd) plot(to.x, to.y, state_.pen);
}

void RasterSurface::rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    const int lastX = right - 1;
    const int lastY = bottom - 1;
    // Rows off the surface are left out of the loop, so a huge box costs no more than the
    // surface's height.
    for (int y = std::max(top, 0); y <= lastY && y < height_; ++y) {
        if (y == top || y == lastY) {
            fillSpan(y, left, lastX, state_.pen);
        } else {
            plot(left, y, state_.pen);
            // In a box one or two pixels wide this range is empty and the two plots draw the row.
            fillSpan(y, left + 1, lastX - 1, state_.brush);
            plot(lastX, y, state_.pen);
        }
    }
}

void RasterSurface::ellipse(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int w = right - left;
    const int h = bottom - top;
    if (w < 1 || h < 1) return;
    // Row spans of the ellipse through the centres of the box's outer pixels: a pixel
    // belongs when its centre lies within half a pixel of the curve's horizontal extent.
    const double cx = left + (w - 1) / 2.0;
    const double cy = top + (h - 1) / 2.0;
    const double rx = (w - 1) / 2.0;
    const double ry = (h - 1) / 2.0;
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
        // A box one pixel high has ry = 0; its row then takes the full width.
        const double dy = ry > 0 ? (top + row - cy) / ry : 0.0;
        // Rounding may push dy * dy just past 1; the max keeps the root real.
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // A 5 × 5 box at the origin gives row 0 pixel 2 alone and row 1 pixels 0 to 4.
        int first = static_cast<int>(std::ceil(cx - half - 0.5));
        int last = static_cast<int>(std::floor(cx + half + 0.5));
        first = std::max(first, left);
        last = std::min(last, right - 1);
        spans[static_cast<std::size_t>(row)] = {first, last};
    }
    auto inside = [&](int row, int x) {
        if (row < 0 || row >= h) return false;
        const auto& span = spans[static_cast<std::size_t>(row)];
        return x >= span.first && x <= span.second;
    };
    for (int row = 0; row < h; ++row) {
        const int y = top + row;
        if (y < 0 || y >= height_) continue;
        const auto& span = spans[static_cast<std::size_t>(row)];
        for (int x = span.first; x <= span.second; ++x) {
            // A pixel is outline when it ends its row or when the row above or below does not
            // cover it; this closes the curve where neighbouring spans differ by several pixels.
            const bool edge = x == span.first || x == span.second || !inside(row - 1, x) || !inside(row + 1, x);
            plot(x, y, edge ? state_.pen : state_.brush);
        }
    }
}

void RasterSurface::setPixel(int x, int y, Color color) {
    plot(x, y, color);
}

Color RasterSurface::getPixel(int x, int y) const {
    // A pixel outside the clip also answers invalidColor, even though it lies on the surface.
    if (!open(x, y)) return invalidColor;
    return pixels_[static_cast<std::size_t>(y) * width_ + x] & ~kOpaquePixel;
}

void RasterSurface::textOut(int x, int y, std::string_view text) {
    if (state_.mode == BackgroundMode::Opaque) {
        const TextSize cell = textExtent(text);
        for (int row = y; row < y + cell.cy; ++row) fillSpan(row, x, x + cell.cx - 1, backgroundColor());
    }
    if (width_ == 0) return;
    std::vector<Rect> clip = clip_;
    if (clip.empty()) clip.push_back({0, 0, width_, height_});
    drawTextGlyphs(pixels_, width_, height_, clip, state_.font, x, y, text);
}

// Parts of the request that fall off the source are skipped and leave the target pixels as they
// were.
void RasterSurface::blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) {
    if (!source.pixels) return;
    for (int row = 0; row < h; ++row) {
        const int from = sy + row;
        if (from < 0 || from >= source.height) continue;
        for (int column = 0; column < w; ++column) {
            const int fromX = sx + column;
            if (fromX < 0 || fromX >= source.width) continue;
            plot(x + column, y + row, source.pixels[static_cast<std::size_t>(from) * source.width + fromX]);
        }
    }
}
