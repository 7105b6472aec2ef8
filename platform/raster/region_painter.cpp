/*
 * Repaints the pending part of a frame: the region is taken, its rectangles become the clip, the
 * background is erased if asked, and the paint callback draws. The overload with a scale also
 * paints a second, scaled buffer: MirroredSurface passes the drawing calls on to both surfaces, so
 * the callback runs once and sees a single surface.
 */
#include "platform/raster/region_painter.h"

#include <utility>

#include "platform/raster/raster_surface.h"
#include "platform/raster/scaled_surface.h"

namespace {

// Every drawing call goes to both surfaces; every answer comes from the first.
class MirroredSurface : public Surface {
public:
    // Both surfaces are held by reference and must outlive this one.
    MirroredSurface(Surface& first, Surface& second) : first_(first), second_(second) {}

    int width() const override { return first_.width(); }
    int height() const override { return first_.height(); }
    Color selectPen(Color pen) override {
        // The second surface's old pen is dropped. Selecting the returned one again restores both,
        // as long as the two have received the same selections.
        second_.selectPen(pen);
        return first_.selectPen(pen);
    }
    Color selectBrush(Color brush) override {
        second_.selectBrush(brush);
        return first_.selectBrush(brush);
    }
    Font selectFont(const Font& font) override {
        second_.selectFont(font);
        return first_.selectFont(font);
    }
    BackgroundMode setBackgroundMode(BackgroundMode mode) override {
        second_.setBackgroundMode(mode);
        return first_.setBackgroundMode(mode);
    }
    Color backgroundColor() const override { return first_.backgroundColor(); }
    void moveTo(int x, int y) override {
        // Both positions must move together, since lineTo on either surface starts from that
        // surface's own position.
        first_.moveTo(x, y);
        second_.moveTo(x, y);
    }
    void lineTo(int x, int y) override {
        first_.lineTo(x, y);
        second_.lineTo(x, y);
    }
    void rectangle(int left, int top, int right, int bottom) override {
        first_.rectangle(left, top, right, bottom);
        second_.rectangle(left, top, right, bottom);
    }
    void ellipse(int left, int top, int right, int bottom) override {
        first_.ellipse(left, top, right, bottom);
        second_.ellipse(left, top, right, bottom);
    }
    void setPixel(int x, int y, Color color) override {
        first_.setPixel(x, y, color);
        second_.setPixel(x, y, color);
    }
    Color getPixel(int x, int y) const override { return first_.getPixel(x, y); }
    void textOut(int x, int y, std::string_view text) override {
        first_.textOut(x, y, text);
        second_.textOut(x, y, text);
    }
    TextSize textExtent(std::string_view text) const override { return first_.textExtent(text); }
    TextMetrics textMetrics() const override { return first_.textMetrics(); }
    void blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) override {
        first_.blit(x, y, w, h, source, sx, sy);
        second_.blit(x, y, w, h, source, sx, sy);
    }

private:
    Surface& first_;
    Surface& second_;
};

void eraseAndPaint(Surface& surface, bool erase, const std::function<void(Surface&)>& paint) {
    if (erase) {
        // The rectangle's outline takes the pen, so a white one keeps a black frame from appearing
        // around the erased area. Black is selected again before the callback draws.
        surface.selectPen(rgb(255, 255, 255));
        // The call names the whole surface; the clip set beforehand limits the erasing to the
        // region's rectangles.
        surface.rectangle(0, 0, surface.width(), surface.height());
        surface.selectPen(rgb(0, 0, 0));
    }
    paint(surface);
}

}  // namespace

void paintRegion(PixelBuffer& frame, RepaintRegion& region, const std::function<void(Surface&)>& paint) {
    if (region.empty()) return;
    // The region is emptied before painting, so whatever the callback adds to it stays pending for
    // the next repaint instead of being wiped.
    RepaintRegion painting = std::exchange(region, RepaintRegion{});
    RasterSurface surface(frame);
    surface.setClip(painting.rects);
    eraseAndPaint(surface, painting.erase, paint);
}

void paintRegion(PixelBuffer& frame, PixelBuffer& sharp, double scale, RepaintRegion& region,
                 const std::function<void(Surface&)>& paint) {
    if (region.empty()) return;
    RepaintRegion painting = std::exchange(region, RepaintRegion{});
    RasterSurface surface(frame);
    surface.setClip(painting.rects);
    ScaledSurface scaled(sharp, scale, frame.width, frame.height);
    scaled.setClip(painting.rects);
    // The frame's surface goes first, so the sizes, text measurements and pixels the callback
    // reads do not depend on the scale.
    MirroredSurface both(surface, scaled);
    eraseAndPaint(both, painting.erase, paint);
}
