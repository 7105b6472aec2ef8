/*
 * Checks graphModeFor by table: view 2 adds 1 to the mode, and bounds add 8 under handling 3 only,
 * as in 4 and 12.
 */
#include "shell/rules/graph_choice.h"

#include <gtest/gtest.h>

TEST(GraphChoice, GraphModeFollowsHandlingViewAndBounds) {
    const struct {
        int32_t handling, view, bounds, mode;
    } cases[] = {
        {1, 1, 1, 0}, {1, 2, 1, 1},  {2, 1, 0, 2},  {2, 2, 1, 3}, {3, 1, 0, 4},
        {3, 2, 0, 5}, {3, 1, 1, 12}, {3, 2, 1, 13}, {0, 2, 1, 1}, {7, 1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graphModeFor(c.handling, c.view, c.bounds), c.mode) << c.handling << "/" << c.view << "/" << c.bounds;
}
