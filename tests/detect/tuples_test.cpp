// Processing of tuple series: tuple groups, the phases tried, the layers searched, the
// debugging boxes, runs without a chain, allocation failures, and noiseless series
// restored exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_failure_loop.h"
#include "detect/interval_set.h"
#include "detect/processing_dispatch.h"
#include "detect/tuple_groups.h"
#include "detect/tuples_debug_text.h"
#include "detect/tuples_known_number.h"
#include "detect/tuples_unknown_number.h"
#include "processing_fixture.h"

namespace {
using Groups = std::vector<std::pair<int, int>>;

// Reads back the first and last pulse of each tuple group, both counted from 1 and both inclusive.
Groups groupsOf(const SeriesHeader& series) {
    Groups groups;
    for (int g = 0; g < series.wTupleGroups; ++g)
        groups.emplace_back(series.lpTupleGroupFirst[g], series.lpTupleGroupLast[g]);
    return groups;
}

// Two pointers in braces make an iterator range here, so the copy has wFoundPulses entries.
std::vector<int> foundEtalons(const SeriesHeader& series) {
    return {series.lpFoundEtalons, series.lpFoundEtalons + series.wFoundPulses};
}

// Noiseless whole-pulse series on the program's etalons; each test frees what it makes.
class TuplesTest : public ::testing::Test {
protected:
    void TearDown() override {
        freeChainsHeader(maker.host, chains);
        freeSeriesHeader(maker.host, series);
        // live was taken before makeSeries ran, so a block that a run left behind shows up here,
        // in the test that caused it.
        EXPECT_EQ(liveAllocationCount(), live);
    }

    // A series of the given type whose etalons follow tuple cyclically, placed with mode 4
    // (from the tuple's first etalon) or 5 (from a random phase).
    void makeSeries(uint16_t seriesType, const std::vector<int32_t>& tuple, uint16_t mode = 4, uint32_t length = 1200,
                    uint16_t tmin = 40, uint16_t tmax = 181, uint16_t pulses = 18) {
        // The steps depend on one another: the header gives wMaxPulses, the subset must be stored
        // before the series is placed, and the chain list at the end is sized by the same
        // wMaxPulses.
        series = getExtSeriesHeader(maker.host, 20, 20, tmin, tmax, length, nullptr);
        setSelectedSubset(maker.host, tuple.data(), static_cast<int32_t>(tuple.size()), mode, 1, series);
        std::vector<uint16_t> sequence(series->wMaxPulses + 1, 1);
        // Type 40 takes the unfixed generator and other types the cut-off one. Both are called
        // with the same arguments, so their signatures have to stay alike.
        series = (seriesType == 40 ? getUnfixedSeries : getCutOffSeries)(maker.host, 20, maker.etalons, 20, tmin, tmax,
                                                                         length, pulses, sequence.data(), 128, 100,
                                                                         series, maker.seeds, nullptr);
        RandomState noise = 10597;
        addNoiseToSeries(maker.host, 0, series, noise);
        chains = getChainsHeader(maker.host, 10, series->wMaxPulses, nullptr);
    }

    SeriesMaker maker{20};
    SeriesHeader* series = nullptr;
    ChainsHeader* chains = nullptr;
    int32_t debugging = 0;
    // Initialised after maker, as members follow their order here, so the maker's blocks count as
    // part of the baseline. Moving it above maker could make TearDown count them as left behind.
    long live = liveAllocationCount();
};

const std::vector<int32_t> kTuple{3, 7, 12};
}  // namespace

TEST(TupleGroups, PassesThroughTheTupleFromThePhase) {
    struct Case {
        int32_t tupleSize, phase, pulses;
        Groups groups;
    };
    // The first group holds the rest of the tuple after the phase, and the last may be cut short.
    // For T 3, phase 1 and M 7 the first takes 3 - 1 = 2 pulses (1 to 2), then 3 to 5 is a full
    // pass, and 6 to 7 is what remains. No pulses give no group.
    const Case cases[] = {
        {3, 1, 7, {{1, 2}, {3, 5}, {6, 7}}}, {3, 0, 6, {{1, 3}, {4, 6}}}, {5, 0, 3, {{1, 3}}},
        {1, 0, 3, {{1, 1}, {2, 2}, {3, 3}}}, {4, 3, 2, {{1, 1}, {2, 2}}}, {3, 0, 0, {}},
    };
    HeadlessHost host;
    SeriesHeader* series = getExtSeriesHeader(host, 20, 20, 40, 181, 1200, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.tupleSize << ", phase " << c.phase << ", M " << c.pulses);
        // A stale count, so the case without pulses shows that the count is written even when it
        // is 0.
        series->wTupleGroups = 99;
        writeTupleGroups(c.tupleSize, c.phase, c.pulses, series);
        EXPECT_EQ(groupsOf(*series), c.groups);
    }
    // A chain the per-pulse arrays cannot hold gets no groups and no write beyond them.
    writeTupleGroups(3, 0, series->wReservedQuantity + 1, series);
    EXPECT_EQ(series->wTupleGroups, 0);
    freeSeriesHeader(host, series);
}

TEST(TuplesDebugText, MarksEveryPositionOfTheStage) {
    HeadlessHost host;
    IntervalSet* positions = getIntervalSet(host, 4, nullptr);
    addInterval(host, 2, 4, positions);
    addInterval(host, 7, 7, positions);
    //                         0  1  2   3   4  5  6   7
    const int32_t cost[] = {0, 0, 5, -3, -7, 0, 0, -7};
    // Like cost, this is indexed by position, so the entries at 0, 1, 5 and 6, outside both
    // intervals, are only fillers.
    const int32_t pred[] = {0, 0, -1, -1, 2, 0, 0, -2};
    // Positions 2, 3, 4 and 7 give one mark each. Costs 5 and -3 show as signs, while the lowest
    // cost, -7, is written out at position 4, where it first occurs; position 7 has the same cost
    // and shows only its sign. The predecessor 2 follows in brackets, and the negative ones are
    // left out.
    EXPECT_EQ(describeChainStarts(*positions, cost, pred, 99999999),
              "omega_minus - omega_tilda:  [2..4]  [7..7] \n + - -7[2] -\n ");
    // A stage where each position has the limit value: no cost is written out, only plus signs.
    // The bracketed 2 remains, because both stages share pred.
    const int32_t inf[] = {0, 0, 99999999, 99999999, 99999999, 0, 0, 99999999};
    const int32_t* costs[] = {cost, inf};
    const int32_t* preds[] = {pred, pred};
    EXPECT_EQ(describeChainSteps(*positions, 2, costs, preds, 99999999),
              "omega_minus x omega_tilda:  [2..4]  [7..7] \n"
              "l=1\n  + - -7[2] -\n "
              "l=2\n  + + +[2] +\n ");
    freeIntervalSet(host, positions);
}

TEST(TuplesDebugText, StaysWithinItsLimitOnLongSeries) {
    HeadlessHost host;
    IntervalSet* positions = getIntervalSet(host, 1, nullptr);
    addInterval(host, 0, 3999, positions);
    // Each mark after the first takes eight characters, a space and -[1234], so 4000 positions
    // would come to about 32000.
    std::vector<int32_t> cost(4000, -1), pred(4000, 1234);
    const std::string text = describeChainStarts(*positions, cost.data(), pred.data(), 99999999);
    EXPECT_LE(text.size(), kTuplesDebugTextLimit);
    // The lower bound shows that the text was cut at the limit and did not end early.
    EXPECT_GT(text.size(), kTuplesDebugTextLimit - 16);
    EXPECT_EQ(text.rfind("omega_minus - omega_tilda:  [0..3999] \n -1[1234] -[1234] -[1234]", 0), 0u);
    freeIntervalSet(host, positions);
}

TEST_F(TuplesTest, KnownNumberDetectionRestoresANoiselessTupleSeries) {
    makeSeries(36, kTuple);
    EXPECT_EQ(detectTuplesKnownNumber(maker.host, maker.etalons, 3, kTuple.data(), 1, 40, 181, 100, chains, series), 1);
    expectWholeTruePlacement(*series);
    EXPECT_EQ(groupsOf(*series), (Groups{{1, 3}, {4, 6}, {7, 9}, {10, 12}, {13, 15}, {16, 18}}));
    EXPECT_EQ(chains->wPretenders, 1);
    EXPECT_EQ(chains->wQuanPulses, 18);
}

TEST_F(TuplesTest, ShiftedSeriesIsFoundAtItsPhaseWhenEveryPhaseIsTried) {
    makeSeries(36, kTuple, 5);
    // The phase is the index in {3, 7, 12} of the first true etalon.
    const int phase = series->lpEtalonNumbers[0] == 3 ? 0 : series->lpEtalonNumbers[0] == 7 ? 1 : 2;
    ASSERT_NE(phase, 0) << "the placement drew no shift; pick another seed";
    EXPECT_EQ(detectTuplesKnownNumber(maker.host, maker.etalons, 3, kTuple.data(), 2, 40, 181, 100, chains, series), 1);
    expectWholeTruePlacement(*series);
    Groups expected;
    // For phase 1 the groups are 1 to 2, 3 to 5 and so on to 15 to 17, then 18 alone. first is
    // moved before last, since it needs the old last; the minimum cuts the final group at pulse
    // 18.
    for (int first = 1, last = 3 - phase; first <= 18; first = last + 1, last = std::min(last + 3, 18))
        expected.emplace_back(first, last);
    EXPECT_EQ(groupsOf(*series), expected);
    EXPECT_EQ(chains->wPretenders, 3);  // one chain per phase, the true one first
    EXPECT_EQ(chains->pulsesList[0][0], series->lpEtalonNumbers[0]);
}

TEST_F(TuplesTest, OfTwoPhasesWithEqualDistancesTheSmallerWins) {
    // With one etalon twice, phases 0 and 1 give the same chain and the same distance.
    const std::vector<int32_t> twice{5, 5};
    // With 7 pulses phase 1 would give 1-1, 2-3, 4-5 and 6-7, four groups as well, so the borders
    // have to be compared and not the count.
    makeSeries(36, twice, 4, 1200, 40, 181, 7);
    EXPECT_EQ(detectTuplesKnownNumber(maker.host, maker.etalons, 2, twice.data(), 2, 40, 181, 100, chains, series), 1);
    EXPECT_EQ(groupsOf(*series), (Groups{{1, 2}, {3, 4}, {5, 6}, {7, 7}}));  // phase 0; phase 1 would start 1-1
    ASSERT_EQ(chains->wPretenders, 2);
    EXPECT_EQ(chains->distance[0], chains->distance[1]);
}

TEST_F(TuplesTest, KnownNumberRecognitionFindsTheTupleOfTheSeries) {
    makeSeries(36, kTuple);
    const std::vector<int32_t> a{1, 2}, b{9, 10, 11, 4}, c = kTuple;
    const int32_t sizes[] = {2, 4, 3};
    const int32_t* lists[] = {a.data(), b.data(), c.data()};
    series->wFoundTuple = 0;
    // The result numbers the tuples from 1, so 3 means lists[2]; 0 is kept for no tuple found.
    EXPECT_EQ(recognizeTuplesKnownNumber(maker.host, maker.etalons, sizes, lists, 3, 1, 40, 181, 100, chains, series),
              3);
    EXPECT_EQ(series->wFoundTuple, 3);
    expectWholeTruePlacement(*series);
    EXPECT_EQ(series->wTupleGroups, 6);
    // Complete proceeding: one chain per tuple, pulse j of each on its tuple's etalon j mod T.
    ASSERT_EQ(chains->wPretenders, 3);
    std::vector<int> tuplesSeen;
    for (int i = 0; i < 3; ++i) {
        for (int t = 0; t < 3; ++t) {
            bool follows = true;
            // The tuple is repeated over the pulses: for the four etalons of b, j = 5 gives 5 % 4
            // = 1, which is etalon 10.
            for (int j = 0; j < 18; ++j) follows = follows && chains->pulsesList[i][j] == lists[t][j % sizes[t]];
            if (follows) tuplesSeen.push_back(t);
        }
    }
    EXPECT_EQ(tuplesSeen.size(), 3u);
    EXPECT_EQ(tuplesSeen.front(), 2);
}

TEST_F(TuplesTest, KnownNumberWithoutAnyChainWritesNoPulsesAndNoGroups) {
    makeSeries(36, kTuple);
    // An empty recorded window leaves every trial without a chain.
    series->lpMinPositions[4] = static_cast<int16_t>(series->lpMaxPositions[4] + 1);
    const int32_t size = 3;
    const int32_t* list = kTuple.data();
    // A leftover value; the 0 expected below can only come from the run.
    series->wFoundTuple = 7;
    EXPECT_EQ(recognizeTuplesKnownNumber(maker.host, maker.etalons, &size, &list, 1, 2, 40, 181, 100, chains, series),
              0);
    EXPECT_EQ(series->wFoundPulses, 0);
    EXPECT_EQ(series->wTupleGroups, 0);
    EXPECT_EQ(series->wFoundTuple, 0);
    EXPECT_EQ(chains->wPretenders, 0);
    // Detection on a series too short for its pulses at wTmax apart: no range is open.
    EXPECT_EQ(detectTuplesKnownNumber(maker.host, maker.etalons, 3, kTuple.data(), 2, 40, 41, 100, chains, series), 1);
    // Detection returned 1 although it found nothing, so a caller has to look at wFoundPulses;
    // recognition tells this case by its result 0.
    EXPECT_EQ(series->wFoundPulses, 0);
    EXPECT_EQ(series->wTupleGroups, 0);
    EXPECT_EQ(chains->wPretenders, 0);
    EXPECT_TRUE(maker.host.messages.empty());
}

TEST_F(TuplesTest, UnknownNumberDetectionRestoresANoiselessTupleSeries) {
    makeSeries(40, kTuple);
    // Read from the series, so the expected values below follow the number of pulses the generator
    // actually placed.
    const int m = series->wImpulseQuantity;
    EXPECT_EQ(detectTuplesUnknownNumber(maker.host, maker.etalons, 3, kTuple.data(), 2, 40, 181, 100, &debugging,
                                        chains, series),
              1);
    expectWholeTruePlacement(*series);
    // Rounded up: 18 pulses make 6 groups and 19 make 7, the last of one pulse.
    EXPECT_EQ(series->wTupleGroups, (m + 2) / 3);
    EXPECT_EQ(series->lpTupleGroupLast[series->wTupleGroups - 1], m);
    EXPECT_EQ(chains->wPretenders, 1);
    EXPECT_EQ(chains->wQuanPulses, 0);
    // The number found goes here for the unknown number, while wQuanPulses stays 0; the
    // known-number detection fills wQuanPulses instead.
    EXPECT_EQ(chains->wSeekingPulsesQuantity, m);
    EXPECT_TRUE(maker.host.messages.empty());
}

TEST_F(TuplesTest, UnknownNumberRecognitionFindsTheTupleOfTheSeries) {
    makeSeries(40, kTuple);
    // a holds the same etalons as b turned by one, so the right answer rests on where a tuple
    // begins, not on which etalons it has.
    const std::vector<int32_t> a{7, 12, 3}, b = kTuple, c{2, 4};
    const int32_t sizes[] = {3, 3, 2};
    const int32_t* lists[] = {a.data(), b.data(), c.data()};
    EXPECT_EQ(recognizeTuplesUnknownNumber(maker.host, maker.etalons, sizes, lists, 3, 1, 40, 181, 100, &debugging,
                                           chains, series),
              2);
    EXPECT_EQ(series->wFoundTuple, 2);
    expectWholeTruePlacement(*series);
    EXPECT_EQ(chains->wSeekingPulsesQuantity, series->wImpulseQuantity);
    // A chain always begins with its tuple's first etalon: {7, 12, 3} cannot take pulse 0.
    for (int i = 0; i < chains->wPretenders; ++i) EXPECT_NE(chains->pulsesList[i][0], 12);
}

TEST_F(TuplesTest, FiveEtalonTupleWithThreePulsesAtMostIsSearchedOnThreeLayers) {
    const std::vector<int32_t> five{1, 3, 5, 7, 9};
    makeSeries(40, five, 4, 100, 30, 60);
    // Etalons are 20 long and start at least 30 apart: starts 0, 30 and 60 fit into 100 positions,
    // a fourth at 90 would reach 110.
    ASSERT_EQ(series->wMaxPulses, 3);
    // Debugging is on only so that the text of the second box reveals how many layers were
    // searched.
    debugging = 1;
    EXPECT_EQ(detectTuplesUnknownNumber(maker.host, maker.etalons, 5, five.data(), 1, 30, 60, 100, &debugging, chains,
                                        series),
              1);
    expectWholeTruePlacement(*series);
    // The count comes from the result. With at most three pulses the pass through five etalons
    // stays unfinished, which is why a single group is expected next.
    EXPECT_EQ(foundEtalons(*series), std::vector<int>(five.begin(), five.begin() + series->wFoundPulses));
    EXPECT_EQ(groupsOf(*series), (Groups{{1, series->wFoundPulses}}));
    ASSERT_EQ(maker.host.messages.size(), 2u);
    const std::string& steps = maker.host.messages[1].text;
    EXPECT_NE(steps.find("l=3\n"), std::string::npos);
    EXPECT_EQ(steps.find("l=4\n"), std::string::npos);
}

TEST_F(TuplesTest, DebuggingShowsTwoBoxesPerSearchAndIsClearedAfterwards) {
    makeSeries(40, kTuple);
    debugging = 1;
    EXPECT_EQ(detectTuplesUnknownNumber(maker.host, maker.etalons, 3, kTuple.data(), 1, 40, 181, 100, &debugging,
                                        chains, series),
              1);
    // The run sets the flag back itself, so one request gives the boxes of one run.
    EXPECT_EQ(debugging, 0);
    ASSERT_EQ(maker.host.messages.size(), 2u);
    for (const RecordedMessage& box : maker.host.messages) {
        EXPECT_EQ(box.caption, " About TuplesDetection ");
        EXPECT_EQ(box.icon, MessageIcon::None);
    }
    EXPECT_EQ(maker.host.messages[0].text.rfind("omega_minus - omega_tilda: ", 0), 0u);
    EXPECT_EQ(maker.host.messages[1].text.rfind("omega_minus x omega_tilda: ", 0), 0u);
    EXPECT_NE(maker.host.messages[1].text.find("l=1\n "), std::string::npos);

    // The flag cleared, the next run shows nothing; set again, recognition shows two per tuple.
    EXPECT_EQ(detectTuplesUnknownNumber(maker.host, maker.etalons, 3, kTuple.data(), 1, 40, 181, 100, &debugging,
                                        chains, series),
              1);
    EXPECT_EQ(maker.host.messages.size(), 2u);
    debugging = 1;
    const int32_t sizes[] = {3, 1, 2};
    const int32_t one[] = {4}, two[] = {5, 6};
    const int32_t* lists[] = {kTuple.data(), one, two};
    EXPECT_EQ(recognizeTuplesUnknownNumber(maker.host, maker.etalons, sizes, lists, 3, 1, 40, 181, 100, &debugging,
                                           chains, series),
              1);
    // The 2 boxes from before plus 2 for each of the 3 tuples.
    EXPECT_EQ(maker.host.messages.size(), 8u);
    EXPECT_EQ(debugging, 0);
}

TEST_F(TuplesTest, UnknownNumberWithoutAnyChainWritesNoPulsesAndNoGroups) {
    makeSeries(40, kTuple);
    // Pulse bounds that admit no count leave F, S and Z empty.
    series->wMinPulses = static_cast<uint16_t>(series->wMaxPulses + 1);
    // Old results that the run has to overwrite with 0, as it ends normally without a chain. A
    // failed allocation, by contrast, leaves them alone, as the allocation test shows.
    series->wFoundPulses = 5;
    series->wTupleGroups = 2;
    debugging = 1;
    EXPECT_EQ(detectTuplesUnknownNumber(maker.host, maker.etalons, 3, kTuple.data(), 1, 40, 181, 100, &debugging,
                                        chains, series),
              1);
    EXPECT_EQ(series->wFoundPulses, 0);
    EXPECT_EQ(series->wTupleGroups, 0);
    EXPECT_EQ(chains->wPretenders, 0);
    EXPECT_EQ(chains->wSeekingPulsesQuantity, 0);
    EXPECT_EQ(debugging, 0);
    const int32_t size = 3;
    const int32_t* list = kTuple.data();
    series->wFoundTuple = 4;
    // A null flag is accepted here as a run without debugging.
    EXPECT_EQ(recognizeTuplesUnknownNumber(maker.host, maker.etalons, &size, &list, 1, 1, 40, 181, 100, nullptr, chains,
                                           series),
              0);
    EXPECT_EQ(series->wFoundTuple, 0);
    EXPECT_EQ(series->wFoundPulses, 0);
    EXPECT_EQ(chains->wPretenders, 0);
}

// Every allocation of a run failing in turn: the named message box for the tables the
// run reports, 0, the series and (for the unknown number) the flag untouched, no leak.
TEST_F(TuplesTest, AllocationFailuresAreReportedAndReleaseEverything) {
    makeSeries(40, kTuple, 4, 400, 40, 181);
    const int32_t sizes[] = {3, 2};
    const int32_t two[] = {7, 12};
    const int32_t* lists[] = {kTuple.data(), two};
    // messages[i] belongs to the failure of allocation i + 1. A failure beyond the list is
    // expected to return 0 with no box.
    struct Run {
        const char* name;
        std::function<int()> run;
        std::vector<const char*> messages;  // of the first allocations, in order
    };
    const Run runs[] = {
        {"detect known",
         [&] {
             return detectTuplesKnownNumber(maker.host, maker.etalons, 3, kTuple.data(), 2, 40, 181, 100, chains,
                                            series);
         },
         {"Нет памяти для ppDw!", "Нет памяти для ppDw[m]!"}},
        {"recognize known",
         [&] {
             return recognizeTuplesKnownNumber(maker.host, maker.etalons, sizes, lists, 2, 2, 40, 181, 100, chains,
                                               series);
         },
         {"Нет памяти для ppDw!", "Нет памяти для ppDw[]!"}},
        {"detect unknown",
         [&] {
             return detectTuplesUnknownNumber(maker.host, maker.etalons, 3, kTuple.data(), 1, 40, 181, 100, &debugging,
                                              chains, series);
         },
         {"Нет памяти для EtalonsPartialEnergy!", "Нет памяти для G_on_layers!", "Нет памяти для G_on_layers!"}},
        {"recognize unknown",
         [&] {
             return recognizeTuplesUnknownNumber(maker.host, maker.etalons, sizes, lists, 2, 1, 40, 181, 100,
                                                 &debugging, chains, series);
         },
         {"Нет памяти для EtalonsPartialEnergy!", "Нет памяти для G_on_layers!"}},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        // TearDown completes the check: it compares the live count after these runs, so a block
        // leaked by one failure makes the test fail.
        forEachAllocationFailure(kFewAllocations, [&](long n) {
            maker.host.messages.clear();
            // Marks set anew for each n. A failed run must leave them, while a completed one
            // replaces wFoundPulses.
            series->wFoundPulses = 77;
            series->wTupleGroups = 55;
            debugging = 1;
            // Armed last, so the count starts with the run's own allocations.
            failNthAllocation(n);
            const int result = r.run();
            if (injectedFailurePending()) {  // the run allocated less than n blocks
                EXPECT_EQ(series->wFoundPulses, series->wImpulseQuantity);
                return;
            }
            // For detection this 0 marks the failure, as the tests above get 1 from it even
            // without a chain.
            EXPECT_EQ(result, 0) << "allocation " << n;
            EXPECT_EQ(series->wFoundPulses, 77);
            EXPECT_EQ(series->wTupleGroups, 55);
            // Still set, so a repeated run would show its boxes. The known-number runs do not take
            // the flag.
            EXPECT_EQ(debugging, 1);
            if (n <= static_cast<long>(r.messages.size())) {
                ASSERT_EQ(maker.host.messages.size(), 1u) << "allocation " << n;
                EXPECT_EQ(maker.host.messages[0].text, r.messages[n - 1]);
                EXPECT_FALSE(maker.host.messages[0].caption.has_value());
            } else {
                EXPECT_TRUE(maker.host.messages.empty()) << "allocation " << n;
            }
        });
    }
}

TEST_F(TuplesTest, DispatchRunsTheTupleProcessingOfTaskAndSeriesType) {
    makeSeries(40, kTuple);
    // The series' own tuple is second, so recognition gives 2 where detection gives 1.
    const int32_t sizes[] = {2, 3};
    const int32_t other[] = {9, 10};
    const int32_t* lists[] = {other, kTuple.data()};
    ProcessingInputs inputs;
    inputs.etalons = maker.etalons;
    inputs.etalonsNumber = 20;
    inputs.wTmin = 40;
    inputs.wTmax = 181;
    inputs.subsetLength = 3;
    inputs.selectedSubset = kTuple.data();
    inputs.subsetRows = 2;
    inputs.subsetSizes = sizes;
    inputs.subsetLists = lists;
    inputs.debuggingRepeat = &debugging;
    struct Case {
        uint16_t taskCase, seriesType;
        ProcessingAlgorithm algorithm;
        int result;
    };
    const Case cases[] = {
        {36, 36, ProcessingAlgorithm::DetectTuplesKnownNumber, 1},
        {40, 36, ProcessingAlgorithm::RecognizeTuplesKnownNumber, 2},
        {36, 40, ProcessingAlgorithm::DetectTuplesUnknownNumber, 1},
        {40, 40, ProcessingAlgorithm::RecognizeTuplesUnknownNumber, 2},
    };
    // One series of type 40 serves the four cases. c.seriesType only steers the choice, so the
    // known-number algorithms run on it as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "task " << c.taskCase << ", series type " << c.seriesType);
        const ProcessingAlgorithm algorithm =
            chooseProcessingAlgorithm(ProcessingCaller::Menu, c.taskCase, c.seriesType);
        EXPECT_EQ(algorithm, c.algorithm);
        // Reset, so that no case can pass on the pulse count left by the case before it.
        series->wFoundPulses = 0;
        const ProcessingOutcome outcome = runProcessingAlgorithm(maker.host, algorithm, inputs, chains, series);
        EXPECT_EQ(outcome.status, ProcessingStatus::Ran);
        EXPECT_EQ(outcome.result, c.result);
        expectWholeTruePlacement(*series);
    }
}
