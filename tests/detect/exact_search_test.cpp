// The exact search against the plain reading of its model (tests/reference/
// reference_exact_chain.h) on many random small series, etalons and geometries, every
// task, known and unknown numbers, lost data, open gaps and samples over the whole 16-bit
// range: the same chains, distances, pieces and scores, the same answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "allocation_failure_loop.h"
#include "detect/exact/exact_search.h"
#include "tests/reference/reference_exact_chain.h"

namespace {

// The values the search reads, over the case's own vectors.
struct Given {
    // Holds the etalons back to back, since the search takes one pointer and a stride: three
    // etalons of 4 samples make 12 values, and the third starts at index 8.
    std::vector<int16_t> rows;
    Recording recording;
    ChainGeometry geometry;
    GivenTask task;

    // Needs at least one etalon, all of the length of the first. The pointer to rows is taken
    // after the last insert, because growing the vector would move its samples. The series pointer
    // refers to the case itself, which must outlive this object.
    explicit Given(const ExactCase& c) {
        for (const auto& etalon : c.etalons) rows.insert(rows.end(), etalon.begin(), etalon.end());
        recording.series = c.series.data();
        recording.length = static_cast<int64_t>(c.series.size());
        recording.etalons = rows.data();
        recording.etalonCount = static_cast<int64_t>(c.etalons.size());
        recording.etalonSize = static_cast<int64_t>(c.etalons[0].size());
        recording.etalonStride = recording.etalonSize;
        geometry = {c.tmin, c.tmax, c.pulses};
        task.taskCase = static_cast<uint16_t>(c.task);
        task.lostData = c.lostData;
        task.candidates = c.candidates;
        task.alphabets = c.alphabets;
        task.subset = c.subset;
        task.subsets = c.subsets;
        task.subsetProceeding = c.subsetProceeding;
    }
};

// Both ends are included, and least must not exceed most. Every choice of a case comes from one
// generator, so adding, removing or reordering a draw changes all the cases after it.
int64_t draw(std::mt19937_64& random, int64_t least, int64_t most) {
    return std::uniform_int_distribution<int64_t>(least, most)(random);
}

// Gives between 1 and `most` numbers from 1..count. Repeats are possible, so lists naming an
// etalon twice are tested too.
std::vector<int32_t> someEtalons(std::mt19937_64& random, int64_t count, int64_t most) {
    std::vector<int32_t> numbers(static_cast<std::size_t>(draw(random, 1, most)));
    for (int32_t& number : numbers) number = static_cast<int32_t>(draw(random, 1, count));
    return numbers;
}

// A sample: small (so that ties are common), or anywhere in 16 bits.
int16_t sample(std::mt19937_64& random, bool loud) {
    if (!loud) return static_cast<int16_t>(draw(random, -9, 9));
    // A quarter of the loud samples are -32768 and a quarter 32767, so that sums and products of
    // extreme values occur often even in etalons of one to four samples.
    const int64_t kind = draw(random, 0, 3);
    if (kind == 0) return -32768;
    if (kind == 1) return 32767;
    return static_cast<int16_t>(draw(random, -32768, 32767));
}

// A series of `positions` possible starts with pulses planted here and there in noise.
ExactCase randomCase(std::mt19937_64& random, int64_t positions, int64_t widestGap) {
    ExactCase c;
    const bool loud = draw(random, 0, 4) == 0;
    const int64_t n = draw(random, 1, 4), count = draw(random, 1, 4);
    for (int64_t e = 0; e < count; ++e) {
        std::vector<int16_t> etalon(static_cast<std::size_t>(n));
        for (int16_t& s : etalon) s = draw(random, 0, 5) == 0 ? int16_t{0} : sample(random, loud);
        c.etalons.push_back(etalon);
    }
    // The length is chosen so that an etalon of n samples has between 1 and `positions` possible
    // starts: with n = 4 and 12 positions the series has 4 to 15 samples.
    c.series.resize(static_cast<std::size_t>(n + draw(random, 0, positions - 1)));
    for (int16_t& s : c.series) s = draw(random, 0, 2) == 0 ? int16_t{0} : sample(random, loud);
    // Steps of 1 to 2n + 2 let planted pulses overlap, the later one overwriting the earlier, or
    // leave noise between them. A loud series keeps its random samples and plants nothing.
    for (int64_t p = 0; p + n <= static_cast<int64_t>(c.series.size()); p += draw(random, 1, 2 * n + 2))
        if (!loud) std::copy_n(c.etalons[draw(random, 0, count - 1)].begin(), n, c.series.begin() + p);
    c.tmin = draw(random, 1, 5);
    // Set in two cases out of three; otherwise the gaps stay open. Starting from the larger of
    // tmin and n keeps tmax from falling below either, which checkRecording would refuse.
    if (draw(random, 0, 2) > 0) c.tmax = std::max(c.tmin, n) + draw(random, 0, widestGap);
    const int64_t length = static_cast<int64_t>(c.series.size());
    // The upper limit is the number of starts that fit at the closest spacing: length 15, n 4 and
    // tmin 3 give 11 / 3 + 1 = 4, at 0, 3, 6 and 9. A smaller number may be impossible under tmax,
    // and such cases test that both sides refuse.
    if (draw(random, 0, 1) == 0) c.pulses = draw(random, 1, (length - n) / c.tmin + 1);
    const int32_t levels[] = {0, 0, 25, 60, 100};
    c.lostData = levels[draw(random, 0, 4)];
    const int32_t tasks[] = {1, 2, 4, 64, 48, 36, 40};
    c.task = tasks[draw(random, 0, 6)];
    // Only these four tasks may carry candidates. Alphabet and tuple tasks take their etalons from
    // their own groups, and checkGivenTask would refuse a candidate list there.
    if ((c.task == 1 || c.task == 2 || c.task == 4 || c.task == 64) && draw(random, 0, 1) == 0)
        c.candidates = someEtalons(random, count, 4);
    if (c.task == 48)
        for (int64_t a = draw(random, 1, 3); a > 0; --a) c.alphabets.push_back(someEtalons(random, count, 3));
    if (c.task == 36) c.subset = someEtalons(random, count, 3);
    if (c.task == 40)
        for (int64_t t = draw(random, 1, 3); t > 0; --t) c.subsets.push_back(someEtalons(random, count, 3));
    c.subsetProceeding = static_cast<int32_t>(draw(random, 1, 2));
    return c;
}

// Used as the trace of a case, so the text is built for each one, whether it passes or fails.
std::string described(const ExactCase& c) {
    std::ostringstream text;
    text << "task " << c.task << ", lost " << c.lostData << ", tmin " << c.tmin << ", tmax "
         << (c.tmax ? std::to_string(*c.tmax) : "none") << ", pulses "
         << (c.pulses ? std::to_string(*c.pulses) : "none") << ", proceeding " << c.subsetProceeding << "\nseries";
    for (int16_t s : c.series) text << ' ' << s;
    for (const auto& e : c.etalons) {
        text << "\netalon";
        for (int16_t s : e) text << ' ' << s;
    }
    return text.str();
}

void expectSameChain(const ExactChain& found, const ReferenceExactChain& expected) {
    EXPECT_EQ(found.distance, expected.distance);
    EXPECT_EQ(found.positions, expected.positions);
    EXPECT_EQ(found.etalons, expected.etalons);
    EXPECT_EQ(found.begins, expected.begins);
    EXPECT_EQ(found.ends, expected.ends);
    // The reference keeps costs and the search reports scores, which are the same numbers with the
    // opposite sign.
    std::vector<int64_t> scores;
    for (int64_t cost : expected.costs) scores.push_back(-cost);
    EXPECT_EQ(found.scores, scores);
}

// The search's answer and chain list against the reference's, or both refusing the case.
void expectAsTheModelSays(const ExactCase& c, ReferenceSearch search) {
    SCOPED_TRACE(described(c));
    const Given given(c);
    const std::optional<ReferenceExactAnswer> expected = referenceExactAnswer(c, search);
    // A problem converts to true and an empty reference answer means a refusal, so this line
    // demands that both accept or both refuse the case. Refused cases end at the return below.
    ASSERT_EQ(bool(checkRecording(given.recording, given.geometry)), !expected);
    if (!expected) return;
    ASSERT_FALSE(checkGivenTask(given.task, given.recording.etalonCount));
    ExactResult found;
    ASSERT_TRUE(findExactChains(given.recording, given.geometry, given.task, found));
    std::vector<ReferenceExactChain> ranked = expected->chains;
    // The sort must be stable: chains of equal distance keep the order the reference lists them
    // in, and the search has to return ties in that same order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    ranked.resize(std::min(ranked.size(), kExactChainsKept));
    ASSERT_EQ(found.chains.size(), ranked.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        SCOPED_TRACE("chain " + std::to_string(i));
        expectSameChain(found.chains[i], ranked[i]);
    }
    // `best` is an index into the reference's own list, not into the sorted and shortened copy, so
    // it must be applied to expected->chains.
    const ReferenceExactChain& best = expected->chains[expected->best];
    const bool recognises = c.task == 2 || c.task == 48 || c.task == 40;
    // The condition covers the whole `&&`: a recognising task that ends with an empty chain must
    // answer 0. In all other cases the reference's own value is expected, also for tasks that
    // recognise nothing.
    EXPECT_EQ(found.result, recognises && best.positions.empty() ? 0 : best.recognised);
    EXPECT_EQ(found.alphabet, c.task == 48 ? found.result : 0);
    EXPECT_EQ(found.tuple, c.task == 40 ? found.result : 0);
    EXPECT_EQ(found.seeking, c.pulses.value_or(static_cast<int64_t>(best.positions.size())));
    if (c.task == 36 || c.task == 40) {
        // Pulse i passes through the tuple at its place (phase + i) mod T; a pass ends at T - 1.
        std::vector<std::array<int64_t, 2>> groups;
        for (std::size_t i = 0; i < best.positions.size(); ++i) {
            // The test for an empty list opens a group even when the chain starts inside a tuple.
            // With phase 1, a tuple of 3 and 5 pulses, a new group opens at i = 2, giving 1..2 and
            // 3..5, counted from 1.
            if (groups.empty() || (best.phase + static_cast<int64_t>(i)) % best.tupleSize == 0)
                groups.push_back({int64_t(i) + 1, int64_t(i) + 1});
            groups.back()[1] = int64_t(i) + 1;
        }
        EXPECT_EQ(found.groups, groups);
    } else {
        EXPECT_TRUE(found.groups.empty());
    }
}

TEST(ExactSearch, FindsWhatListingEveryChainFinds) {
    std::mt19937_64 random(20240601);
    // A fatal assertion leaves just the function it stands in, so the loop has to ask for it to
    // stop. Twelve starts keep listing every chain affordable.
    for (int i = 0; i < 3000 && !testing::Test::HasFatalFailure(); ++i)
        expectAsTheModelSays(randomCase(random, 12, 4), ReferenceSearch::EveryChain);
}

TEST(ExactSearch, FindsWhatThePlainProgrammeFindsOnWiderWindows) {
    std::mt19937_64 random(77031);
    // With up to 120 starts the reference switches from listing every chain to its other method,
    // which allows gaps up to 60 wider than the least tmax.
    for (int i = 0; i < 300 && !testing::Test::HasFatalFailure(); ++i)
        expectAsTheModelSays(randomCase(random, 120, 60), ReferenceSearch::ChainPerPlace);
}

}  // namespace
