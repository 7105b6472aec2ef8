#include "platform/raster/region_painter.h"

#include <utility>

#include "platform/raster/raster_surface.h"

void paintRegion(PixelBuffer& frame, RepaintRegion& region, const std::function<void(Surface&)>& paint) {
    if (region.empty()) return;
    RepaintRegion painting = std::exchange(region, RepaintRegion{});
    RasterSurface surface(frame);
    surface.setClip(painting.rects);
    if (painting.erase) {
        surface.selectPen(rgb(255, 255, 255));
        surface.rectangle(0, 0, frame.width, frame.height);
        surface.selectPen(rgb(0, 0, 0));
    }
    paint(surface);
}
