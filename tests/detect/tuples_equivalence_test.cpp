// The tuple processings against their straightforward references on many seeded tuple
// series of both types: results, chain lists, tuple groups and tie-breaks must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "detect/tuples_known_number.h"
#include "detect/tuples_unknown_number.h"
#include "model/pulse_bounds.h"
#include "platform/allocation.h"
#include "processing_fixture.h"
#include "series_recipes.h"
#include "tests/reference/reference_tuples.h"

namespace {
// Forty seeds in a row reach each combination of seed % 2, seed % 3 and seed % 4, which repeat
// after twelve; the tests use these to vary the proceeding, p, the tuple and the windows.
constexpr uint32_t kSeeds = 40;
// Short tuple series of the given type, built on a random tuple.
constexpr RecipeRanges kTupleSeries = {.seedFactor = 104729,
                                       .length = 200,
                                       .lengthSpread = 140,
                                       .tmin = 14,
                                       .tminSpread = 10,
                                       .gap = 12,
                                       .gapSpread = 30,
                                       .tightEvery = 0,
                                       .noiseStep = 25,
                                       .noiseSteps = 4,
                                       .tuple = true};

// Stage runs of one to three positions (tmin 1..3), and tight geometries (tmax at most
// tmin + 2) whose position sets overflow their capacity.
constexpr RecipeRanges kShortRunSeries = {.seedFactor = 7907,
                                          .length = 90,
                                          .lengthSpread = 120,
                                          .tmin = 1,
                                          .tminSpread = 3,
                                          .gap = 12,
                                          .gapSpread = 20,
                                          .tightEvery = 0,
                                          .noiseStep = 25,
                                          .noiseSteps = 4,
                                          .tuple = true};
// The ranges of kTupleSeries again; apart from the seed factor only tightEvery differs.
constexpr RecipeRanges kTightTupleSeries = {.seedFactor = 6959,
                                            .length = 200,
                                            .lengthSpread = 140,
                                            .tmin = 14,
                                            .tminSpread = 10,
                                            .gap = 12,
                                            .gapSpread = 30,
                                            .tightEvery = 2,
                                            .noiseStep = 25,
                                            .noiseSteps = 4,
                                            .tuple = true};

// The tuples to recognise among: the series' own tuple at a random place among others.
struct TupleList {
    // Owns the numbers that lists points to. A moved TupleList keeps its pointers valid, since the
    // inner buffers move along; a copy would still point into the tuples of the source.
    std::vector<std::vector<int32_t>> tuples;
    std::vector<int32_t> sizes;
    std::vector<const int32_t*> lists;
};

// Makes one to four tuples, the same ones for the same seed. The own tuple overwrites a drawn one,
// so with a single tuple the list holds nothing else. Pointers are collected last, because
// assigning to a tuple can move its buffer.
TupleList tupleListFor(uint32_t seed, const std::vector<int32_t>& own) {
    std::mt19937 draw(seed);
    TupleList list;
    list.tuples.resize(1 + draw() % 4);
    for (auto& tuple : list.tuples) tuple = randomEtalons<int32_t>(draw, 5);
    list.tuples[draw() % list.tuples.size()] = own;
    for (const auto& tuple : list.tuples) {
        list.sizes.push_back(static_cast<int32_t>(tuple.size()));
        list.lists.push_back(tuple.data());
    }
    return list;
}

// Tuples that share etalons with the series' own, so that the recognition matches each
// etalon once for several tuples and layers: the own tuple turned round by one, the own
// tuple twice (equal distances), its first etalon alone, one etalon more than the
// series can hold pulses (only the first ones become layers) and an empty tuple, in an
// order drawn from the seed.
TupleList sharedTupleListFor(uint32_t seed, const std::vector<int32_t>& own, uint16_t maxPulses) {
    // own must hold at least one etalon: its front is read and its size is a divisor.
    std::mt19937 draw(seed);
    TupleList list;
    // For own {3, 7, 12} this becomes {7, 12, 3}.
    std::vector<int32_t> turned(own.begin() + 1, own.end()), longer;
    turned.push_back(own.front());
    // Repeats own up to maxPulses + 1 entries: with maxPulses 4 and own {3, 7, 12} that is 3, 7,
    // 12, 3, 7. The last entry is then replaced by a draw from 1 to 20, so only the entry beyond
    // the layers can break the cycle.
    for (std::size_t i = 0; i <= maxPulses; ++i) longer.push_back(own[i % own.size()]);
    longer.back() = static_cast<int32_t>(1 + draw() % 20);
    list.tuples = {turned, own, {own.front()}, own, {}};
    if (maxPulses < 40) list.tuples.push_back(longer);
    // Shuffled before the sizes and pointers are gathered, so that both follow the drawn order.
    std::shuffle(list.tuples.begin(), list.tuples.end(), draw);
    for (const auto& tuple : list.tuples) {
        list.sizes.push_back(static_cast<int32_t>(tuple.size()));
        list.lists.push_back(tuple.data());
    }
    return list;
}

using DetectTuples = decltype(&detectTuplesKnownNumber);
using RecognizeTuples = decltype(&recognizeTuplesKnownNumber);
using DetectTuplesUnknown = decltype(&detectTuplesUnknownNumber);
using RecognizeTuplesUnknown = decltype(&recognizeTuplesUnknownNumber);

// Binds one algorithm to its arguments, leaving the host, chain list and series for the comparison
// to supply. The reference goes through the same function type as the tested code, so both get
// identical arguments. The tuple and recipe are copied into the result, while maker is held by
// reference and must outlive it.
Processing detectKnown(DetectTuples algorithm, SeriesMaker& maker, const std::vector<int32_t>& tuple,
                       uint16_t proceeding, const SeriesRecipe& r, uint16_t p) {
    return [=, &maker](Host& host, ChainsHeader* chains, SeriesHeader* series) {
        return algorithm(host, maker.etalons, static_cast<int32_t>(tuple.size()), tuple.data(), proceeding, r.tmin,
                         r.tmax, p, chains, series);
    };
}

Processing recognizeKnown(RecognizeTuples algorithm, SeriesMaker& maker, const TupleList& list, uint16_t proceeding,
                          const SeriesRecipe& r, uint16_t p) {
    // list is held by reference, so it must live until the comparison is over; a temporary would
    // not do. A copy would gain nothing, as its pointers would still lead into the original.
    return [=, &maker, &list](Host& host, ChainsHeader* chains, SeriesHeader* series) {
        return algorithm(host, maker.etalons, list.sizes.data(), list.lists.data(),
                         static_cast<int32_t>(list.sizes.size()), proceeding, r.tmin, r.tmax, p, chains, series);
    };
}

Processing detectUnknown(DetectTuplesUnknown algorithm, SeriesMaker& maker, const std::vector<int32_t>& tuple,
                         const SeriesRecipe& r, uint16_t p) {
    return [=, &maker](Host& host, ChainsHeader* chains, SeriesHeader* series) {
        // Proceeding is fixed at 1 and the debugging flag is null; the debugging texts have a test
        // of their own below.
        return algorithm(host, maker.etalons, static_cast<int32_t>(tuple.size()), tuple.data(), 1, r.tmin, r.tmax, p,
                         nullptr, chains, series);
    };
}

Processing recognizeUnknown(RecognizeTuplesUnknown algorithm, SeriesMaker& maker, const TupleList& list,
                            const SeriesRecipe& r, uint16_t p) {
    return [=, &maker, &list](Host& host, ChainsHeader* chains, SeriesHeader* series) {
        return algorithm(host, maker.etalons, list.sizes.data(), list.lists.data(),
                         static_cast<int32_t>(list.sizes.size()), 1, r.tmin, r.tmax, p, nullptr, chains, series);
    };
}

}  // namespace

TEST(TuplesEquivalence, KnownNumberMatchesTheReference) {
    SeriesMaker maker(12);
    // Taken once maker exists, so its own blocks belong to the baseline and the final check sees
    // only what the runs left behind.
    const long live = liveAllocationCount();
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const SeriesRecipe recipe = smallRecipe(seed, 36, kTupleSeries);
        // Cycles through 75, 100 and 50 for seeds 1, 2 and 3.
        const uint16_t p = static_cast<uint16_t>(50 + seed % 3 * 25);
        // Odd seeds take proceeding 2, even seeds 1.
        const uint16_t proceeding = static_cast<uint16_t>(1 + seed % 2);
        const TupleList list = tupleListFor(seed, recipe.subset);
        // Detection is also given a foreign tuple now and then: chains then come hard.
        const std::vector<int32_t>& tuple = seed % 4 == 0 ? list.tuples.front() : recipe.subset;
        expectSameProcessing(maker, seed, recipe,
                             detectKnown(detectTuplesKnownNumber, maker, tuple, proceeding, recipe, p),
                             detectKnown(referenceDetectTuplesKnownNumber, maker, tuple, proceeding, recipe, p));
        // Only the recognition gets this change to the windows, on each third seed; the detection
        // above runs on the series as made.
        auto tweak = [seed](SeriesHeader& s) {
            if (seed % 3 == 0) disturbWindows(seed, s);
        };
        expectSameProcessing(
            maker, seed, recipe, recognizeKnown(recognizeTuplesKnownNumber, maker, list, proceeding, recipe, p),
            recognizeKnown(referenceRecognizeTuplesKnownNumber, maker, list, proceeding, recipe, p), tweak);
    }
    EXPECT_EQ(liveAllocationCount(), live);
}

TEST(TuplesEquivalence, UnknownNumberMatchesTheReference) {
    // A named object, so it stays in force to the end of the test; being declared first, it also
    // outlasts maker.
    const GarbageInWorkingBlocks garbage;
    SeriesMaker maker(12);
    const long live = liveAllocationCount();
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        for (uint16_t type : {40, 4}) {
            SeriesRecipe recipe = smallRecipe(seed, type, kTupleSeries);
            // Copied before the subset is cleared: type 4 still needs a tuple to search for and to
            // put in the list.
            const std::vector<int32_t> tuple = recipe.subset;
            // A series of type 4 holds no tuple: the search meets etalons in any order.
            if (type == 4) recipe.subset.clear();
            const uint16_t p = static_cast<uint16_t>(50 + seed % 3 * 25);
            const TupleList list = tupleListFor(seed, tuple);
            expectSameProcessing(maker, seed, recipe, detectUnknown(detectTuplesUnknownNumber, maker, tuple, recipe, p),
                                 detectUnknown(referenceDetectTuplesUnknownNumber, maker, tuple, recipe, p));
            expectSameProcessing(maker, seed, recipe,
                                 recognizeUnknown(recognizeTuplesUnknownNumber, maker, list, recipe, p),
                                 recognizeUnknown(referenceRecognizeTuplesUnknownNumber, maker, list, recipe, p));
        }
    }
    EXPECT_EQ(liveAllocationCount(), live);
}

TEST(TuplesEquivalence, UnknownNumberWithShortRunsTightGeometriesAndSharedEtalons) {
    const GarbageInWorkingBlocks garbage;
    SeriesMaker maker(12);
    const long live = liveAllocationCount();
    for (const RecipeRanges& ranges : {kShortRunSeries, kTightTupleSeries}) {
        // Sixteen seeds still give p each of its three values.
        for (uint32_t seed = 1; seed <= 16; ++seed) {
            const SeriesRecipe recipe = smallRecipe(seed, 40, ranges);
            const uint16_t p = static_cast<uint16_t>(50 + seed % 3 * 25);
            // The pulse limit for this geometry, with 12 as given to maker. sharedTupleListFor
            // builds its longest tuple one etalon past it, so a wrong limit here would miss that
            // edge.
            const uint16_t maxPulses =
                computePulseBounds(recipe.length, 12, recipe.tmin, recipe.tmax).withLeastOne().wMax;
            const TupleList list = sharedTupleListFor(seed, recipe.subset, maxPulses);
            expectSameProcessing(maker, seed, recipe,
                                 detectUnknown(detectTuplesUnknownNumber, maker, recipe.subset, recipe, p),
                                 detectUnknown(referenceDetectTuplesUnknownNumber, maker, recipe.subset, recipe, p));
            expectSameProcessing(maker, seed, recipe,
                                 recognizeUnknown(recognizeTuplesUnknownNumber, maker, list, recipe, p),
                                 recognizeUnknown(referenceRecognizeTuplesUnknownNumber, maker, list, recipe, p));
        }
    }
    EXPECT_EQ(liveAllocationCount(), live);
}

// The longest series the settings admit, with few pulses: the tables span every
// position of it.
TEST(TuplesEquivalence, UnknownNumberOnTheLongestSeries) {
    const GarbageInWorkingBlocks garbage;
    SeriesMaker maker(20);
    SeriesRecipe recipe;
    recipe.seriesType = 40;
    // The largest value an int16_t can hold. Starts 1500 to 2300 apart leave room for roughly 14
    // to 22 pulses on this length.
    recipe.length = 32767;
    recipe.tmin = 1500;
    recipe.tmax = 2300;
    recipe.subset = {3, 7, 12};
    TupleList list;
    list.tuples = {{7, 12, 3}, recipe.subset};  // the same etalons on other layers first
    for (const auto& tuple : list.tuples) {
        // Both tuples have three etalons; a tuple of another length needs its own size here.
        list.sizes.push_back(3);
        list.lists.push_back(tuple.data());
    }
    expectSameProcessing(maker, 3, recipe, detectUnknown(detectTuplesUnknownNumber, maker, recipe.subset, recipe, 75),
                         detectUnknown(referenceDetectTuplesUnknownNumber, maker, recipe.subset, recipe, 75));
    expectSameProcessing(maker, 3, recipe, recognizeUnknown(recognizeTuplesUnknownNumber, maker, list, recipe, 100),
                         recognizeUnknown(referenceRecognizeTuplesUnknownNumber, maker, list, recipe, 100));
}

TEST(TuplesEquivalence, AtTheProgramDefaults) {
    const GarbageInWorkingBlocks garbage;
    SeriesMaker maker(20);
    SeriesRecipe recipe;  // L 1200, n 20, tmin 40, tmax 181, 18 pulses, noise 20
    recipe.subset = {3, 7, 12};
    recipe.seriesType = 36;
    // One list serves both series types below. It includes the subset, so the subset is set first.
    const TupleList list = tupleListFor(9, recipe.subset);
    expectSameProcessing(maker, 5, recipe, detectKnown(detectTuplesKnownNumber, maker, recipe.subset, 2, recipe, 100),
                         detectKnown(referenceDetectTuplesKnownNumber, maker, recipe.subset, 2, recipe, 100));
    expectSameProcessing(maker, 5, recipe, recognizeKnown(recognizeTuplesKnownNumber, maker, list, 2, recipe, 75),
                         recognizeKnown(referenceRecognizeTuplesKnownNumber, maker, list, 2, recipe, 75));
    // The closures copy the recipe when they are built, so this change reaches only the
    // comparisons that follow.
    recipe.seriesType = 40;
    expectSameProcessing(maker, 5, recipe, detectUnknown(detectTuplesUnknownNumber, maker, recipe.subset, recipe, 100),
                         detectUnknown(referenceDetectTuplesUnknownNumber, maker, recipe.subset, recipe, 100));
    expectSameProcessing(maker, 5, recipe, recognizeUnknown(recognizeTuplesUnknownNumber, maker, list, recipe, 75),
                         recognizeUnknown(referenceRecognizeTuplesUnknownNumber, maker, list, recipe, 75));
}

TEST(TuplesEquivalence, DebuggingTextsMatchTheReference) {
    SeriesMaker maker(12);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        const SeriesRecipe recipe = smallRecipe(seed, 40, kTupleSeries);
        const TupleList list = tupleListFor(seed, recipe.subset);
        // One flag for each implementation: a run sets its flag back to 0, so a shared one would
        // leave the second run without boxes.
        int32_t flags[2] = {1, 1};
        // Written out because recognizeUnknown passes a null flag. The two runs differ only in
        // algorithm and flag.
        auto run = [&](RecognizeTuplesUnknown algorithm, int32_t* flag) -> Processing {
            return [=, &maker, &list](Host& host, ChainsHeader* chains, SeriesHeader* series) {
                return algorithm(host, maker.etalons, list.sizes.data(), list.lists.data(),
                                 static_cast<int32_t>(list.sizes.size()), 1, recipe.tmin, recipe.tmax, 75, flag, chains,
                                 series);
            };
        };
        // Cleared for each seed, so the count below covers these two runs alone.
        maker.host.messages.clear();
        expectSameProcessing(maker, seed, recipe, run(recognizeTuplesUnknownNumber, &flags[0]),
                             run(referenceRecognizeTuplesUnknownNumber, &flags[1]));
        const auto& boxes = maker.host.messages;
        // Two boxes per tuple from each implementation: three tuples give 12 boxes, and box 0 is
        // compared with box 6, box 5 with box 11. The count is asserted first, since the loop
        // pairs the two halves by index.
        ASSERT_EQ(boxes.size(), 4 * list.sizes.size());
        for (std::size_t i = 0; i < boxes.size() / 2; ++i) EXPECT_EQ(boxes[i].text, boxes[i + boxes.size() / 2].text);
        EXPECT_EQ(flags[0], 0);
        EXPECT_EQ(flags[1], 0);
    }
}
