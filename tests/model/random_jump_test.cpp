/*
 * Checks that one jump leaves the state exactly where the same number of single draws would.
 */
#include "model/random_jump.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomJump, EqualsThatManyDraws) {
    for (RandomState start : {RandomState(10597), RandomState(123), RandomState(0), RandomState(65535)}) {
        RandomState drawn = start;
        // The comparison comes before the draw, so drawn has had exactly steps draws; 40000 also
        // runs past the 32768-draw period.
        for (uint64_t steps = 0; steps <= 40000; ++steps) {
            if (steps % 977 == 0 || steps < 20) {
                ASSERT_EQ(jumpRandomState(start, steps), drawn) << steps;
            }
            getRandom15(drawn);
        }
    }
    // The noise of one 1200-sample series: twelve draws per sample.
    RandomState noise = 10597;
    for (int i = 0; i < 1200; ++i) getNoiseSample(noise, 0, 20);
    EXPECT_EQ(jumpRandomState(10597, 12 * 1200), noise);
}

}  // namespace
