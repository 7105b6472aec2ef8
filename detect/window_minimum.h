#pragma once
// The predecessor scans of the position searches: the first position of least cost in a
// window that only moves right along a row. The window is kept as a front, whose suffix
// minima are worked out once when it is taken over, and a back with its running minimum;
// when the window leaves the front, what lies ahead becomes the new front. So every row
// entry is looked at a fixed number of times however wide the windows are, without the
// unpredictable branches of a queue. The row's entries must not change once a window has
// reached them (the searches write only at positions beyond every window).
#include <cstdint>

#include "detect/layered_chain.h"

struct WindowMinimum {
    const int32_t* row;
    int32_t* frontLeast;  // at l: the least of row[l..split - 1]
    int32_t* frontAt;     // at l: the first position of that least
    int32_t split;        // the front ends before split, the back runs split..pushed - 1
    int32_t pushed;
    int32_t backLeast;
    int32_t backAt;
};

// 32-bit words of working space for windows along a row of length entries.
constexpr int32_t windowMinimumWords(int32_t length) {
    return 2 * length;
}
// A window along row, before its first position; words: windowMinimumWords of the row.
WindowMinimum startWindowMinimum(const int32_t* row, int32_t length, int32_t* words);

// least and at take cost and position where take holds. A running least changes seldom,
// so the branch is well predicted and keeps the scans free of a chain of selects.
inline void takeWhere(bool take, int32_t cost, int32_t position, int32_t& least, int32_t& at) {
    if (take) least = cost, at = position;
}

// The first position of least cost in row[first..last] and that cost; position -1 when
// first > last. first and last never decrease from one call to the next.
inline ScanResult firstLeast(WindowMinimum& w, int32_t first, int32_t last) {
    if (first > last) return {-1, 0};
    if (first >= w.split) {
        // The front is used up: first..last becomes the front, the back starts empty.
        int32_t least = w.row[last], at = last;
        for (int32_t l = last; l >= first; --l) {
            takeWhere(w.row[l] <= least, w.row[l], l, least, at);  // equal costs: the earlier position
            w.frontLeast[l] = least;
            w.frontAt[l] = at;
        }
        w.split = w.pushed = last + 1;
        w.backLeast = INT32_MAX;
        w.backAt = -1;
    }
    for (; w.pushed <= last; ++w.pushed)  // equal costs: the earlier position
        takeWhere(w.row[w.pushed] < w.backLeast, w.row[w.pushed], w.pushed, w.backLeast, w.backAt);
    // The front is never empty here and comes first: it wins ties.
    if (w.frontLeast[first] <= w.backLeast) return {w.frontAt[first], w.frontLeast[first]};
    return {w.backAt, w.backLeast};
}

// The first least of the window max(0, p - wTmax)..p - wTmin of each p = first..last, into
// least[p - first] and at[p - first] (at -1 for an empty window): the windows of a run of
// positions, one after the other.
void windowLeasts(WindowMinimum& w, int32_t first, int32_t last, uint16_t wTmin, uint16_t wTmax, int32_t* least,
                  int32_t* at);
