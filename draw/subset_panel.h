#pragma once
// View 9: the panel on which subsets of etalons are composed. The plain form shows the
// palette, the strip (as many slots as the series admits pulses, at most ten) and four
// buttons; the tuple-recognition form (task case 40) has ten slots, six buttons and the
// list of stored subsets. Both lay out the rectangles the mouse code tests.
#include <cstdint>

#include "platform/host.h"
#include "platform/surface.h"

struct AppState;
struct SeriesHeader;

// The panel must be prepared. When the button rectangles cannot be made the failure is
// reported and nothing is drawn (the next repaint tries again).
void drawSubsetPanel(Host& host, Surface& surface, uint16_t requiredCount, const uint16_t* requiredList,
                     const SeriesHeader* series, AppState& state);
void drawTupleSubsetPanel(Host& host, Surface& surface, uint16_t requiredCount, const uint16_t* requiredList,
                          const SeriesHeader* series, AppState& state);
