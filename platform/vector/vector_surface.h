#pragma once
// Vector backend of Surface: the views' drawing calls as shapes of a QPainter on any
// paint device (an SVG generator, a PDF writer), in the raster surface's geometry and with
// its fonts and text metrics, so that a figure is laid out exactly as the window.
// Provides: lines through the pixels' centres (the lineTo calls that follow one another
// joined into one polyline), rectangles as the pen's frame around the brush's inside,
// ellipses, pixels as unit squares (those set one after another in one colour, a dotted
// line, as one path), opaque or transparent text, and copies of pixel
// blocks (the button pictures) as embedded images. A vector page keeps no pixels:
// getPixel reads none back and answers invalidColor, as outside any surface.
#include <vector>

#include "platform/geometry.h"
#include "platform/surface.h"

class QPainter;

class VectorSurface : public Surface {
public:
    // The painter's unit is one pixel of a width × height picture.
    VectorSurface(QPainter& painter, int width, int height);
    // Draws the polyline or the pixels still being collected.
    ~VectorSurface() override;
    VectorSurface(const VectorSurface&) = delete;
    VectorSurface& operator=(const VectorSurface&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }

    Color selectPen(Color pen) override;
    Color selectBrush(Color brush) override;
    Font selectFont(const Font& font) override;
    BackgroundMode setBackgroundMode(BackgroundMode mode) override;
    Color backgroundColor() const override { return kWindowBackground; }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void setPixel(int x, int y, Color color) override;
    Color getPixel(int x, int y) const override;

    void textOut(int x, int y, std::string_view text) override;
    TextSize textExtent(std::string_view text) const override;
    TextMetrics textMetrics() const override;

    void blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) override;

private:
    // Draws the polyline or the pixels collected so far, so that what comes next is
    // drawn over them.
    void drawPending();
    void fill(int left, int top, int right, int bottom, Color color);

    QPainter& painter_;
    int width_;
    int height_;
    Color pen_ = rgb(0, 0, 0);
    Color brush_ = rgb(255, 255, 255);
    Font font_ = stockVariableFont();
    BackgroundMode mode_ = BackgroundMode::Opaque;
    Point position_;
    std::vector<Point> polyline_;
    std::vector<Point> pixels_;
    Color pixelColor_ = 0;
};
