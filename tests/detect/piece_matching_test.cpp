/*
 * Checks how the best-fitting piece of an etalon is found at one position of a series. A piece
 * costs the sum of e * (e - 2x) over its samples, which is the squared distance less the energy of
 * the series under it, so lower is better. Etalons supplies numbered sample arrays, Prepared turns
 * a list of them into candidates with thresholds for a given P, and bestPiece returns the cost,
 * etalon number, begin and end. The last test compares this with a separate reference search.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "detect/piece_matching.h"
#include "model/pulse_header.h"
#include "tests/reference/reference_piece_matching.h"

namespace {
// Etalons given by their samples; etalon number e is samples[e - 1].
class Etalons {
public:
    // The headers point into samples, so its arrays must not be resized afterwards, and a copy of
    // this object would still point into the original's data.
    explicit Etalons(std::vector<std::vector<int16_t>> given) : samples(std::move(given)) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            PulseHeader h;
            h.wReservedSize = h.wSize = static_cast<uint16_t>(samples[i].size());
            h.wNumber = static_cast<uint16_t>(i + 1);
            h.lpData = samples[i].data();
            headers.push_back(h);
        }
    }
    std::vector<std::vector<int16_t>> samples;
    std::vector<PulseHeader> headers;
};

// The candidates of a list prepared for matching, with their storage.
struct Prepared {
    // candidates is bound to the storage in words, which must live as long. A temporary Prepared
    // lasts until the full expression using it ends.
    Prepared(const Etalons& etalons, std::vector<int32_t> list, int32_t n, uint16_t p)
        : words(pieceCandidatesWords(static_cast<int32_t>(list.size()), n)) {
        candidates = bindPieceCandidates(static_cast<int32_t>(list.size()), n, words.data());
        for (std::size_t c = 0; c < list.size(); ++c)
            setPieceCandidate(etalons.headers.data(), list[c], p, static_cast<int32_t>(c), candidates);
    }
    std::vector<int32_t> words;
    PieceCandidates candidates;
};

void expectMatch(const PieceMatch& m, int32_t cost, int32_t etalon, int32_t b, int32_t f) {
    EXPECT_EQ(m.cost, cost);
    EXPECT_EQ(m.etalon, etalon);
    EXPECT_EQ(m.begin, b);
    EXPECT_EQ(m.end, f);
}
}  // namespace

TEST(PieceMatching, PieceCostIsTheDistanceMinusTheEnergyUnderThePiece) {
    const int16_t x[] = {0, 1, 1, 1, 5};
    const int16_t e[] = {1, 2, 3};
    EXPECT_EQ(pieceCost(x, 1, e, 0, 2), -1 + 0 + 3);
    EXPECT_EQ(pieceCost(x, 1, e, 1, 2), 3);
    // The position given is where the whole etalon would start, so piece [2, 2] at 2 meets x[4] =
    // 5.
    EXPECT_EQ(pieceCost(x, 2, e, 2, 2), 3 * (3 - 10));
}

TEST(PieceMatching, ThresholdDecidesWhichPiecesAreAdmissible) {
    // Whole: 10 * (10 - 20) + 10 * (10 + 20) = 200; piece [0, 0] alone: -100.
    Etalons etalons({{10, 10}});
    const int16_t x[] = {10, -10};
    struct Case {
        uint16_t p;
        int32_t cost, f;
    };
    // E = 0, 100, 200: [0, 0] needs 100 > (200 x P) / 100.
    for (const Case& c : {Case{100, 200, 1}, Case{50, 200, 1}, Case{49, -100, 0}, Case{0, -100, 0}}) {
        SCOPED_TRACE(c.p);
        Prepared prepared(etalons, {1}, 2, c.p);
        // At P 49 the threshold is 98, so the 100 of [0, 0] passes; at P 50 it is exactly 100 and
        // the piece is refused. The whole is exempt: at P 100 its energy of 200 does not exceed
        // 200, yet it is chosen.
        EXPECT_EQ(prepared.candidates.thresholds[0], 200 * c.p / 100);
        expectMatch(bestPiece(x, 0, prepared.candidates), c.cost, 1, 0, c.f);
    }
}

TEST(PieceMatching, TiesKeepTheEarliestCandidateInTheScanOrder) {
    const int16_t x[] = {0, 4, 0, -10};
    {
        // Pieces [0, 1], [0, 2], [1, 1], [1, 2] all cost -16; the whole costs 28.
        Etalons etalons({{0, 4, 0, 2}});
        // Among equal pieces the smallest begin wins, then the smallest end. [0, 0] has no energy
        // and does not exceed even a threshold of 0.
        expectMatch(bestPiece(x, 0, Prepared(etalons, {1}, 4, 0).candidates), -16, 1, 0, 1);
    }
    {
        // The zeros add nothing: every piece holding sample 1 costs as much as the whole.
        Etalons etalons({{0, 4, 0, 0}});
        // [0, 1] costs -16 as well, but the whole is tried ahead of the shorter pieces and only a
        // lower cost replaces it.
        expectMatch(bestPiece(x, 0, Prepared(etalons, {1}, 4, 0).candidates), -16, 1, 0, 3);
    }
    {
        // Equal etalons: the earlier of the list, whatever its number.
        Etalons etalons({{0, 4, 0, 2}, {0, 4, 0, 2}});
        expectMatch(bestPiece(x, 0, Prepared(etalons, {2, 1}, 4, 0).candidates), -16, 2, 0, 1);
        expectMatch(bestPiece(x, 0, Prepared(etalons, {1, 2}, 4, 100).candidates), 28, 1, 0, 3);
    }
}

TEST(PieceMatching, SamplesAnEtalonLacksReadAsZero) {
    Etalons etalons({{3, 3}, {}});
    // data() of an empty vector need not be null, so the null case is set explicitly.
    etalons.headers[1].lpData = nullptr;
    const int16_t x[] = {1, 1, 50};
    // Etalon 1 is {3, 3, 0} for n = 3: 3 + 3; etalon 2 is all zeros: 0.
    expectMatch(bestPiece(x, 0, Prepared(etalons, {1, 2}, 3, 100).candidates), 0, 2, 0, 2);
    expectMatch(bestPiece(x, 0, Prepared(etalons, {1}, 3, 100).candidates), 6, 1, 0, 2);
}

TEST(PieceMatching, HugeSamplesWrapLikeTheLiteralSums) {
    // Sums that leave 32 bits take the piece-by-piece path; it must still agree.
    std::mt19937 draw(7);
    std::vector<std::vector<int16_t>> samples(3, std::vector<int16_t>(16));
    for (auto& etalon : samples)
        for (int16_t& s : etalon) s = static_cast<int16_t>(draw() % 65536 - 32768);
    Etalons etalons(samples);
    std::vector<int16_t> x(200);
    // One product can already leave 32 bits: e = 32767 over x = -32768 gives 32767 * 98303 =
    // 3221094401.
    for (int16_t& s : x) s = static_cast<int16_t>(draw() % 2 ? 32767 : -32768 + draw() % 9);
    for (uint16_t p : {0, 30, 75, 100}) {
        Prepared prepared(etalons, {1, 2, 3}, 16, p);
        // A zero here confirms that the candidate takes the piece-by-piece path, the one this test
        // is meant to compare.
        EXPECT_EQ(prepared.candidates.exact[0], 0);
        std::vector<ReferenceCandidate> reference;
        for (int32_t e = 1; e <= 3; ++e) reference.push_back(referenceCandidate(etalons.headers.data(), e, 16, p));
        for (int32_t k = 0; k + 16 <= 200; ++k) {
            PieceMatch fast = bestPiece(x.data(), k, prepared.candidates);
            PieceMatch literal = referenceBestPiece(x.data(), k, reference);
            ASSERT_EQ(fast.cost, literal.cost) << "P " << p << " k " << k;
            ASSERT_EQ(fast.etalon, literal.etalon);
            ASSERT_EQ(fast.begin, literal.begin);
            ASSERT_EQ(fast.end, literal.end);
        }
    }
}
