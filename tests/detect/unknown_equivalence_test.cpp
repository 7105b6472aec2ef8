// The processings with an unknown number of pulses and alphabet recognition against
// their straightforward references on many seeded series: every result, chain list,
// distance and tie-break must be the same.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "detect/alphabet_recognition.h"
#include "detect/unknown_number.h"
#include "model/subsets.h"
#include "platform/allocation.h"
#include "processing_fixture.h"
#include "series_recipes.h"
#include "shell/commands/panel_commands.h"
#include "tests/reference/reference_alphabet_recognition.h"
#include "tests/reference/reference_unknown_number.h"

namespace {
// Seeds run from 1 to 24, so the candidate test makes 2 pairs × 3 energies × 24 seeds × 2 series
// types = 288 comparisons, and each alphabet driver makes 144.
constexpr int kSeeds = 24;
const uint16_t kSavedEnergies[] = {50, 75, 100};
// Now and then a tight geometry (tmin close to tmax) whose position sets overflow their
// capacity.
constexpr RecipeRanges kSmall = {.seedFactor = 104729,
                                 .length = 200,
                                 .lengthSpread = 140,
                                 .tmin = 13,
                                 .tminSpread = 10,
                                 .gap = 0,
                                 .gapSpread = 30,
                                 .tightEvery = 5,
                                 .noiseStep = 30,
                                 .noiseSteps = 3,
                                 .tuple = false};

// Two to four alphabets of one to four etalons; the series is drawn from the first, and
// sometimes an alphabet repeats an earlier one so that their distances tie.
struct Alphabets {
    // One inner list of etalon numbers per alphabet. Numbers are drawn independently, so one list
    // may hold the same number twice.
    std::vector<std::vector<int32_t>> lists;
    // The first list again, narrowed to the type that the recipe's choice takes.
    std::vector<uint16_t> choice;
};

// Everything comes from one generator through plain remainders, so a seed gives the same alphabets
// on each run and a failing seed can be replayed. Adding, removing or reordering a draw changes
// the alphabets of every seed.
Alphabets alphabetsFor(uint32_t seed) {
    std::mt19937 draw(seed);
    Alphabets a;
    a.lists.resize(2 + draw() % 3);
    for (auto& list : a.lists) {
        list.resize(1 + draw() % 4);
        for (int32_t& number : list) number = static_cast<int32_t>(1 + draw() % 20);
    }
    // There are at least two lists, so front and back are different elements and the copy makes a
    // real duplicate. It overwrites the last list and leaves the first as it was, so the choice
    // taken below still matches the first alphabet.
    if (draw() % 3 == 0) a.lists.back() = a.lists.front();
    for (int32_t number : a.lists.front()) a.choice.push_back(static_cast<uint16_t>(number));
    return a;
}

// Writes the alphabets into the series header through the panel command. The function returns void
// because ASSERT_EQ needs that; a failed assertion leaves only this function, and the caller goes
// on with the comparison.
void storeAlphabets(const Alphabets& a, SeriesHeader& series) {
    std::vector<int32_t> sizes;
    std::vector<const int32_t*> lists;
    for (const auto& list : a.lists) {
        // The two vectors run in parallel: entry i of sizes is the length of the list that entry i
        // of lists points to. The pointers borrow from the alphabets, which must stay unchanged
        // until the call below returns.
        sizes.push_back(static_cast<int32_t>(list.size()));
        lists.push_back(list.data());
    }
    HeadlessHost host;
    ASSERT_EQ(addSelectedAlphabetsToSeriesHeader(host, sizes.data(), lists.data(), static_cast<int32_t>(sizes.size()),
                                                 4, 4, 1, &series),
              1);
}

using CandidateAlgorithm = decltype(&detectUnknownNumber);
using AlphabetAlgorithm = decltype(&recognizeAlphabetKnownNumber);

// Both functions share one signature, so the same wrapper can call either of them with identical
// arguments.
struct CandidatePair {
    const char* name;
    CandidateAlgorithm production;
    CandidateAlgorithm reference;
};

struct AlphabetPair {
    const char* name;
    AlphabetAlgorithm production;
    AlphabetAlgorithm reference;
    // The series types this pair is run on. Each type goes into the recipe and also into the seed
    // of the alphabets.
    std::vector<uint16_t> seriesTypes;
};

const CandidatePair kCandidatePairs[] = {
    {"detection", detectUnknownNumber, referenceDetectUnknownNumber},
    {"recognition", recognizeUnknownNumber, referenceRecognizeUnknownNumber},
};

// The tests below pick entries by index, 0 for the known number and 1 for the unknown, so the
// order must stay.
const AlphabetPair kAlphabetPairs[] = {
    {"known number", recognizeAlphabetKnownNumber, referenceRecognizeAlphabetKnownNumber, {1, 2}},
    {"unknown number", recognizeAlphabetUnknownNumber, referenceRecognizeAlphabetUnknownNumber, {4, 8}},
};
}  // namespace

TEST(UnknownNumberEquivalence, DetectionAndRecognitionMatchTheirReferences) {
    SeriesMaker maker(12);
    // Read after the maker is built, so that whatever the maker holds belongs to the baseline. The
    // final check runs while the maker is still alive and thus compares like with like.
    const long live = liveAllocationCount();
    for (const CandidatePair& pair : kCandidatePairs) {
        SCOPED_TRACE(pair.name);
        for (uint16_t p : kSavedEnergies) {
            SCOPED_TRACE(testing::Message() << "saved energy " << p);
            for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
                for (uint16_t type : {4, 8}) {
                    SeriesRecipe recipe = smallRecipe(seed, type, kSmall);
                    // The seed mixes in the type, so types 4 and 8 get differently seeded draws:
                    // seed 1 gives 41 and 45. The saved energy is left out, so all three energies
                    // search the same candidates.
                    std::vector<uint16_t> list = candidatesFor(seed * 37 + type, 5);
                    auto run = [&](CandidateAlgorithm algorithm) {
                        // The algorithm is captured by value because it is a parameter of the
                        // outer lambda and is gone once that returns. The rest is captured by
                        // reference and outlives the comparison.
                        return [&, algorithm](Host& host, ChainsHeader* chains, SeriesHeader* series) {
                            return algorithm(host, maker.etalons, static_cast<uint16_t>(list.size()), list.data(),
                                             recipe.tmin, recipe.tmax, p, chains, series);
                        };
                    };
                    expectSameProcessing(maker, seed, recipe, run(pair.production), run(pair.reference));
                }
            }
        }
    }
    EXPECT_EQ(liveAllocationCount(), live);
}

// One driver on every seed, saved energy and series type of its own.
static void expectSameAlphabetRecognition(const AlphabetPair& pair) {
    SeriesMaker maker(12);
    const long live = liveAllocationCount();
    for (uint16_t p : kSavedEnergies) {
        SCOPED_TRACE(testing::Message() << "saved energy " << p);
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            for (uint16_t type : pair.seriesTypes) {
                SeriesRecipe recipe = smallRecipe(seed, type, kSmall);
                // As with the candidates, the energy takes no part in the seed: seed 1 with type 4
                // draws from 45 at each energy.
                Alphabets alphabets = alphabetsFor(seed * 41 + type);
                recipe.choice = alphabets.choice;
                auto run = [&](AlphabetAlgorithm algorithm) {
                    return [&, algorithm](Host& host, ChainsHeader* chains, SeriesHeader* series) {
                        return algorithm(host, maker.etalons, recipe.tmin, recipe.tmax, p, chains, series);
                    };
                };
                // These algorithms take no candidate list, so the alphabets can reach them only
                // through the series header. The last argument is the hook that stores them there.
                expectSameProcessing(maker, seed, recipe, run(pair.production), run(pair.reference),
                                     [&](SeriesHeader& series) { storeAlphabets(alphabets, series); });
            }
        }
    }
    EXPECT_EQ(liveAllocationCount(), live);
}

TEST(UnknownNumberEquivalence, AlphabetRecognitionWithAKnownNumberMatchesItsReference) {
    expectSameAlphabetRecognition(kAlphabetPairs[0]);
}

TEST(UnknownNumberEquivalence, AlphabetRecognitionWithAnUnknownNumberMatchesItsReference) {
    expectSameAlphabetRecognition(kAlphabetPairs[1]);
}

TEST(UnknownNumberEquivalence, AtTheProgramDefaults) {
    SeriesMaker maker(20);
    std::vector<uint16_t> all(20);
    // Etalon numbers count from 1, so the list is 1..20 and not the array indices 0..19.
    for (uint16_t e = 0; e < 20; ++e) all[e] = static_cast<uint16_t>(e + 1);
    for (const CandidatePair& pair : kCandidatePairs) {
        for (uint16_t p : {75, 100}) {
            SCOPED_TRACE(testing::Message() << pair.name << ", saved energy " << p);
            SeriesRecipe recipe;  // L 1200, n 20, tmin 40, tmax 181, noise 20
            recipe.seriesType = 4;
            auto run = [&](CandidateAlgorithm algorithm) {
                return [&, algorithm](Host& host, ChainsHeader* chains, SeriesHeader* series) {
                    // The literals 20, 40 and 181 repeat the recipe defaults noted above. If those
                    // defaults change, these must change with them.
                    return algorithm(host, maker.etalons, 20, all.data(), 40, 181, p, chains, series);
                };
            };
            expectSameProcessing(maker, 5, recipe, run(pair.production), run(pair.reference));
        }
    }
}
