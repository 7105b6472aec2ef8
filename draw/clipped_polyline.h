#pragma once
// Lines kept inside a box: each segment is cut where it leaves the box, so a curve that
// runs off its graph's scale stops at the graph's edge instead of crossing the window.
#include "platform/geometry.h"
#include "platform/surface.h"

class ClippedPolyline {
public:
    // The box includes all four edges.
    ClippedPolyline(Surface& surface, const InclusiveRect& box) : surface_(surface), box_(box) {}
    void moveTo(int x, int y) { at_ = {x, y}; }
    // Draws the part of the segment inside the box, as the surface's lineTo draws.
    void lineTo(int x, int y);

private:
    Surface& surface_;
    InclusiveRect box_;
    Point at_;
};
