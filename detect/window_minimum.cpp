#include "detect/window_minimum.h"

#include <algorithm>

namespace {
// Where the front's least (frontLeast[i], frontAt[i]) is not larger than the back's already
// in least[i] and at[i], the front's; the windows of count consecutive positions.
void takeFront(const int32_t* __restrict frontLeast, const int32_t* __restrict frontAt, int32_t count,
               int32_t* __restrict least, int32_t* __restrict at) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t frontCost = frontLeast[i], frontPosition = frontAt[i], backCost = least[i], backPosition = at[i];
        const bool front = frontCost <= backCost;
        least[i] = front ? frontCost : backCost;
        at[i] = front ? frontPosition : backPosition;
    }
}
}  // namespace

WindowMinimum startWindowMinimum(const int32_t* row, int32_t length, int32_t* words) {
    return WindowMinimum{row, words, words + length, 0, 0, INT32_MAX, -1};
}

void windowLeasts(WindowMinimum& w, int32_t first, int32_t last, uint16_t wTmin, uint16_t wTmax, int32_t* least,
                  int32_t* at) {
    for (int32_t p = first; p <= last;) {
        // One window the general way: it may take over a new front or push several entries.
        const ScanResult one = firstLeast(w, std::max(0, p - wTmax), p - wTmin);
        least[p - first] = one.cost;
        at[p - first] = one.position;
        if (++p > last || one.position < 0) continue;
        // Then the windows that still begin inside the front: each adds one entry to the
        // back. The back's running least goes into least and at, then the front's least
        // replaces it where it is not larger.
        const int32_t end = std::min(last, w.split - 1 + wTmax);
        int32_t backLeast = w.backLeast, backAt = w.backAt;
        for (int32_t q = p; q <= end; ++q) {
            const int32_t entered = q - wTmin, cost = w.row[entered];
            const bool less = cost < backLeast;  // equal costs: the earlier position
            backLeast = less ? cost : backLeast;
            backAt = less ? entered : backAt;
            least[q - first] = backLeast;
            at[q - first] = backAt;
        }
        w.pushed = end - wTmin + 1;
        w.backLeast = backLeast;
        w.backAt = backAt;
        // Windows of positions below wTmax all begin at 0.
        for (; p <= end && p < wTmax; ++p) {
            const bool front = w.frontLeast[0] <= least[p - first];
            least[p - first] = front ? w.frontLeast[0] : least[p - first];
            at[p - first] = front ? w.frontAt[0] : at[p - first];
        }
        if (p > end) continue;
        takeFront(w.frontLeast + (p - wTmax), w.frontAt + (p - wTmax), end - p + 1, least + (p - first),
                  at + (p - first));
        p = end + 1;
    }
}
