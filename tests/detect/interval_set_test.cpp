/*
 * Tests sets of closed intervals of 16-bit positions, kept in order within a fixed capacity. Sets
 * are built by adding intervals one at a time, changed by one operation, and read back as pairs
 * for comparison. A table of cases covers adding, subtracting and clipping with a single interval;
 * separate tests cover operations between two sets, reuse and growth of a set, null arguments and
 * failing allocations. The fixture compares the number of live allocations before and after, so
 * each test has to free the sets it still owns.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "detect/interval_set.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"

namespace {

using Intervals = std::vector<std::pair<int, int>>;

// A set of the given capacity holding the given intervals, built through addInterval.
IntervalSet* makeSet(Host& host, uint16_t capacity, const Intervals& intervals) {
    // Passing no set asks for a new one. Each interval must then be added with result 1, so the
    // starting intervals have to fit the capacity.
    IntervalSet* set = getIntervalSet(host, capacity, nullptr);
    for (auto [b, e] : intervals)
        EXPECT_EQ(addInterval(host, static_cast<uint16_t>(b), static_cast<uint16_t>(e), set), 1);
    return set;
}

// Reads the first wCount entries, so whatever the arrays hold beyond the count has no effect on a
// comparison.
Intervals contents(const IntervalSet* set) {
    Intervals out;
    for (int i = 0; i < set->wCount; ++i) out.emplace_back(set->lpIntervalBegins[i], set->lpIntervalEnds[i]);
    return out;
}

class IntervalSetTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(liveAllocationCount(), liveBefore); }
    HeadlessHost host;
    // Initialised after host, because members are set up in the order they are declared.
    // Allocations the host makes while being built are thus part of the baseline, and host is
    // still alive when TearDown compares.
    long liveBefore = liveAllocationCount();
};

enum class Op { Add, Subtract, Clip };

// The result is 1 when the operation was carried out and 0 when it was refused; in the refused
// cases `expected` repeats `start`, as the set must stay unchanged. The bounds are int for easy
// writing and are cast to uint16_t, so they must lie in 0..65535.
struct IntervalCase {
    const char* name;
    Op op;
    uint16_t capacity;
    Intervals start;
    int b, e;
    int result;
    Intervals expected;
};

class IntervalOperation : public IntervalSetTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalOperation, GivesTheExpectedSet) {
    const IntervalCase& c = GetParam();
    IntervalSet* set = makeSet(host, c.capacity, c.start);
    auto b = static_cast<uint16_t>(c.b), e = static_cast<uint16_t>(c.e);
    int result = c.op == Op::Add        ? addInterval(host, b, e, set)
                 : c.op == Op::Subtract ? subtractInterval(host, b, e, set)
                                        : clipIntervalSet(host, b, e, set);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(contents(set), c.expected);
    freeIntervalSet(host, set);
}

// Both ends belong to an interval: 21..25 next to 10..20 stays apart, while 20..25 shares position
// 20 and merges. Capacity is judged on the final set, so adding 18..32 to a full set of 10..20 and
// 30..40 succeeds, as it leaves the single 10..40. Cuts at 0 and 65535 are included because a
// neighbour computed in 16 bits would wrap there. The case names become test names and must be
// unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalOperation,
    ::testing::Values(
        IntervalCase{"AddOverlapsOne", Op::Add, 4, {{10, 20}, {30, 40}}, 15, 25, 1, {{10, 25}, {30, 40}}},
        IntervalCase{"AddSwallowsTwo", Op::Add, 4, {{10, 20}, {30, 40}, {50, 60}}, 1, 35, 1, {{1, 40}, {50, 60}}},
        IntervalCase{"AddTouchingStaysApart", Op::Add, 4, {{10, 20}}, 21, 25, 1, {{10, 20}, {21, 25}}},
        IntervalCase{"AddSharedPositionMerges", Op::Add, 4, {{10, 20}}, 20, 25, 1, {{10, 25}}},
        IntervalCase{"AddInFront", Op::Add, 4, {{10, 20}}, 0, 5, 1, {{0, 5}, {10, 20}}},
        IntervalCase{"AddToFullSetFails", Op::Add, 2, {{10, 20}, {30, 40}}, 22, 25, 0, {{10, 20}, {30, 40}}},
        IntervalCase{"AddMergeIntoFullSetFits", Op::Add, 2, {{10, 20}, {30, 40}}, 18, 32, 1, {{10, 40}}},
        IntervalCase{"AddReversedFails", Op::Add, 4, {{10, 20}}, 30, 25, 0, {{10, 20}}},
        IntervalCase{"SubtractSplits", Op::Subtract, 4, {{10, 20}}, 12, 15, 1, {{10, 11}, {16, 20}}},
        IntervalCase{"SubtractSplitBeyondCapacityFails", Op::Subtract, 1, {{10, 20}}, 12, 15, 0, {{10, 20}}},
        IntervalCase{"SubtractSharedPosition", Op::Subtract, 4, {{4, 10}}, 10, 16, 1, {{4, 9}}},
        IntervalCase{"SubtractCutsTwoAndDropsInner",
                     Op::Subtract,
                     4,
                     {{10, 20}, {30, 40}, {50, 60}},
                     15,
                     55,
                     1,
                     {{10, 14}, {56, 60}}},
        IntervalCase{"SubtractWholeAtZero", Op::Subtract, 4, {{0, 5}, {8, 9}}, 0, 5, 1, {{8, 9}}},
        IntervalCase{"SubtractTopPosition", Op::Subtract, 4, {{65530, 65535}}, 65535, 65535, 1, {{65530, 65534}}},
        IntervalCase{"SubtractReversedFails", Op::Subtract, 4, {{10, 20}}, 16, 12, 0, {{10, 20}}},
        IntervalCase{
            "ClipKeepsSinglePositions", Op::Clip, 4, {{10, 20}, {30, 40}, {50, 60}}, 20, 30, 1, {{20, 20}, {30, 30}}},
        IntervalCase{"ClipToGap", Op::Clip, 4, {{10, 20}, {30, 40}, {50, 60}}, 22, 28, 1, {}},
        IntervalCase{"ClipReversedFails", Op::Clip, 4, {{10, 20}}, 28, 22, 0, {{10, 20}}}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(IntervalSetTest, IntersectionKeepsTheCommonParts) {
    IntervalSet* a = makeSet(host, 4, {{10, 20}, {30, 40}, {50, 60}});
    IntervalSet* b = makeSet(host, 4, {{15, 35}, {55, 70}});
    // The last argument is the set that changes; the one before it is read and must stay as it
    // was, as the check on b confirms. 10..20 with 15..35 leaves 15..20, and 50..60 with 55..70
    // leaves 55..60.
    EXPECT_EQ(intersectIntervalSets(host, b, a), 1);
    EXPECT_EQ(contents(a), (Intervals{{15, 20}, {30, 35}, {55, 60}}));
    EXPECT_EQ(contents(b), (Intervals{{15, 35}, {55, 70}}));
    freeIntervalSet(host, a);
    freeIntervalSet(host, b);
}

TEST_F(IntervalSetTest, IntersectionLeavesOutPiecesBeyondCapacity) {
    IntervalSet* a = makeSet(host, 2, {{0, 100}});
    IntervalSet* b = makeSet(host, 3, {{10, 20}, {30, 40}, {50, 60}});
    // The common parts are three intervals but a holds two. The first two in order are kept, the
    // third is dropped, and the result is still 1, so the return value does not tell that
    // something was left out.
    EXPECT_EQ(intersectIntervalSets(host, b, a), 1);
    EXPECT_EQ(contents(a), (Intervals{{10, 20}, {30, 40}}));
    freeIntervalSet(host, a);
    freeIntervalSet(host, b);
}

// Source and destination are the same object here, so an operation that cleared or rewrote the
// destination while still reading the source would fail. The subtraction comes last because it
// empties the set.
TEST_F(IntervalSetTest, OperationsWithItself) {
    IntervalSet* a = makeSet(host, 3, {{10, 20}, {30, 40}, {50, 60}});
    EXPECT_EQ(intersectIntervalSets(host, a, a), 1);
    EXPECT_EQ(unionIntervalSets(host, a, a), 1);
    EXPECT_EQ(copyIntervalSet(host, a, a), a);
    EXPECT_EQ(contents(a), (Intervals{{10, 20}, {30, 40}, {50, 60}}));
    EXPECT_EQ(subtractIntervalSet(host, a, a), 1);
    EXPECT_EQ(contents(a), Intervals{});
    freeIntervalSet(host, a);
}

TEST_F(IntervalSetTest, IntersectionThatCannotCopyLeavesTheSet) {
    IntervalSet* a = makeSet(host, 3, {{10, 20}, {30, 40}});
    IntervalSet* b = makeSet(host, 3, {{15, 35}});
    // Both the first and the second allocation must lead to a refusal, so the intersection makes
    // at least two, and it must not touch the destination before they have succeeded.
    for (long n = 1; n <= 2; ++n) {
        failNthAllocation(n);
        EXPECT_EQ(intersectIntervalSets(host, b, a), 0);
        EXPECT_EQ(contents(a), (Intervals{{10, 20}, {30, 40}}));
    }
    failNthAllocation(0);
    freeIntervalSet(host, a);
    freeIntervalSet(host, b);
}

TEST_F(IntervalSetTest, UnionLeavesOutWhatDoesNotFit) {
    IntervalSet* a = makeSet(host, 3, {{10, 20}, {40, 50}});
    IntervalSet* b = makeSet(host, 4, {{0, 2}, {5, 6}, {18, 42}, {60, 70}});
    EXPECT_EQ(unionIntervalSets(host, b, a), 1);
    // [0, 2] fills the set, [5, 6] does not fit, [18, 42] merges two, then [60, 70] fits.
    EXPECT_EQ(contents(a), (Intervals{{0, 2}, {10, 50}, {60, 70}}));
    // A missing source and a missing destination are both refused, unlike a source interval that
    // does not fit, which is skipped while the union goes on and returns 1.
    EXPECT_EQ(unionIntervalSets(host, nullptr, a), 0);
    EXPECT_EQ(unionIntervalSets(host, b, nullptr), 0);
    freeIntervalSet(host, a);
    freeIntervalSet(host, b);
}

TEST_F(IntervalSetTest, SubtractingASetIgnoresSplitsThatDoNotFit) {
    IntervalSet* a = makeSet(host, 2, {{10, 40}, {60, 80}});
    IntervalSet* b = makeSet(host, 3, {{20, 25}, {60, 65}, {75, 90}});
    // Taking out 20..25 would split 10..40 and need a third entry, so that cut is skipped. The
    // later ones still apply: 60..65 leaves 66..80, then 75..90 leaves 66..74.
    EXPECT_EQ(subtractIntervalSet(host, b, a), 1);
    EXPECT_EQ(contents(a), (Intervals{{10, 40}, {66, 74}}));
    freeIntervalSet(host, a);
    freeIntervalSet(host, b);
}

TEST_F(IntervalSetTest, CopyGrowsAndEmptiesTheDestination) {
    IntervalSet* source = makeSet(host, 5, {{1, 2}, {4, 9}});
    IntervalSet* destination = makeSet(host, 2, {{100, 200}, {300, 400}});
    // The result must replace the old pointer, since the destination has to grow from capacity 2
    // to 5. Its earlier intervals are dropped, not merged.
    destination = copyIntervalSet(host, source, destination);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->wCapacity, 5);
    EXPECT_EQ(contents(destination), contents(source));
    // A null source gives null, yet the destination still belongs to the caller and is freed
    // below. Storing this result in `destination` would lose it.
    EXPECT_EQ(copyIntervalSet(host, nullptr, destination), nullptr);
    freeIntervalSet(host, destination);
    freeIntervalSet(host, source);
}

TEST_F(IntervalSetTest, GettingKeepsALargerCapacityAndClearsEntries) {
    IntervalSet* set = makeSet(host, 4, {{1, 2}, {4, 9}});
    uint16_t* block = set->lpIntervalBegins;
    // Asking for 3 entries where 4 exist keeps the set and its block, so pointers to the arrays
    // remain valid, but the old intervals are cleared.
    ASSERT_EQ(getIntervalSet(host, 3, set), set);
    EXPECT_EQ(set->wCapacity, 4);
    EXPECT_EQ(set->lpIntervalBegins, block);
    EXPECT_EQ(set->wCount, 0);
    // The two values are added as int and cannot be negative, so a sum of 0 proves that both are
    // 0. All four entries are checked, not just the two that were in use.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(set->lpIntervalBegins[i] + set->lpIntervalEnds[i], 0);
    EXPECT_EQ(freeIntervalSet(host, set), nullptr);
    EXPECT_EQ(freeIntervalSet(host, nullptr), nullptr);
}

TEST_F(IntervalSetTest, FailedGrowthReleasesTheSet) {
    IntervalSet* set = makeSet(host, 2, {{1, 2}});
    failNthAllocation(1);
    // When growth fails the old set is released as well, so `set` must not be used or freed after
    // this line.
    EXPECT_EQ(getIntervalSet(host, 3, set), nullptr);
    failNthAllocation(1);
    EXPECT_EQ(getIntervalSet(host, 3, nullptr), nullptr);
    // The failure armed above has been used up by then, so this set is built normally without
    // disarming first.
    IntervalSet* source = makeSet(host, 1, {{5, 6}});
    // Lets the first allocation of the new copy succeed and the second fail, so the first block
    // has to be given back. The fixture's count would show it otherwise.
    failNthAllocation(2);
    EXPECT_EQ(copyIntervalSet(host, source, nullptr), nullptr);
    failNthAllocation(0);
    freeIntervalSet(host, source);
    // Running out of memory is reported through the null result alone; no message may reach the
    // host.
    EXPECT_TRUE(host.messages.empty());
}

// The operations on a single set and those between two sets answer a null set with 0, the same
// value as any other refusal.
TEST_F(IntervalSetTest, NullSetsAreRefused) {
    EXPECT_EQ(addInterval(host, 1, 2, nullptr), 0);
    EXPECT_EQ(subtractInterval(host, 1, 2, nullptr), 0);
    EXPECT_EQ(clipIntervalSet(host, 1, 2, nullptr), 0);
    EXPECT_EQ(subtractIntervalSet(host, nullptr, nullptr), 0);
    EXPECT_EQ(intersectIntervalSets(host, nullptr, nullptr), 0);
}

}  // namespace
