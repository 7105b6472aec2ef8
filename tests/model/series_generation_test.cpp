/*
 * Runs whole series through generation and compares positions, cuts, samples, seeds and messages
 * with values fixed in advance. Most tests use a rig whose make() passes the previous header back
 * in, so a second call exercises reuse of the same blocks. The random states live in the seeds and
 * move on with every series that is made, which is why the expected numbers hold only for the
 * order of calls written here. Other tests feed in wrong counts, geometries, sequence entries and
 * allocation failures, and check what is left of the header afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "allocation_failure_loop.h"
#include "model/random_state.h"
#include "model/series_generation.h"
#include "model/subsets.h"
#include "model_fixtures.h"

namespace {
// A series as the shell makes it: etalon set, etalon sequence and the header it reuses.
struct SeriesRig {
    DefaultEtalons etalons;
    HeadlessHost host;
    // The generator may rewrite entries of this array, both to correct bad numbers and to place a
    // subset. Its 64 entries cover the largest count asked for through this rig, 31.
    std::vector<uint16_t> sequence = std::vector<uint16_t>(64, 1);
    SeriesHeader* header = nullptr;

    SeriesHeader* make(uint32_t length, uint16_t quantity, int16_t savedEnergy = 100, uint16_t tmin = 40,
                       uint16_t tmax = 181) {
        // The result has to replace the stored pointer even when it is null: a call that returns
        // null has already released the header passed in, and keeping the old pointer would free
        // it twice.
        header = getCutOffSeries(host, 20, etalons.set, 20, tmin, tmax, length, quantity, sequence.data(), 128,
                                 savedEnergy, header, etalons.seeds);
        return header;
    }
    // The header may be null here, after a failed allocation or an inadmissible count;
    // freeSeriesHeader accepts that.
    ~SeriesRig() { freeSeriesHeader(host, header); }
};

std::vector<int16_t> positions(const SeriesHeader& header) {
    return std::vector<int16_t>(header.lpPositions, header.lpPositions + header.wImpulseQuantity);
}
}  // namespace

TEST(SeriesGeneration, FirstSeriesOfARun) {
    SeriesRig rig;
    ASSERT_NE(rig.make(1200, 18), nullptr);
    const SeriesHeader& h = *rig.header;
    RandomState position = 12345;
    // The draw is shifted right by two before the remainder, so its lowest two bits play no part
    // in choosing among the 18 pulses. The result counts from zero: 14 is the pulse that ends up
    // at 568.
    EXPECT_EQ((getRandom15(position) >> 2) % 18, 14);  // the starting pulse
    const std::vector<int16_t> starts = {0,   40,  80,  120, 160, 200, 240, 280, 320,
                                         360, 400, 440, 481, 521, 568, 727, 875, 1032};
    EXPECT_EQ(positions(h), starts);
    EXPECT_EQ(h.lpMinPositions[0], 0);
    // The bounds of the outer pulses follow from the geometry. The first pulse must end by tmax,
    // so it starts at 181 - 20 = 161 at the latest. The last one must start within tmax of the
    // end, 1200 - 181 = 1019, and still fit, 1200 - 20 = 1180.
    EXPECT_EQ(h.lpMaxPositions[0], 161);
    EXPECT_EQ(h.lpMinPositions[17], 1019);
    EXPECT_EQ(h.lpMaxPositions[17], 1180);
    EXPECT_EQ(h.wImpulseQuantity, 18);
    EXPECT_EQ(h.wImpulseSize, 20);
    EXPECT_EQ(h.wMinPulses, 6);
    EXPECT_EQ(h.wMaxPulses, 30);
    EXPECT_EQ(h.wAmplitude, 128);
    EXPECT_EQ(h.wNoiseLevel, 0);
    EXPECT_EQ(h.wCutBegin, 0);
    // Cut limits are inclusive sample indices, so a whole pulse of 20 samples runs from 0 to 19.
    EXPECT_EQ(h.wCutEnd, 19);
    EXPECT_EQ(h.lpFirstPulse, &rig.etalons.set[0]);
    EXPECT_EQ(h.wPulsesListSize, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(h.lpPulsesList[i], &rig.etalons.set[i]);
    for (int p = 0; p < 18; ++p) {
        EXPECT_EQ(h.lpEtalonNumbers[p], 1);
        // Position 0 is a valid start, so a pulse that has not been found is marked by -1, whereas
        // etalon numbers count from 1 and can use 0 for none.
        EXPECT_EQ(h.lpFoundPositions[p], -1);
        EXPECT_EQ(h.lpFoundEtalons[p], 0);
        EXPECT_EQ(h.lpBegins[p], 0);
        EXPECT_EQ(h.lpEnds[p], 19);
    }
    // Whole pulses of the constant etalon; the series holds them and nothing else.
    std::vector<int16_t> expected(1200, 0);
    for (int16_t start : starts) std::fill_n(expected.begin() + start, 20, int16_t{60});
    EXPECT_EQ(std::vector<int16_t>(h.lpPureData, h.lpPureData + 1200), expected);
    // The noise level is still 0 at this point, and the noisy samples are already an exact copy of
    // the pure ones.
    EXPECT_EQ(std::vector<int16_t>(h.lpNoisyData, h.lpNoisyData + 1200), expected);
    EXPECT_TRUE(rig.host.messages.empty());
}

TEST(SeriesGeneration, IncompatibleCountIsReportedAndChangesNothing) {
    // With 1200 samples the admissible counts are 6 to 30, so these are the nearest refused values
    // on either side.
    for (uint16_t quantity : {uint16_t{5}, uint16_t{31}}) {
        SeriesRig rig;
        ASSERT_NE(rig.make(1200, 18), nullptr);
        const std::vector<int16_t> before(rig.header->lpPureData, rig.header->lpPureData + 1200);
        const SignalSeeds seeds = rig.etalons.seeds;
        // A refused count returns the same header, not null, so a caller has to look at the
        // message to learn that no new series was made.
        ASSERT_EQ(rig.make(1200, quantity), rig.header);
        ASSERT_EQ(rig.host.messages.size(), 1u);
        const std::string text =
            "Несовместимые входные параметры!\n\ndwSeriesSize: 1200 [1200]\n"
            "wImpulseSize: 20 [20]\nwMinPulses: 6 [6]\nwMaxPulses: 30 [30]\n"
            "wImpulseQuantity: " +
            std::to_string(quantity) + "\n\n";
        EXPECT_EQ(rig.host.messages[0].text, text);
        EXPECT_EQ(rig.host.messages[0].caption, " makeExtSeries ");
        EXPECT_EQ(rig.host.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(std::vector<int16_t>(rig.header->lpPureData, rig.header->lpPureData + 1200), before);
        EXPECT_EQ(rig.header->wImpulseQuantity, 18);
        // The position state must not move on a refusal, or the next good series would differ from
        // the one made without the failed attempt.
        EXPECT_EQ(rig.etalons.seeds.wPositionSeed, seeds.wPositionSeed);
    }
}

TEST(SeriesGeneration, WholePulsesStillDrawTheirCuts) {
    SeriesRig rig;
    // Pulses 0 to 17 use etalons 1 to 18, so the rule is checked on 18 different shapes instead of
    // the constant one alone.
    std::iota(rig.sequence.begin(), rig.sequence.begin() + 20, uint16_t{1});
    ASSERT_NE(rig.make(1200, 18), nullptr);
    RandomState begin = 7737;
    RandomState end = 3373;
    for (int p = 0; p < 18; ++p) {
        // Each pulse takes one draw from the begin state and one from the end state, even at 100
        // percent saved energy where nothing is cut. Dropping these draws would shift the cuts of
        // later series in the same run.
        getRandom15(begin);
        getRandom15(end);
        EXPECT_EQ(rig.header->lpBegins[p], 0);
        EXPECT_EQ(rig.header->lpEnds[p], 19);
    }
    EXPECT_EQ(rig.etalons.seeds.wBeginSeed, begin);
    EXPECT_EQ(rig.etalons.seeds.wEndSeed, end);
}

TEST(SeriesGeneration, CutOffPulsesKeepMoreThanTheSavedEnergy) {
    // Etalon 1 has samples, etalon 2 is all zero, etalon 3 has no buffer at all.
    HeadlessHost host;
    // The squares add up to 1 + 25 + 81 + 4 + 0 + 49 + 9 + 16 = 185, the total energy used in the
    // check below.
    int16_t live[8] = {1, 5, 9, 2, 0, 7, 3, 4};
    int16_t zero[8] = {};
    PulseHeader set[3] = {{8, 8, 1, live}, {8, 8, 2, zero}, {0, 0, 3, nullptr}};
    std::vector<uint16_t> sequence = {1, 2, 3, 1, 1, 2, 1, 3, 1, 1};
    SignalSeeds seeds;
    SeriesHeader* header = nullptr;
    for (int16_t saved : {int16_t{0}, int16_t{40}, int16_t{75}}) {
        // The header and seeds carry over from round to round, so the rounds draw different cuts
        // instead of repeating one series.
        for (int round = 0; round < 30; ++round) {
            header = getCutOffSeries(host, 3, set, 8, 10, 20, 150, 10, sequence.data(), 128, saved, header, seeds);
            ASSERT_NE(header, nullptr);
            for (int p = 0; p < 10; ++p) {
                const int b = header->lpBegins[p];
                const int e = header->lpEnds[p];
                ASSERT_LE(0, b);
                ASSERT_LE(b, e);
                ASSERT_LT(e, 8);
                // An etalon with zero energy or no buffer has no share to preserve, and it must
                // not be read through its null pointer either.
                if (sequence[p] != 1) {
                    EXPECT_EQ(b, 0);  // nothing to keep: the pulse stays whole
                    EXPECT_EQ(e, 7);
                    continue;
                }
                int kept = 0;
                for (int i = b; i <= e; ++i) kept += live[i] * live[i];
                // The threshold uses integer division: 75 percent of 185 is 138, so keeping
                // samples 0 to 5, with energy 160, is enough. Failing that, the pulse must be left
                // whole.
                EXPECT_TRUE(kept > saved * 185 / 100 || (b == 0 && e == 7)) << saved << " " << b << ".." << e;
                // Cutting removes the ends without moving the rest: sample i of the etalon still
                // lands at start + i. Amplitude 128 leaves the sample values unscaled.
                for (int i = b; i <= e; ++i) EXPECT_EQ(header->lpPureData[header->lpPositions[p] + i], live[i]);
            }
        }
    }
    EXPECT_TRUE(host.messages.empty());
    freeSeriesHeader(host, header);
}

TEST(SeriesGeneration, BadSequenceEntriesBecomeEtalonOne) {
    SeriesRig rig;
    rig.sequence[0] = 0;
    rig.sequence[1] = 65535;  // -1 read as signed
    rig.sequence[2] = 21;
    // 20 is the last valid number for a set of 20 and has to survive, while 21 does not.
    rig.sequence[3] = 20;
    ASSERT_NE(rig.make(1200, 18), nullptr);
    // The correction is written back to the caller's array as well as to the header, so both agree
    // on what was generated.
    EXPECT_EQ(rig.sequence[0], 1);
    EXPECT_EQ(rig.sequence[1], 1);
    EXPECT_EQ(rig.sequence[2], 1);
    EXPECT_EQ(rig.sequence[3], 20);
    EXPECT_EQ(rig.header->lpEtalonNumbers[0], 1);
    EXPECT_EQ(rig.header->lpEtalonNumbers[1], 1);
    EXPECT_EQ(rig.header->lpEtalonNumbers[2], 1);
    EXPECT_EQ(rig.header->lpEtalonNumbers[3], 20);
}

TEST(SeriesGeneration, StartsKeepTheIntervalRuleForEveryAdmissibleCount) {
    SeriesRig rig;
    // A fixed state makes all 400 random geometries repeatable, so a failing round can be reached
    // again.
    RandomState pick = 4242;
    for (int round = 0; round < 400; ++round) {
        const uint16_t n = 1 + getRandom15(pick) % 30;
        const uint16_t tmin = 1 + getRandom15(pick) % 60;
        // tmax is kept at or above both tmin and n, since smaller values are refused as bad
        // geometry. tmin may still be below n, in which case neighbouring pulses may overlap.
        const uint16_t tmax = std::max<uint16_t>(std::max(tmin, n), tmin + getRandom15(pick) % 120);
        const uint32_t length = n + getRandom15(pick) % 3000;
        const PulseBounds bounds = computePulseBounds(length, n, tmin, tmax).withLeastOne();
        // Some geometries admit no count at all, such as a minimum of 4 against a maximum of 3;
        // these rounds are skipped.
        if (bounds.wMax < bounds.wMin) continue;
        const uint16_t m = bounds.wMin + getRandom15(pick) % (bounds.wMax - bounds.wMin + 1);
        // makeExtSeries works only on a header already prepared for the same geometry, so the two
        // steps that getCutOffSeries joins are made here by hand, with equal arguments.
        rig.header = getExtSeriesHeader(rig.host, 20, n, tmin, tmax, length, rig.header);
        std::vector<uint16_t> sequence(m, 1);
        makeExtSeries(rig.host, 20, rig.etalons.set, n, tmin, tmax, length, m, sequence.data(), 128, 100, rig.header,
                      rig.etalons.seeds);
        ASSERT_TRUE(rig.host.messages.empty()) << rig.host.messages[0].text;
        const SeriesHeader& h = *rig.header;
        ASSERT_EQ(h.wImpulseQuantity, m);
        const int32_t L = static_cast<int32_t>(length);
        EXPECT_GE(h.lpPositions[0], 0);
        // The end of the first pulse and the start of the last one are tied to the series edges by
        // tmax; between them the rule applies to the distance from start to start, not to the gap
        // between pulses.
        EXPECT_LE(h.lpPositions[0] + n, tmax);
        EXPECT_GE(h.lpPositions[m - 1], L - tmax);
        EXPECT_LE(h.lpPositions[m - 1] + n, L);
        for (int p = 0; p < m; ++p) {
            ASSERT_GE(h.lpPositions[p], h.lpMinPositions[p]);
            ASSERT_LE(h.lpPositions[p], h.lpMaxPositions[p]);
            if (p == 0) continue;
            ASSERT_GE(h.lpPositions[p] - h.lpPositions[p - 1], tmin);
            ASSERT_LE(h.lpPositions[p] - h.lpPositions[p - 1], tmax);
        }
    }
}

TEST(SeriesGeneration, AShorterSeriesReusesTheBlockWithoutClearingTheTail) {
    SeriesRig rig;
    ASSERT_NE(rig.make(1200, 18), nullptr);
    const std::vector<int16_t> tail(rig.header->lpPureData + 600, rig.header->lpPureData + 1200);
    int16_t* block = rig.header->lpPureData;
    ASSERT_EQ(rig.make(600, 10), rig.header);
    // Samples past dwSeriesSize are leftovers of the longer series, so readers have to stop at
    // that size and not at the reserved one.
    EXPECT_EQ(rig.header->lpPureData, block);
    EXPECT_EQ(rig.header->dwSeriesSize, 600u);
    EXPECT_EQ(std::vector<int16_t>(rig.header->lpPureData + 600, rig.header->lpPureData + 1200), tail);
}

TEST(SeriesGeneration, RefusesAHeaderNotPreparedForTheCall) {
    SeriesRig rig;
    ASSERT_NE(rig.make(600, 10), nullptr);
    // The header was prepared for 600 samples and the call asks for 1200. The second call has a
    // matching geometry but no sequence; both get the same message.
    makeExtSeries(rig.host, 20, rig.etalons.set, 20, 40, 181, 1200, 18, rig.sequence.data(), 128, 100, rig.header,
                  rig.etalons.seeds);
    makeExtSeries(rig.host, 20, rig.etalons.set, 20, 40, 181, 600, 10, nullptr, 128, 100, rig.header,
                  rig.etalons.seeds);
    ASSERT_EQ(rig.host.messages.size(), 2u);
    for (const RecordedMessage& message : rig.host.messages) {
        EXPECT_EQ(message.text, "Ряд не подготовлен для этих параметров!");
        EXPECT_EQ(message.caption, " makeExtSeries ");
    }
    EXPECT_EQ(rig.header->dwSeriesSize, 600u);
}

TEST(SeriesGeneration, NoiseStartsAgainFromThePureSamples) {
    SeriesRig rig;
    ASSERT_NE(rig.make(1200, 18), nullptr);
    // The sum is formed in 32 bits and only its low 16 are stored, so it wraps instead of
    // saturating: 32770 would become -32766.
    rig.header->lpPureData[3] = 32767;  // the sum is cut to 16 bits
    RandomState noise = 10597;
    RandomState reference = 10597;
    addNoiseToSeries(rig.host, 20, rig.header, noise);
    addNoiseToSeries(rig.host, 35, rig.header, noise);
    // The reference skips the 1200 noise samples of the first call. The second call must add its
    // noise to the pure samples and not to the earlier noisy ones, otherwise the noise would pile
    // up.
    for (int i = 0; i < 1200; ++i) getNoiseSample(reference, 0, 20);
    for (int i = 0; i < 1200; ++i) {
        const int32_t sum = rig.header->lpPureData[i] + getNoiseSample(reference, 0, 35);
        ASSERT_EQ(rig.header->lpNoisyData[i], static_cast<int16_t>(sum)) << i;
    }
    EXPECT_EQ(noise, reference);
    EXPECT_EQ(rig.header->wNoiseLevel, 35);
    // A null header is accepted and simply ignored.
    addNoiseToSeries(rig.host, 20, nullptr, noise);
}

namespace {
// The subset is written into a sequence of ones, so every entry of expected other than 1 shows
// where it landed. The position counts from 1.
struct PlacementCase {
    std::vector<int32_t> subset;
    uint16_t mode;
    uint16_t position;
    uint16_t quantity;
    std::vector<uint16_t> expected;
};
class SubsetPlacement : public testing::TestWithParam<PlacementCase> {};
}  // namespace

TEST_P(SubsetPlacement, PlacesTheCurrentSubsetIntoTheSequence) {
    const PlacementCase& c = GetParam();
    SeriesRig rig;
    // The subset is stored in the header, so a first series is needed to have one. That series has
    // no subset and takes no draw from state 11357, which leaves its first draws to the second
    // series.
    ASSERT_NE(rig.make(600, 5), nullptr);
    setSelectedSubset(rig.host, c.subset.data(), static_cast<int32_t>(c.subset.size()), c.mode, c.position, rig.header);
    std::fill(rig.sequence.begin(), rig.sequence.end(), uint16_t{1});
    ASSERT_NE(rig.make(600, c.quantity), nullptr);
    // The subset is placed into the caller's sequence itself, and the header's numbers are then
    // taken from it.
    EXPECT_EQ(std::vector<uint16_t>(rig.sequence.begin(), rig.sequence.begin() + c.quantity), c.expected);
    for (int p = 0; p < c.quantity; ++p) EXPECT_EQ(rig.header->lpEtalonNumbers[p], c.expected[p]);
    EXPECT_TRUE(rig.host.messages.empty());
}

// Offsets and gaps come from state 11357: its first draws halved are 7439, 4241, 12222.
INSTANTIATE_TEST_SUITE_P(
    Modes, SubsetPlacement,
    testing::Values(PlacementCase{{3, 5}, 4, 1, 5, {3, 5, 3, 5, 3}},           // complete
                    PlacementCase{{3, 5}, 2, 2, 5, {1, 3, 5, 1, 1}},           // single fixed
                    PlacementCase{{3, 5}, 2, 4, 5, {1, 1, 1, 3, 5}},           // fixed, ends with the series
                    PlacementCase{{3, 5}, 2, 5, 5, {1, 1, 1, 1, 3}},           // fixed, cut by the series end
                    PlacementCase{{3, 5}, 1, 2, 8, {1, 1, 1, 1, 1, 1, 3, 5}},  // single random: 1 + 7439 % 6
                    PlacementCase{{3, 5, 7}, 3, 1, 15, {1, 1, 1, 3, 5, 7, 1, 1, 1, 3, 5, 7, 1, 1, 3}},  // gaps 3, 3, 2
                    PlacementCase{{3, 5, 7}, 5, 2, 8, {1, 7, 3, 5, 7, 3, 5, 7}},  // shifted: from 7439 % 3
                    PlacementCase{{3, 5}, 2, 0, 5, {3, 5, 1, 1, 1}},              // position 0 taken as 1
                    PlacementCase{{3, 5}, 4, 9, 5, {1, 1, 1, 1, 1}},              // starts after the series
                    PlacementCase{{3, 5}, 6, 1, 5, {1, 1, 1, 1, 1}},              // no such mode
                    PlacementCase{{}, 4, 1, 5, {1, 1, 1, 1, 1}}));                // no subset

TEST(SeriesGeneration, UnfixedCountIsDrawnFromTheBounds) {
    SeriesRig rig;
    // The count comes from the admissible range 6 to 30: 3332 >> 2 is 833, 833 % 25 is 8, and 6 +
    // 8 = 14.
    rig.header = getUnfixedSeries(rig.host, 20, rig.etalons.set, 20, 40, 181, 1200, 0, rig.sequence.data(), 128, 100,
                                  rig.header, rig.etalons.seeds);
    ASSERT_NE(rig.header, nullptr);
    EXPECT_EQ(rig.header->wImpulseQuantity, 14);  // 6 + (3332 >> 2) % 25
    EXPECT_TRUE(rig.host.messages.empty());
}

TEST(SeriesGeneration, UnfixedSeriesWithNoAdmissibleCountIsNull) {
    SeriesRig rig;
    ASSERT_NE(rig.make(1200, 18), nullptr);
    const long live = liveAllocationCount();
    // 105 samples, n 20, tmin = tmax = 30: min 4, max 3. The header goes with the null
    // result, since the caller replaces its pointer by it.
    rig.header = getUnfixedSeries(rig.host, 20, rig.etalons.set, 20, 30, 30, 105, 0, rig.sequence.data(), 128, 100,
                                  rig.header, rig.etalons.seeds);
    EXPECT_EQ(rig.header, nullptr);
    // The three blocks released are the header itself, its sample block and its pulse list.
    EXPECT_EQ(liveAllocationCount(), live - 3);
    EXPECT_TRUE(rig.host.messages.empty());
}

TEST(SeriesGeneration, BadGeometryLeavesTheSeriesAsItWas) {
    SeriesRig rig;
    ASSERT_NE(rig.make(1200, 18), nullptr);
    SeriesHeader* header = rig.header;
    // A tmin of 0, and below it a tmax smaller than tmin, are bad geometry. Unlike an inadmissible
    // range of counts they keep the header alive and return it, so the old series stays usable.
    EXPECT_EQ(rig.make(1200, 18, 100, 0, 181), header);
    EXPECT_EQ(getUnfixedSeries(rig.host, 20, rig.etalons.set, 20, 40, 10, 1200, 0, rig.sequence.data(), 128, 100,
                               header, rig.etalons.seeds),
              header);
    ASSERT_EQ(rig.host.messages.size(), 2u);
    EXPECT_EQ(rig.host.messages[0].caption, " getCutOffSeries ");
    EXPECT_EQ(rig.host.messages[1].caption, " getUnfixedSeries ");
    EXPECT_EQ(header->wTmin, 40);
}

TEST(SeriesGeneration, AllocationFailuresWhileMakingASeries) {
    forEachAllocationFailure(4, [](long n) {  // the header's three blocks, then PartialEnergy
        SeriesRig rig;
        failNthAllocation(n);  // once the etalons are made
        SeriesHeader* header = rig.make(1200, 18);
        const auto& messages = rig.host.messages;
        if (n <= 3) {
            EXPECT_EQ(header, nullptr);
            // The header builder reports the exact block first, then getCutOffSeries adds its own
            // message, which is the one checked here.
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[1].text, "Не могу выделить память для lpSeriesHeader!");
            EXPECT_EQ(messages[1].caption, " getCutOffSeries ");
            EXPECT_EQ(messages[1].icon, MessageIcon::Warning);
        } else if (n == 4) {
            // Without the energy table the header is still returned, but no pulse is written, so
            // the series is valid and all zero.
            ASSERT_NE(header, nullptr);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Нет памяти для PartialEnergy!");
            EXPECT_FALSE(messages[0].caption.has_value());
            EXPECT_EQ(messages[0].icon, MessageIcon::None);
            EXPECT_TRUE(std::all_of(header->lpPureData, header->lpPureData + 1200, [](int16_t v) { return v == 0; }));
        } else {
            ASSERT_NE(header, nullptr);
            EXPECT_TRUE(messages.empty());
        }
    });
}
