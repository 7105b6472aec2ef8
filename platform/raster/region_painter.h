#pragma once
// One repaint of a persistent framebuffer: the waiting region is erased to white when
// asked, the paint routine draws on a surface clipped to it, and the region is emptied.
// What the region does not cover stays as it was.
#include <functional>

#include "platform/pixel_buffer.h"
#include "platform/repaint_region.h"
#include "platform/surface.h"

void paintRegion(PixelBuffer& frame, RepaintRegion& region, const std::function<void(Surface&)>& paint);

// The same repaint, run once, drawn both on the framebuffer and on its copy at a screen's
// resolution (`sharp`, scale device pixels per pixel of the framebuffer, the size
// ScaledSurface::deviceSize gives). The routine measures, and reads pixels, on the
// framebuffer: what it draws there is exactly what paintRegion draws.
void paintRegion(PixelBuffer& frame, PixelBuffer& sharp, double scale, RepaintRegion& region,
                 const std::function<void(Surface&)>& paint);
