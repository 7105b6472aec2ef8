/*
 * Keeps the drawing selections and position in state_: a select call stores the new value and
 * returns the one it replaced, so a caller can put it back later. Text is measured with the font
 * selected at that moment.
 */
#include "platform/raster/drawing_state_surface.h"

#include <algorithm>
#include <utility>

#include "platform/raster/font_engine.h"

// A negative size becomes 0, which makes bounds tests against width_ and height_ fail for any
// pixel.
DrawingStateSurface::DrawingStateSurface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

Color DrawingStateSurface::selectPen(Color pen) {
    return std::exchange(state_.pen, pen);
}
Color DrawingStateSurface::selectBrush(Color brush) {
    return std::exchange(state_.brush, brush);
}
Font DrawingStateSurface::selectFont(const Font& font) {
    return std::exchange(state_.font, font);
}
BackgroundMode DrawingStateSurface::setBackgroundMode(BackgroundMode mode) {
    return std::exchange(state_.mode, mode);
}

void DrawingStateSurface::moveTo(int x, int y) {
    state_.position = {x, y};
}

TextSize DrawingStateSurface::textExtent(std::string_view text) const {
    return {textWidth(state_.font, text), fontMetrics(state_.font).height};
}

TextMetrics DrawingStateSurface::textMetrics() const {
    return fontMetrics(state_.font);
}
