#pragma once
// The views' drawing at a screen's resolution: a Surface taking client pixels that draws
// on a block of device pixels, scale device pixels per client pixel. A client pixel
// covers the device pixels from floor(x * scale) up to floor((x + 1) * scale), so what
// lies apart at 1.0 lies apart here too: fills, the pixels of straight lines and
// rectangles' edges cover their whole blocks; slanted lines and ellipses' edges are drawn
// in device pixels, floor(scale) wide; text comes from a font scale times larger, as
// long as the text at 1.0 times the scale; measurements are those of 1.0, so the views
// lay out exactly as at 1.0. A picture that says how it was drawn is drawn anew at this
// resolution, any other is enlarged.
#include <vector>

#include "platform/geometry.h"
#include "platform/pixel_buffer.h"
#include "platform/raster/drawing_state_surface.h"
#include "platform/raster/raster_surface.h"

class ScaledSurface : public DrawingStateSurface {
public:
    // The client area is width × height client pixels; the device block must hold it at
    // the scale (deviceSize() of it).
    ScaledSurface(PixelBuffer& device, double scale, int width, int height);

    // The device size that holds width × height client pixels at the scale.
    static int deviceSize(int clientSize, double scale);

    // As RasterSurface::setClip, in client pixels.
    void setClip(const std::vector<Rect>& rects);

    void lineTo(int x, int y) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void setPixel(int x, int y, Color color) override;
    Color getPixel(int x, int y) const override;

    void textOut(int x, int y, std::string_view text) override;

    void blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) override;

private:
    // The first device column (row) of client column (row) v.
    int device(int v) const;
    // The device pixels of the client pixels in [left, right) × [top, bottom).
    Rect deviceRect(int left, int top, int right, int bottom) const;
    void fill(const Rect& deviceArea, Color color);
    void setDeviceClip(std::vector<Rect> rects);

    PixelBuffer& pixels_;
    RasterSurface device_;
    double scale_;
    int penWidth_;
    Point origin_;  // where client (0, 0) lies while a picture is drawn anew
    std::vector<Rect> clip_;
    std::vector<Rect> deviceClip_;
};
