#include "stats/placement_orbits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The state after any number of placements is the one the placements one by one reach,
// from a state a draw leaves and from one no draw leaves, before the orbit closes and
// after it went round many times.
TEST(PlacementOrbits, AfterManyPlacementsIsWhereThePlacementsOneByOneGo) {
    const struct { uint16_t pulses, size, position; } shapes[] = {{4, 2, 1}, {10, 1, 3}, {50, 7, 1}, {3, 3, 1}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.pulses << " pulses, subset of " << shape.size << " at "
                                        << shape.position);
        SeriesHeader header{};
        header.wSubsetMode = 3;
        header.wSubsetSize = shape.size;
        header.wSubsetPosition = shape.position;
        const PlacementOrbits orbits(header, shape.pulses);
        for (const RandomState start : {RandomState(11357), RandomState(0), RandomState(65000)}) {
            RandomState state = start;
            for (uint64_t n = 0; n <= 100000; ++n) {
                if (n % 997 == 0 || n < 3) {
                    ASSERT_EQ(orbits.after(start, n), state) << n << " from " << start;
                }
                state = afterPlacement(header, shape.pulses, state);
            }
        }
        // Far beyond any orbit, where the placements one by one are replaced by the
        // cycle arithmetic: going twice as far equals going as far twice.
        const uint64_t far = uint64_t(1) << 40;
        EXPECT_EQ(orbits.after(orbits.after(11357, far), far), orbits.after(11357, 2 * far));
    }
}

}  // namespace
