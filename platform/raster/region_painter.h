#pragma once
// One repaint of a persistent framebuffer: the waiting region is erased to white when
// asked, the paint routine draws on a surface clipped to it, and the region is emptied.
// What the region does not cover stays as it was.
#include <functional>

#include "platform/headless/headless_host.h"
#include "platform/pixel_buffer.h"
#include "platform/repaint_region.h"
#include "platform/surface.h"

void paintRegion(PixelBuffer& frame, RepaintRegion& region, const std::function<void(Surface&)>& paint);

// The headless window's repaint: what is waiting, painted into its framebuffer through
// its window procedure (nothing without one); the frame is then dumped when
// BRIMOLAX_FRAMES asks for it (platform/raster/frame_dump.h).
void repaintHeadless(HeadlessHost& host);
