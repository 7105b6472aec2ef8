/*
 * Checks the making and freeing of an etalon set: the exact samples, the use of the random seed,
 * and the ownership of the sample buffers. The first ten etalons are fixed shapes, while later
 * ones are drawn from the shape seed, so a change in the order or number of draws alters their
 * samples. A set can be made again over an old one, which reuses buffers that are large enough.
 * The failure tests arm an allocation to fail and then look at what each record still holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "allocation_failure_loop.h"
#include "model/etalons.h"
#include "model/random_state.h"
#include "model/signal_seeds.h"
#include "model_fixtures.h"

namespace {
std::vector<int16_t> samples(const PulseHeader& etalon) {
    // Copies the samples in use; the reserved size may be larger after a set is made again with
    // shorter etalons.
    return std::vector<int16_t>(etalon.lpData, etalon.lpData + etalon.wSize);
}

std::vector<int16_t> negated(std::vector<int16_t> values) {
    for (int16_t& v : values) v = static_cast<int16_t>(-v);
    return values;
}
}  // namespace

TEST(EtalonSet, DefaultSetHasTheKnownSamples) {
    DefaultEtalons etalons;
    // The digits are etalon numbers, one more than the index: e3 is set[2]. Up to number 10, each
    // even-numbered etalon is the negative of the one before it.
    const std::vector<int16_t> e3 = {12, 24, 36, 47, 57, 65, 72, 78, 81, 83, 83, 81, 78, 72, 65, 57, 47, 36, 24, 12};
    const std::vector<int16_t> e5 = {24,  47,  65,  78,  83,  81,  72,  57,  36,  12,
                                     -12, -36, -57, -72, -81, -83, -78, -65, -47, -24};
    const std::vector<int16_t> e7 = {0, 117, 87, -90, -147, 0, 112, 53, -40, -50, 0, 29, 14, -10, -13, 0, 7, 3, -2, -3};
    const std::vector<int16_t> e9 = {0, 102, 115, 117, 118, 91, 71, 55, 43, 33, 26, 20, 15, 12, 9, 7, 5, 4, 3, 2};
    const std::vector<int16_t> e11 = {-55, 66, -105, -15, -9,  -47, 41, -92, -20, 41,
                                      -62, 96, 127,  9,   127, -93, 48, -80, 13,  47};
    EXPECT_EQ(samples(etalons.set[0]), std::vector<int16_t>(20, 60));
    EXPECT_EQ(samples(etalons.set[1]), std::vector<int16_t>(20, -60));
    EXPECT_EQ(samples(etalons.set[2]), e3);
    EXPECT_EQ(samples(etalons.set[3]), negated(e3));
    EXPECT_EQ(samples(etalons.set[4]), e5);
    EXPECT_EQ(samples(etalons.set[5]), negated(e5));
    EXPECT_EQ(samples(etalons.set[6]), e7);
    EXPECT_EQ(samples(etalons.set[7]), negated(e7));
    EXPECT_EQ(samples(etalons.set[8]), e9);
    EXPECT_EQ(samples(etalons.set[9]), negated(e9));
    EXPECT_EQ(samples(etalons.set[10]), e11);
    // Two neighbouring samples that sit on both limits of the range, -128 and 127.
    EXPECT_EQ(etalons.set[12].lpData[14], -128);
    EXPECT_EQ(etalons.set[12].lpData[15], 127);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(etalons.set[i].wNumber, i + 1);
        EXPECT_EQ(etalons.set[i].wSize, 20);
        EXPECT_EQ(etalons.set[i].wReservedSize, 20);
    }
    for (int i = 10; i < 20; ++i) {
        for (int k = 0; k < 20; ++k) {
            ASSERT_GE(etalons.set[i].lpData[k], -128);
            ASSERT_LE(etalons.set[i].lpData[k], 127);
        }
    }
}

TEST(EtalonSet, RandomEtalonsDrawInOrderFromTheShapeSeed) {
    DefaultEtalons etalons;
    RandomState seed = 123;
    for (int i = 10; i < 20; ++i) {
        for (int k = 0; k < 20; ++k) {
            // Repeats the draws etalon by etalon, sample by sample, from the starting seed 123.
            // Swapping the loops would hand the same values to other samples.
            const int32_t value = std::clamp(getNoiseSample(seed, 0, 64), -128, 127);
            ASSERT_EQ(etalons.set[i].lpData[k], value) << "etalon " << i + 1 << " sample " << k;
        }
    }
    // Equal final states show that making the set drew nothing beyond these 200 samples.
    EXPECT_EQ(etalons.seeds.wShapeSeed, seed);
}

TEST(EtalonSet, TenOrFewerEtalonsLeaveTheShapeSeedAlone) {
    SignalSeeds seeds;
    HeadlessHost host;
    PulseHeader set[10] = {};
    EXPECT_EQ(makeEtalonSet(host, 128, 10, 20, 60, set, seeds), 1);
    EXPECT_EQ(seeds.wShapeSeed, 123);
    freeEtalonSet(10, set);
}

TEST(EtalonSet, LargeEnoughBuffersAreKeptAndShortOnesReplacedWithAWarningForTheFirst) {
    SignalSeeds seeds;
    HeadlessHost host;
    PulseHeader set[12] = {};
    ASSERT_EQ(makeEtalonSet(host, 128, 12, 30, 60, set, seeds), 1);
    int16_t* kept = set[5].lpData;
    EXPECT_TRUE(host.messages.empty());

    ASSERT_EQ(makeEtalonSet(host, 128, 12, 20, 60, set, seeds), 1);
    // The reserved size stays 30 while the size in use drops to 20, so a later request for up to
    // 30 samples still fits the buffer.
    EXPECT_EQ(set[5].lpData, kept);
    EXPECT_EQ(set[5].wReservedSize, 30);
    EXPECT_EQ(set[5].wSize, 20);
    EXPECT_TRUE(host.messages.empty());

    ASSERT_EQ(makeEtalonSet(host, 128, 12, 40, 60, set, seeds), 1);
    // All twelve buffers are too short for 40 samples, yet there is one message, not twelve. It
    // says that memory is being freed beforehand, under the caption "Debugging".
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Предварительное освобождение памяти!");
    EXPECT_EQ(host.messages[0].caption, "Отладка");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(set[5].wReservedSize, 40);
    freeEtalonSet(12, set);
    EXPECT_EQ(set[0].lpData, nullptr);
}

TEST(EtalonSet, AllocationFailureReleasesTheBuffersBeforeIt) {
    forEachAllocationFailure(20, [](long n) {
        HeadlessHost host;
        SignalSeeds seeds;
        PulseHeader set[20] = {};
        failNthAllocation(n);
        const int made = makeEtalonSet(host, 128, 20, 20, 60, set, seeds);
        // Each etalon takes one allocation, so a failure set beyond the twentieth is not reached.
        if (n > 20) {
            EXPECT_EQ(made, 1);
            EXPECT_TRUE(host.messages.empty());
        } else {
            EXPECT_EQ(made, 0);
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, "Не могу выделить память!");
            EXPECT_FALSE(host.messages[0].caption.has_value());
            EXPECT_EQ(host.messages[0].icon, MessageIcon::Warning);
            // Covers the whole set: buffers made before the failure are released, and later
            // records keep the null they started with.
            for (const PulseHeader& etalon : set) EXPECT_EQ(etalon.lpData, nullptr);
        }
        freeEtalonSet(20, set);
    });
}

TEST(EtalonSet, FailureLeavesTheRecordsAfterTheFailingOneAsTheyWere) {
    HeadlessHost host;
    SignalSeeds seeds;
    PulseHeader set[3] = {};
    ASSERT_EQ(makeEtalonSet(host, 128, 3, 10, 60, set, seeds), 1);
    int16_t* third = set[2].lpData;
    // The first record gets its new 20-sample buffer and loses it again when the second fails. The
    // second has already given up its old buffer, so both end null. The third still owns its
    // 10-sample buffer, so the caller must free the set even after a failure.
    failNthAllocation(2);  // the second record's replacement buffer
    EXPECT_EQ(makeEtalonSet(host, 128, 3, 20, 60, set, seeds), 0);
    EXPECT_EQ(set[0].lpData, nullptr);
    EXPECT_EQ(set[1].lpData, nullptr);
    EXPECT_EQ(set[2].lpData, third);
    EXPECT_EQ(set[2].wReservedSize, 10);
    freeEtalonSet(3, set);
}
