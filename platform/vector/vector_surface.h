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
#include "platform/raster/drawing_state_surface.h"

class QPainter;

class VectorSurface : public DrawingStateSurface {
public:
    // The painter's unit is one pixel of a width × height picture.
    VectorSurface(QPainter& painter, int width, int height);
    // Draws the polyline or the pixels still being collected.
    ~VectorSurface() override;
    VectorSurface(const VectorSurface&) = delete;
    VectorSurface& operator=(const VectorSurface&) = delete;

    // Both end the polyline being collected.
    Color selectPen(Color pen) override;
    void moveTo(int x, int y) override;

    void lineTo(int x, int y) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void setPixel(int x, int y, Color color) override;
    Color getPixel(int x, int y) const override;

    void textOut(int x, int y, std::string_view text) override;

    void blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) override;

private:
    // Draws the polyline or the pixels collected so far, so that what comes next is
    // drawn over them.
    void drawPending();
    void fill(int left, int top, int right, int bottom, Color color);

    QPainter& painter_;
    std::vector<Point> polyline_;
    std::vector<Point> pixels_;
    Color pixelColor_ = 0;
};
