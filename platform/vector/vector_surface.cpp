/*
 * Turns drawing calls into QPainter shapes, holding back lines and single pixels so that a run of
 * them becomes one path. lineTo collects in polyline_ and setPixel in pixels_; each flushes the
 * other's collection first, so at most one is filled. Rectangles, ellipses, text and blits flush
 * through drawPending before painting, which keeps the order of the calls, and the destructor
 * flushes the rest while the painter must still be active.
 */
#include "platform/vector/vector_surface.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <utility>

#include "platform/pixel_buffer.h"
#include "platform/raster/font_engine.h"
#include "platform/raster/qt_font.h"

namespace {
QColor qtColor(Color color) {
    return QColor(redOf(color), greenOf(color), blueOf(color));
}
}  // namespace

VectorSurface::VectorSurface(QPainter& painter, int width, int height)
    : DrawingStateSurface(width, height), painter_(painter) {}

VectorSurface::~VectorSurface() {
    drawPending();
}

Color VectorSurface::selectPen(Color pen) {
    // The polyline takes its colour from state_.pen only when it is drawn, so it has to go out
    // before the pen changes.
    drawPending();
    return DrawingStateSurface::selectPen(pen);
}

void VectorSurface::moveTo(int x, int y) {
    // Otherwise the next lineTo would join the old polyline to its end point.
    drawPending();
    DrawingStateSurface::moveTo(x, y);
}

void VectorSurface::lineTo(int x, int y) {
    if (!pixels_.empty()) drawPending();
    // Only the first line adds its start: from (0, 0), lines to (5, 0) and (5, 5) collect three
    // points.
    if (polyline_.empty()) polyline_.push_back(state_.position);
    polyline_.push_back({x, y});
    state_.position = {x, y};
}

void VectorSurface::drawPending() {
    if (polyline_.size() >= 2) {
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(polyline_.size()));
        // Half a unit moves the path from a pixel's corner to its centre: pixel (3, 4) becomes
        // (3.5, 4.5).
        for (const Point& p : polyline_) points << QPointF(p.x + 0.5, p.y + 0.5);
        painter_.setPen(QPen(qtColor(state_.pen), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolyline(points);
    }
    polyline_.clear();
    if (!pixels_.empty()) {
        QPainterPath squares;
        squares.setFillRule(Qt::WindingFill);  // a pixel set twice stays set
        for (const Point& p : pixels_) squares.addRect(p.x, p.y, 1, 1);
        painter_.fillPath(squares, qtColor(pixelColor_));
    }
    pixels_.clear();
}

void VectorSurface::fill(int left, int top, int right, int bottom, Color color) {
    painter_.fillRect(QRectF(left, top, right - left, bottom - top), qtColor(color));
}

void VectorSurface::rectangle(int left, int top, int right, int bottom) {
    drawPending();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    // The pen's one-pixel frame, then the brush inside it, right and bottom exclusive.
    fill(left, top, right, bottom, state_.pen);
    // A side of 2 is all frame and has no inside.
    if (right - left > 2 && bottom - top > 2) fill(left + 1, top + 1, right - 1, bottom - 1, state_.brush);
}

void VectorSurface::ellipse(int left, int top, int right, int bottom) {
    drawPending();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    painter_.setPen(QPen(qtColor(state_.pen), 1.0));
    painter_.setBrush(qtColor(state_.brush));
    // The stroke is one unit wide and centred on the path, so the path is drawn half a unit inside
    // the box: for 10 to 20 it runs from 10.5 to 19.5 and the ink from 10 to 20.
    painter_.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

void VectorSurface::setPixel(int x, int y, Color color) {
    // One path has one colour, so a pixel of another colour starts a new collection.
    if (!polyline_.empty() || (!pixels_.empty() && color != pixelColor_)) drawPending();
    pixelColor_ = color;
    pixels_.push_back({x, y});
}

Color VectorSurface::getPixel(int, int) const {
    return invalidColor;
}

void VectorSurface::textOut(int x, int y, std::string_view text) {
    drawPending();
    if (state_.mode == BackgroundMode::Opaque) {
        const TextSize cell = textExtent(text);
        fill(x, y, x + cell.cx, y + cell.cy, backgroundColor());
    }
    if (text.empty()) return;
    painter_.setFont(qtFont(state_.font));
    painter_.setPen(QColor(0, 0, 0));
    // drawText places the baseline, while y is the top of the cell; the ascent lies between them.
    painter_.drawText(QPointF(x, y + fontMetrics(state_.font).ascent),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void VectorSurface::blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) {
    drawPending();
    if (!source.pixels) return;
    // Only the part of the block that lies inside the source, where the copy puts it.
    const int left = std::max(sx, 0);
    const int top = std::max(sy, 0);
    // With sx = -2, w = 10 and a source 20 wide, columns 0 to 7 remain and are drawn from x + 2.
    const int right = std::min(sx + w, source.width);
    const int bottom = std::min(sy + h, source.height);
    if (right <= left || bottom <= top) return;
    // The pixels are RGBX in memory order; the image is copied out of the caller's block.
    const QImage whole(reinterpret_cast<const uchar*>(source.pixels), source.width, source.height, source.width * 4,
                       QImage::Format_RGBX8888);
    painter_.drawImage(QPointF(x + left - sx, y + top - sy),
                       whole.copy(left, top, right - left, bottom - top).convertToFormat(QImage::Format_RGB32));
}
