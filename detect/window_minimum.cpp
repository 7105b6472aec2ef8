#include "detect/window_minimum.h"

#include <algorithm>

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
        // back, and the front's least from the window's first position on stands against
        // the back's.
        const int32_t end = std::min(last, w.split - 1 + wTmax);
        int32_t backLeast = w.backLeast, backAt = w.backAt;
        for (; p <= end; ++p) {
            const int32_t entered = p - wTmin, from = std::max(0, p - wTmax);
            takeWhere(w.row[entered] < backLeast, w.row[entered], entered, backLeast, backAt);
            const bool front = w.frontLeast[from] <= backLeast;  // equal costs: the front's, earlier
            least[p - first] = front ? w.frontLeast[from] : backLeast;
            at[p - first] = front ? w.frontAt[from] : backAt;
        }
        w.pushed = end - wTmin + 1;
        w.backLeast = backLeast;
        w.backAt = backAt;
    }
}
