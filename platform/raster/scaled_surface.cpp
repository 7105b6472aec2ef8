/*
 * Maps each drawing call from client pixels to device pixels, adding origin_ and rounding down
 * through deviceRect. Fills, straight lines, rectangles and single pixels end in fill(); slanted
 * lines and ellipses go to device_'s own routines, and glyphs are written straight into the pixel
 * block. The inherited state_ holds the client's pen, brush, font and position, so the colours
 * lent to device_ are put back after each shape. The clip is kept in two forms that must agree:
 * clip_ answers getPixel, deviceClip_ serves text and blit.
 */
#include "platform/raster/scaled_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/raster/font_engine.h"

namespace {

// Far enough outside any surface, and far from int's ends once scaled and offset.
constexpr double kFarOff = 1 << 28;

}  // namespace

// The block is held by reference and must outlive the surface. A scale that is not positive
// becomes 1.0. scale_ has to stay declared before penWidth_, which is computed from it: 1.75 gives
// a pen of 1, 2.5 a pen of 2.
ScaledSurface::ScaledSurface(PixelBuffer& device, double scale, int width, int height)
    : DrawingStateSurface(width, height),
      pixels_(device),
      device_(device),
      scale_(scale > 0 ? scale : 1.0),
      penWidth_(std::max(1, static_cast<int>(std::floor(scale_)))) {}

int ScaledSurface::deviceSize(int clientSize, double scale) {
    // Rounded up while device() rounds down, so the last block fits: 5 client pixels at 1.5 get 8
    // device pixels, and the fifth ends before column 7.
    return clientSize > 0 ? static_cast<int>(std::ceil(clientSize * scale)) : 0;
}

int ScaledSurface::device(int v) const {
    // Floor, not truncation, keeps the blocks in step across zero: at 1.5, client pixels -1, 0, 1
    // and 2 start at -2, 0, 1 and 3. The clamp comes before the cast, because a double outside
    // int's range has no defined conversion.
    const double at = std::floor(static_cast<double>(v) * scale_);
    return static_cast<int>(std::clamp(at, -kFarOff, kFarOff));
}

Rect ScaledSurface::deviceRect(int left, int top, int right, int bottom) const {
    // Each edge is scaled by itself, never a width, so neighbouring areas meet without gap or
    // overlap. The origin is in client pixels and is added before scaling.
    return {device(left + origin_.x), device(top + origin_.y), device(right + origin_.x), device(bottom + origin_.y)};
}

void ScaledSurface::fill(const Rect& area, Color color) {
    // Below 1.0 a client pixel may cover no device pixel (at 0.5, pixel 0 runs from 0 to 0), and
    // the inside of a thin rectangle arrives here reversed.
    if (area.right <= area.left || area.bottom <= area.top) return;
    const Color pen = device_.selectPen(color);
    const Color brush = device_.selectBrush(color);
    device_.rectangle(area.left, area.top, area.right, area.bottom);
    device_.selectPen(pen);
    device_.selectBrush(brush);
}

void ScaledSurface::setDeviceClip(std::vector<Rect> rects) {
    deviceClip_ = rects;
    device_.setClip(std::move(rects));
}

void ScaledSurface::setClip(const std::vector<Rect>& rects) {
    clip_ = rects;
    std::vector<Rect> onDevice;
    for (const Rect& r : rects) {
        const Rect d = deviceRect(r.left, r.top, r.right, r.bottom);
        // An empty list would open the whole surface: a clip of nothing stays nothing.
        if (d.right > d.left && d.bottom > d.top) onDevice.push_back(d);
    }
    // At 0.5 a clip of client pixel 0 alone loses its only rectangle above, and this empty one
    // stands in for it.
    if (!rects.empty() && onDevice.empty()) onDevice.push_back({0, 0, 0, 0});
    setDeviceClip(std::move(onDevice));
}

void ScaledSurface::lineTo(int x, int y) {
    const Point from = state_.position;
    state_.position = {x, y};
    if (from == state_.position) return;
    if (from.y == y || from.x == x) {
        // The client pixels from the start up to the end, the end left out.
        const int stepX = x > from.x ? 1 : (x < from.x ? -1 : 0);
        const int stepY = y > from.y ? 1 : (y < from.y ? -1 : 0);
        const int lastX = x - stepX;
        const int lastY = y - stepY;
        // From x = 2 to 6 the last column is 5, which fills columns 2 to 5; from 6 back to 2 it is
        // 3, which fills 3 to 6. The start is drawn and the end left out in both directions.
        fill(deviceRect(std::min(from.x, lastX), std::min(from.y, lastY), std::max(from.x, lastX) + 1,
                        std::max(from.y, lastY) + 1),
             state_.pen);
        return;
    }
    // Parallel one-pixel lines side by side across the line's run: as wide as a pen.
    const Rect ends = deviceRect(from.x, from.y, x, y);
    // Widened before subtracting, since the distance between two ints may overflow int. A flat
    // line is thickened downwards, a steep one to the right.
    const bool flat = std::abs(static_cast<long long>(x) - from.x) >= std::abs(static_cast<long long>(y) - from.y);
    const Color pen = device_.selectPen(state_.pen);
    for (int k = 0; k < penWidth_; ++k) {
        const int dx = flat ? 0 : k;
        const int dy = flat ? k : 0;
        device_.moveTo(ends.left + dx, ends.top + dy);
        device_.lineTo(ends.right + dx, ends.bottom + dy);
    }
    device_.selectPen(pen);
}

void ScaledSurface::rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    fill(deviceRect(left, top, right, bottom), state_.pen);
    // Drawn over the pen's fill, which leaves a frame one client pixel wide. For 10 to 14 at scale
    // 2 the pen covers 20 to 28 and the brush 22 to 26.
    fill(deviceRect(left + 1, top + 1, right - 1, bottom - 1), state_.brush);
}

void ScaledSurface::ellipse(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    const Rect box = deviceRect(left, top, right, bottom);
    const Color pen = device_.selectPen(state_.pen);
    // With a wide pen the outer ellipse is filled in the pen's colour, so no brush shows between
    // its outline and the inner ellipse.
    const Color brush = device_.selectBrush(penWidth_ > 1 ? state_.pen : state_.brush);
    device_.ellipse(box.left, box.top, box.right, box.bottom);
    if (penWidth_ > 1) {
        // The edge as wide as a line: the inside drawn over all but its outer ring.
        const int inset = penWidth_ - 1;
        device_.selectBrush(state_.brush);
        // The inner ellipse is still outlined with the pen, which supplies the last pixel of the
        // width: a pen of 3 insets by 2.
        device_.ellipse(box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
    }
    device_.selectPen(pen);
    device_.selectBrush(brush);
}

void ScaledSurface::setPixel(int x, int y, Color color) {
    fill(deviceRect(x, y, x + 1, y + 1), color);
}

Color ScaledSurface::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return invalidColor;
    if (!clip_.empty() && std::none_of(clip_.begin(), clip_.end(), [&](const Rect& r) { return r.contains({x, y}); }))
        return invalidColor;
    const Rect at = deviceRect(x, y, x + 1, y + 1);
    // The block's top-left device pixel stands for the whole client pixel.
    return device_.getPixel(at.left, at.top);
}

void ScaledSurface::textOut(int x, int y, std::string_view text) {
    if (state_.mode == BackgroundMode::Opaque) {
        const TextSize cell = textExtent(text);
        fill(deviceRect(x, y, x + cell.cx, y + cell.cy), backgroundColor());
    }
    std::vector<Rect> clip = deviceClip_;
    // The glyphs bypass device_ and its clip, so the clip is passed along; an empty list, meaning
    // no clip, becomes the whole block.
    if (clip.empty()) clip.push_back({0, 0, pixels_.width, pixels_.height});
    drawScaledTextGlyphs(pixels_.pixels.data(), pixels_.width, pixels_.height, clip, state_.font, scale_, x + origin_.x,
                         y + origin_.y, text);
}

void ScaledSurface::blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) {
    if (!source.pixels) return;
    if (source.drawing) {
        // Drawn anew with its top-left corner where the copy's would be, only within the
        // copied part and the clip.
        const Rect part = deviceRect(x, y, x + w, y + h);
        std::vector<Rect> clip;
        const std::vector<Rect> open =
            deviceClip_.empty() ? std::vector<Rect>{{0, 0, pixels_.width, pixels_.height}} : deviceClip_;
        for (const Rect& r : open) {
            const Rect both{std::max(r.left, part.left), std::max(r.top, part.top), std::min(r.right, part.right),
                            std::min(r.bottom, part.bottom)};
            if (both.right > both.left && both.bottom > both.top) clip.push_back(both);
        }
        if (clip.empty()) return;
        const std::vector<Rect> keptClip = std::exchange(deviceClip_, {});
        const std::vector<Rect> keptClientClip = std::exchange(clip_, {});
        // Puts the picture's point (sx, sy) on (x, y): with x = 100 and sx = 16 the origin moves
        // by 84, and the picture's column 16 lands on 100.
        const Point keptOrigin = std::exchange(origin_, {origin_.x + x - sx, origin_.y + y - sy});
        const DrawingState keptState = state_;
        setDeviceClip(std::move(clip));
        source.drawing(*this, source.drawingKey);
        setDeviceClip(keptClip);
        clip_ = keptClientClip;
        origin_ = keptOrigin;
        // The picture may have changed pen, font or position; the caller gets its own back.
        state_ = keptState;
        return;
    }
    for (int row = 0; row < h; ++row) {
        const int from = sy + row;
        if (from < 0 || from >= source.height) continue;
        for (int column = 0; column < w; ++column) {
            const int fromX = sx + column;
            if (fromX < 0 || fromX >= source.width) continue;
            setPixel(x + column, y + row,
                     source.pixels[static_cast<std::size_t>(from) * source.width + fromX] & ~kOpaquePixel);
        }
    }
}
