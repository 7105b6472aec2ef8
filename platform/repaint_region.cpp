/*
 * Cuts an invalidated rectangle to the client area and queues the rest; one wholly outside leaves
 * even the erase flag unchanged.
 */
#include "platform/repaint_region.h"

#include <algorithm>

void addToRepaintRegion(const Rect& client, const Rect& rect, bool erase, RepaintRegion& region) {
    Rect cut{std::max(rect.left, client.left), std::max(rect.top, client.top), std::min(rect.right, client.right),
             std::min(rect.bottom, client.bottom)};
    if (cut.left >= cut.right || cut.top >= cut.bottom) return;
    region.rects.push_back(cut);
    region.erase = region.erase || erase;
}
