#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "detect/window_minimum.h"

namespace {
// The first position of least cost in row[first..last], as a plain scan finds it.
ScanResult scanWindow(const std::vector<int32_t>& row, int32_t first, int32_t last) {
    ScanResult least{-1, 0};
    for (int32_t l = first; l <= last; ++l)
        if (least.position < 0 || row[l] < least.cost) least = {l, row[l]};
    return least;
}
}  // namespace

TEST(WindowMinimum, EqualCostsGiveTheEarlierPositionOnBothSidesOfTheSplit) {
    const std::vector<int32_t> row = {5, 2, 7, 2, 2, 9, 1, 1, INT32_MAX, INT32_MAX};
    std::vector<int32_t> words(windowMinimumWords(10));
    WindowMinimum w = startWindowMinimum(row.data(), 10, words.data());
    const struct {
        int32_t first, last, position, cost;
    } steps[] = {
        {0, 3, 1, 2},          // the front 0..3 taken over: 2 at 1 before 2 at 3
        {2, 4, 3, 2},          // front 3 against back 4: equal, the front's 3
        {2, 5, 3, 2},          // the back grows by a larger cost
        {4, 7, 6, 1},          // a new front 4..7: 1 at 6 before 1 at 7
        {7, 7, 7, 1},          // one position
        {8, 7, -1, 0},         // empty: no position, cost 0
        {8, 9, 8, INT32_MAX},  // only the largest cost: still a position
        {9, 9, 9, INT32_MAX},  // the front's last entry, the back empty
    };
    for (const auto& s : steps) {
        const ScanResult r = firstLeast(w, s.first, s.last);
        EXPECT_EQ(r.position, s.position) << s.first << ".." << s.last;
        EXPECT_EQ(r.cost, s.cost) << s.first << ".." << s.last;
    }
}

TEST(WindowMinimum, AgreesWithAPlainScanOfEveryWindow) {
    std::mt19937 draw(11);
    for (int trial = 0; trial < 300; ++trial) {
        const int32_t length = static_cast<int32_t>(1 + draw() % 200);
        std::vector<int32_t> row(static_cast<std::size_t>(length));
        // Few distinct costs, so that ties are everywhere, and now and then the extremes.
        for (int32_t& cost : row) {
            const uint32_t pick = draw() % 12;
            cost = pick == 0 ? INT32_MAX : pick == 1 ? INT32_MIN : static_cast<int32_t>(pick % 4) - 2;
        }
        std::vector<int32_t> words(windowMinimumWords(length));
        WindowMinimum w = startWindowMinimum(row.data(), length, words.data());
        // Both ends move right by small steps or jumps, each on its own; now and then the
        // window is empty.
        int32_t first = 0, last = static_cast<int32_t>(draw() % 5) - 2;
        while (first < length && last < length) {
            const ScanResult expected = scanWindow(row, first, last);
            const ScanResult got = firstLeast(w, first, last);
            ASSERT_EQ(got.position, expected.position) << "trial " << trial << ", " << first << ".." << last;
            ASSERT_EQ(got.cost, expected.cost);
            last += static_cast<int32_t>(draw() % 10 == 0 ? draw() % 40 : draw() % 3);
            first += static_cast<int32_t>(draw() % 10 == 0 ? draw() % 40 : draw() % 3);
        }
    }
}
