#pragma once
// Raster backend of Surface: our own rasteriser over a block of 32-bit pixels, with the
// pixel rules the views were laid out for. Provides lines without their end pixel,
// rectangles and ellipses with exclusive right and bottom edges (outline with the pen,
// inside with the brush), pixels, opaque or transparent text (glyphs from the font
// engine), 1:1 copies, and a clip to the rectangles a repaint covers.
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/pixel_buffer.h"
#include "platform/raster/drawing_state_surface.h"

class RasterSurface : public DrawingStateSurface {
public:
    RasterSurface(std::uint32_t* pixels, int width, int height);
    explicit RasterSurface(PixelBuffer& buffer);
    explicit RasterSurface(Bitmap& bitmap);

    // From now on only pixels inside one of these rectangles change; an empty list
    // leaves the whole surface open.
    void setClip(std::vector<Rect> rects);

    void lineTo(int x, int y) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void setPixel(int x, int y, Color color) override;
    Color getPixel(int x, int y) const override;

    void textOut(int x, int y, std::string_view text) override;

    void blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) override;

private:
    bool open(int x, int y) const;
    void plot(int x, int y, Color color);
    void fillSpan(int y, int x0, int x1, Color color);
    // One-pixel Bresenham line; the end pixel only when asked.
    void walkLine(Point from, Point to, bool withEnd);

    std::uint32_t* pixels_;
    std::vector<Rect> clip_;
};
