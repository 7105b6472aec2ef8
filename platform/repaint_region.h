#pragma once
// The part of the client area waiting for a repaint: every rectangle invalidated since
// the last one, and whether any of them asked for erasing (then the whole region is
// erased to white first, as the original platform did).
#include <vector>

#include "platform/geometry.h"

struct RepaintRegion {
    std::vector<Rect> rects;
    bool erase = false;

    bool empty() const { return rects.empty(); }
};

// Adds a rectangle cut to the client area; an empty result adds nothing.
void addToRepaintRegion(const Rect& client, const Rect& rect, bool erase, RepaintRegion& region);
