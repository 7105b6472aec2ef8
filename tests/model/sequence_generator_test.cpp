/*
 * Checks that successive calls on one state yield the opening values of the Microsoft C runtime's
 * rand().
 */
#include <gtest/gtest.h>

#include "model/sequence_generator.h"

TEST(SequenceGenerator, FirstValuesFromStateOne) {
    uint32_t state = 1;
    EXPECT_EQ(nextSequenceRandom(state), 41);
    EXPECT_EQ(nextSequenceRandom(state), 18467);
    EXPECT_EQ(nextSequenceRandom(state), 6334);
    EXPECT_EQ(nextSequenceRandom(state), 26500);
}
