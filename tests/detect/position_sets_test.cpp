/*
 * Checks the sets of start positions that pulses may take, given the series length, etalon length,
 * spacing limits and range of pulse counts. makePositionSets builds intervals for the first, later
 * and last pulses, and splits first and later into their union, their overlap and the parts
 * belonging to just one. Expected values are worked by hand or come from literalSets, which adds
 * every range separately. A set holds a limited number of intervals, so the order of adding
 * decides which are lost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "allocation_failure_loop.h"
#include "detect/position_sets.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"

namespace {

using Intervals = std::vector<std::pair<int, int>>;

Intervals contents(const IntervalSet* set) {
    Intervals out;
    for (int i = 0; i < set->wCount; ++i) out.emplace_back(set->lpIntervalBegins[i], set->lpIntervalEnds[i]);
    return out;
}

class PositionSetsTest : public ::testing::Test {
protected:
    // Some tests have already freed sets by now, so freePositionSets must leave them in a state
    // that a second call accepts.
    void TearDown() override {
        freePositionSets(host, sets);
        EXPECT_EQ(liveAllocationCount(), liveBefore);
    }
    HeadlessHost host;
    PositionSets sets{};
    long liveBefore = liveAllocationCount();
};

TEST_F(PositionSetsTest, OnePulseStartsWhereItBothBeginsAndEndsTheSeries) {
    // L = 300, n = 20, tmax = 181: [max(0, 300 - 181), min(181 - 20, 300 - 20)].
    ASSERT_EQ(makePositionSets(host, 300, 20, 40, 181, 1, 1, sets), 1);
    EXPECT_EQ(contents(sets.first), (Intervals{{119, 161}}));
    EXPECT_EQ(contents(sets.last), (Intervals{{119, 161}}));
    // A single pulse is first and last at once, and with no second pulse this set stays empty, so
    // every position falls into onlyFirst.
    EXPECT_EQ(contents(sets.later), Intervals{});
    EXPECT_EQ(contents(sets.any), (Intervals{{119, 161}}));
    EXPECT_EQ(contents(sets.onlyFirst), (Intervals{{119, 161}}));
    EXPECT_EQ(contents(sets.both), Intervals{});
    EXPECT_EQ(contents(sets.onlyLater), Intervals{});
}

TEST_F(PositionSetsTest, ClassesSplitFirstAndLaterPositions) {
    // L = 100, n = 10, starts 20..40 apart, 3..5 pulses.
    ASSERT_EQ(makePositionSets(host, 100, 10, 20, 40, 3, 5, sets), 1);
    EXPECT_EQ(contents(sets.first), (Intervals{{0, 30}}));
    // With three pulses the second may start at 20..70 and the third at 60..90; the ranges overlap
    // and join into one interval.
    EXPECT_EQ(contents(sets.later), (Intervals{{20, 90}}));
    EXPECT_EQ(contents(sets.last), (Intervals{{60, 90}}));
    EXPECT_EQ(contents(sets.any), (Intervals{{0, 90}}));
    EXPECT_EQ(contents(sets.onlyFirst), (Intervals{{0, 19}}));
    EXPECT_EQ(contents(sets.both), (Intervals{{20, 30}}));
    EXPECT_EQ(contents(sets.onlyLater), (Intervals{{31, 90}}));
}

TEST_F(PositionSetsTest, IntervalsBeyondTheCapacityAreLeftOut) {
    // Starts exactly 6 apart, 3 or 4 pulses: S needs five intervals ([18, 19] is lost)
    // and F ∪ S six, of which only four fit.
    ASSERT_EQ(makePositionSets(host, 20, 1, 6, 6, 3, 4, sets), 1);
    // Three pulses give 2..5 and four give 0..1: intervals that merely touch are not joined, and
    // they are kept in order of position, not of arrival.
    EXPECT_EQ(contents(sets.first), (Intervals{{0, 1}, {2, 5}}));
    EXPECT_EQ(contents(sets.later), (Intervals{{6, 7}, {8, 11}, {12, 13}, {14, 17}}));
    EXPECT_EQ(contents(sets.last), (Intervals{{14, 17}, {18, 19}}));
    EXPECT_EQ(contents(sets.any), (Intervals{{0, 1}, {2, 5}, {6, 7}, {8, 11}}));
}

// The sets as every range of every pulse count adds to them, one by one in that order.
struct LiteralSets {
    IntervalSet* first;
    IntervalSet* later;
    IntervalSet* last;
};
LiteralSets literalSets(HeadlessHost& host, int64_t L, int64_t n, int64_t lo, int64_t hi, int64_t minPulses,
                        int64_t maxPulses) {
    // This must equal the capacity makePositionSets gives its sets, or the two would lose
    // different intervals.
    const uint16_t capacity = static_cast<uint16_t>(maxPulses);
    LiteralSets s{getIntervalSet(host, capacity, nullptr), getIntervalSet(host, capacity, nullptr),
                  getIntervalSet(host, capacity, nullptr)};
    // An empty range has b above e: the first of three pulses with L 1200, n 20 and hi 181 gives
    // 657 and 161. b is never negative, because each lower bound is a maximum with 0 or a multiple
    // of lo, so a range that passes the test has no negative end to cast.
    auto add = [&](int64_t b, int64_t e, IntervalSet* set) {
        if (b <= e) addInterval(host, static_cast<uint16_t>(b), static_cast<uint16_t>(e), set);
    };
    for (int64_t j = minPulses; j <= maxPulses; ++j) {
        add(std::max<int64_t>(0, L - j * hi), std::min(hi - n, L - n - (j - 1) * lo), s.first);
        // Each bound takes the stricter of two limits, one counted from the start of the series
        // and one from its end. With l = 0 the formula becomes the one for first, and with l = j -
        // 1 the one for last.
        for (int64_t l = 1; l <= j - 1; ++l)
            add(std::max(l * lo, L - (j - l) * hi), std::min((l + 1) * hi - n, L - n - (j - 1 - l) * lo), s.later);
        add(std::max((j - 1) * lo, L - hi), std::min(j * hi - n, L - n), s.last);
    }
    // The caller owns the three sets and has to free them.
    return s;
}

// Ranges inside intervals already made are not added again: the sets must come out as
// adding every range makes them, also where they overflow their capacity.
TEST_F(PositionSetsTest, SetsAreThoseEveryRangeAddedOneByOneMakes) {
    struct Geometry {
        uint32_t length;
        uint16_t n, tmin, tmax;
    };
    for (Geometry g :
         {Geometry{1200, 20, 40, 181}, Geometry{20, 1, 6, 6}, Geometry{100, 10, 20, 40}, Geometry{300, 20, 25, 27},
          Geometry{97, 3, 5, 7}, Geometry{500, 12, 13, 90}, Geometry{32767, 20, 1500, 2300}, Geometry{64, 2, 1, 3}}) {
        for (uint16_t minPulses : {1, 3}) {
            for (uint16_t maxPulses : {3, 8, 30}) {
                SCOPED_TRACE(testing::Message() << "L " << g.length << ", n " << g.n << ", " << g.tmin << ".." << g.tmax
                                                << ", pulses " << minPulses << ".." << maxPulses);
                const LiteralSets literal = literalSets(host, g.length, g.n, g.tmin, g.tmax, minPulses, maxPulses);
                ASSERT_EQ(makePositionSets(host, g.length, g.n, g.tmin, g.tmax, minPulses, maxPulses, sets), 1);
                EXPECT_EQ(contents(sets.first), contents(literal.first));
                EXPECT_EQ(contents(sets.later), contents(literal.later));
                EXPECT_EQ(contents(sets.last), contents(literal.last));
                for (IntervalSet* set : {literal.first, literal.later, literal.last}) freeIntervalSet(host, set);
                // sets is filled again in the next round, so what it holds must be released first.
                freePositionSets(host, sets);
            }
        }
    }
}

TEST_F(PositionSetsTest, ImpossibleGeometriesGiveNoPositions) {
    struct Case {
        uint32_t length;
        uint16_t n, tmin, tmax, minPulses, maxPulses;
    };
    // tmax below the etalon length; a series shorter than one etalon.
    for (Case c : {Case{200, 20, 5, 15, 1, 3}, Case{10, 20, 40, 181, 1, 1}}) {
        // The first pulse would have to start no later than 15 - 20 = -5 in one case and 10 - 20 =
        // -10 in the other. That is no error: the call returns 1 with empty sets.
        ASSERT_EQ(makePositionSets(host, c.length, c.n, c.tmin, c.tmax, c.minPulses, c.maxPulses, sets), 1);
        EXPECT_EQ(sets.first->wCount, 0);
        EXPECT_EQ(sets.last->wCount, 0);
        EXPECT_EQ(sets.any->wCount + sets.later->wCount, 0);
        freePositionSets(host, sets);
    }
}

TEST_F(PositionSetsTest, AllocationFailureReleasesEverySet) {
    forEachAllocationFailure(kFewAllocations, [&](long n) {
        failNthAllocation(n);
        const int made = makePositionSets(host, 100, 10, 20, 40, 3, 5, sets);
        // This has to be read before the injection is disarmed below, since afterwards a failure
        // that never came would look like one that fired.
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        EXPECT_EQ(made == 1, !fired) << "allocation " << n;
        // A failed make holds nothing: the loop finds any set it kept still allocated.
        if (made) {
            freePositionSets(host, sets);
        } else {
            EXPECT_EQ(sets.first, nullptr) << "allocation " << n;
        }
    });
    // An allocation failure is reported by the return value alone; the host receives no message.
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
