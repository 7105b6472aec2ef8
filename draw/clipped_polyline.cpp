#include "draw/clipped_polyline.h"

#include <cmath>

void ClippedPolyline::lineTo(int x, int y) {
    const Point from = at_;
    at_ = {x, y};
    // Liang–Barsky: the segment from + t·(to − from) for t in [t0, t1] lies in the box.
    const double dx = x - from.x, dy = y - from.y;
    double t0 = 0, t1 = 1;
    auto keep = [&](double p, double q) {  // the half-plane p·t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
        return true;
    };
    if (!keep(-dx, from.x - box_.left) || !keep(dx, box_.right - from.x) || !keep(-dy, from.y - box_.top) ||
        !keep(dy, box_.bottom - from.y))
        return;
    surface_.moveTo(static_cast<int>(std::lround(from.x + t0 * dx)), static_cast<int>(std::lround(from.y + t0 * dy)));
    surface_.lineTo(static_cast<int>(std::lround(from.x + t1 * dx)), static_cast<int>(std::lround(from.y + t1 * dy)));
}
