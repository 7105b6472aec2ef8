// Production processings against their straightforward references on many seeded
// series: every result, chain list, distance and tie-break must be the same.
#include <gtest/gtest.h>

#include <vector>

#include "detect/known_number.h"
#include "detect/piece_matching.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "processing_fixture.h"
#include "series_recipes.h"
#include "tests/reference/reference_known_number.h"
#include "tests/reference/reference_piece_matching.h"

namespace {
constexpr int kSeeds = 24;
const uint16_t kSavedEnergies[] = {50, 75, 100};
constexpr RecipeRanges kSmall = {.seedFactor = 7919,
                                 .length = 220,
                                 .lengthSpread = 120,
                                 .tmin = 14,
                                 .tminSpread = 10,
                                 .gap = 10,
                                 .gapSpread = 30,
                                 .tightEvery = 0,
                                 .noiseStep = 30,
                                 .noiseSteps = 3,
                                 .tuple = false};

// Binds the arguments that both sides of a pair share and leaves the host, chains and series to
// the caller. The list is captured by value, so list.data() points into the closure's own copy and
// the caller's vector may go away. The maker is captured by reference and must outlive the
// returned Processing.
Processing knownNumber(decltype(&detectKnownNumber) algorithm, SeriesMaker& maker, const std::vector<uint16_t>& list,
                       uint16_t tmin, uint16_t tmax, uint16_t p) {
    return [=, &maker](Host& host, ChainsHeader* chains, SeriesHeader* series) {
        return algorithm(host, maker.etalons, static_cast<uint16_t>(list.size()), list.data(), tmin, tmax, p, chains,
                         series);
    };
}

// Both pointers take the type of detectKnownNumber, so recognition and the two references must
// keep exactly that signature for the table below to compile.
struct KnownNumberPair {
    const char* name;
    decltype(&detectKnownNumber) production;
    decltype(&detectKnownNumber) reference;
};

const KnownNumberPair kKnownNumber[] = {
    {"detection", detectKnownNumber, referenceDetectKnownNumber},
    {"recognition", recognizeKnownNumber, referenceRecognizeKnownNumber},
};
}  // namespace

// Compares three ways to the same piece: bestPieces over a range, bestPiece at one position, and
// the literal scan. Etalon, begin and end are compared as well as cost, so a different choice
// among equally cheap pieces fails too.
TEST(Equivalence, BestPiecesMatchTheLiteralScanAtEveryPosition) {
    SeriesMaker maker(20);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SeriesRecipe recipe;
        recipe.noise = static_cast<int16_t>(seed * 15);
        recipe.seriesType = 2;
        recipe.makingEnergy = 50;
        SeriesHeader* series = maker.make(seed, recipe);
        // The values include the extremes 0 and 100 and their direct neighbours. As p is also
        // added to the seed of the candidate list, the energies do not all run on the same request
        // to candidatesFor.
        for (uint16_t p : {0, 1, 50, 75, 99, 100}) {
            std::vector<uint16_t> list = candidatesFor(seed + p, 6);
            std::vector<int32_t> words(pieceCandidatesWords(static_cast<int32_t>(list.size()), 20));
            // The count and the length 20 must be the ones the buffer was sized with above, and
            // words must stay alive and keep its size while candidates is in use.
            PieceCandidates candidates = bindPieceCandidates(static_cast<int32_t>(list.size()), 20, words.data());
            std::vector<ReferenceCandidate> reference;
            for (std::size_t c = 0; c < list.size(); ++c) {
                // Both sides get the candidates in the same order, with the same index c. Without
                // that, ties decided by order could not be compared.
                setPieceCandidate(maker.etalons, list[c], p, static_cast<int32_t>(c), candidates);
                reference.push_back(referenceCandidate(maker.etalons, list[c], 20, p));
            }
            // The last start at which 20 samples still fit. With 1200 samples it is 1180, so
            // positions 0..1180 give 1181 entries in each of the four columns.
            const int32_t last = static_cast<int32_t>(series->dwSeriesSize) - 20;
            std::vector<int32_t> rows(4 * (last + 1));
            // The four columns lie one after another in the single buffer and are indexed by the
            // position itself, not by the distance from the first position asked for.
            const PieceTable table{rows.data(), rows.data() + last + 1, rows.data() + 2 * (last + 1),
                                   rows.data() + 3 * (last + 1)};
            bestPieces(series->lpNoisyData, 3, last, candidates, table);  // blocks end mid-way
            for (int32_t k = 0; k <= last; ++k) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " P " << p << " k " << k);
                PieceMatch single = bestPiece(series->lpNoisyData, k, candidates);
                PieceMatch literal = referenceBestPiece(series->lpNoisyData, k, reference);
                ASSERT_EQ(single.cost, literal.cost);
                ASSERT_EQ(single.etalon, literal.etalon);
                ASSERT_EQ(single.begin, literal.begin);
                ASSERT_EQ(single.end, literal.end);
                // The table was filled from position 3 on, so its entries 0..2 hold no result. The
                // single search is still compared with the literal scan at those positions.
                if (k < 3) continue;
                ASSERT_EQ(table.cost[k], literal.cost);
                ASSERT_EQ(table.etalon[k], literal.etalon);
                ASSERT_EQ(table.begin[k], literal.begin);
                ASSERT_EQ(table.end[k], literal.end);
            }
        }
        freeSeriesHeader(maker.host, series);
    }
}

TEST(Equivalence, KnownNumberProcessingsMatchTheirReferences) {
    const GarbageInWorkingBlocks garbage;
    SeriesMaker maker(12);
    // Taken after the maker is built, so that whatever it holds counts on both sides of the final
    // comparison. Any block left over by one of the 432 runs (2 pairs, 3 energies, 24 seeds, 3
    // types) then shows up there.
    const long live = liveAllocationCount();
    int withoutChain = 0;
    for (const KnownNumberPair& pair : kKnownNumber) {
        SCOPED_TRACE(pair.name);
        for (uint16_t p : kSavedEnergies) {
            SCOPED_TRACE(testing::Message() << "saved energy " << p);
            for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
                for (uint16_t type : {1, 2, 36}) {
                    SeriesRecipe recipe = smallRecipe(seed, type, kSmall);
                    if (type == 36) recipe.subset = {3, 8, 12};
                    std::vector<uint16_t> list = candidatesFor(seed * 31 + type, 6);
                    // Disturbs the series for seeds 3, 6, ..., 24, that is 8 of the 24, and leaves
                    // the others as made. The seed is captured by value, as the same number also
                    // steers the disturbance.
                    auto tweak = [seed](SeriesHeader& s) {
                        if (seed % 3 == 0) disturbWindows(seed, s);
                    };
                    int r = expectSameProcessing(
                        maker, seed, recipe, knownNumber(pair.production, maker, list, recipe.tmin, recipe.tmax, p),
                        knownNumber(pair.reference, maker, list, recipe.tmin, recipe.tmax, p), tweak);
                    // A result of -1 stands for a run without a chain. The comparison adds 0 or 1,
                    // and the sum guards the test itself: if no run ended that way, that path
                    // would go uncompared.
                    withoutChain += r == -1;
                }
            }
        }
    }
    EXPECT_EQ(liveAllocationCount(), live);
    // The disturbed windows must reach the runs that find no chain as well.
    EXPECT_GT(withoutChain, 0);
}

// Processing intervals other than the series was made with: windows that reach far
// beyond every range, windows of one position, and none at all (tmin above tmax).
TEST(Equivalence, KnownNumberWithOtherIntervalsMatchesTheReferences) {
    const GarbageInWorkingBlocks garbage;
    SeriesMaker maker(12);
    for (const KnownNumberPair& pair : kKnownNumber) {
        SCOPED_TRACE(pair.name);
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            const SeriesRecipe recipe = smallRecipe(seed, seed % 2 ? 1 : 2, kSmall);
            const std::vector<uint16_t> list = candidatesFor(seed * 43, 4);
            // The first interval widens with the seed, by 350 for seed 1 and by 900 for seed 12.
            // Sums of uint16_t values are int, so the casts are needed inside the braces, where
            // narrowing is an error.
            const struct {
                uint16_t tmin, tmax;
            } intervals[] = {{recipe.tmin, static_cast<uint16_t>(recipe.tmax + 300 + 50 * seed)},
                             {1, 65535},
                             {recipe.tmin, recipe.tmin},
                             {static_cast<uint16_t>(recipe.tmin + 5), recipe.tmin}};
            for (const auto& i : intervals) {
                SCOPED_TRACE(testing::Message() << "tmin " << i.tmin << ", tmax " << i.tmax);
                // The recipe stays as it was made; the altered interval goes to the two
                // processings alone, so both still work on a series with the original spacing.
                expectSameProcessing(maker, seed, recipe, knownNumber(pair.production, maker, list, i.tmin, i.tmax, 75),
                                     knownNumber(pair.reference, maker, list, i.tmin, i.tmax, 75));
            }
        }
    }
}

TEST(Equivalence, KnownNumberAtTheProgramDefaults) {
    const GarbageInWorkingBlocks garbage;
    SeriesMaker maker(20);
    SeriesRecipe recipe;  // L 1200, n 20, tmin 40, tmax 181, 18 pulses, noise 20
    std::vector<uint16_t> all(20);
    // Etalon numbers count from 1, so the full list is 1..20 and not 0..19.
    for (uint16_t e = 0; e < 20; ++e) all[e] = static_cast<uint16_t>(e + 1);
    for (const KnownNumberPair& pair : kKnownNumber) {
        for (uint16_t p : {75, 100}) {
            SCOPED_TRACE(testing::Message() << pair.name << ", saved energy " << p);
            // The literals 40 and 181 repeat the recipe's default tmin and tmax. If those defaults
            // change, these must change with them, or the test no longer runs at the defaults.
            expectSameProcessing(maker, 5, recipe, knownNumber(pair.production, maker, all, 40, 181, p),
                                 knownNumber(pair.reference, maker, all, 40, 181, p));
        }
    }
}
