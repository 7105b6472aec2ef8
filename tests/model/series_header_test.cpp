/*
 * Covers the life of a series header: working out the admissible pulse counts, creating the
 * blocks, growing them for a larger geometry and releasing them. One call does both creation and
 * reuse, depending on whether it is handed a header, and returns the pointer the caller must keep
 * from then on. Growth replaces a block, so the tests also follow what is carried over, what is
 * zeroed and what is dropped. Refused geometries and failed allocations are told apart by whether
 * an existing header survives.
 */
#include <gtest/gtest.h>

#include "allocation_failure_loop.h"
#include "model/series_header.h"
#include "model/subsets.h"
#include "platform/headless/headless_host.h"

namespace {
// Length, pulse size n and the interval limits go in, and the raw counts come out. A raw minimum
// of 0 is legitimate here, because raising it to 1 is a separate step.
struct BoundsCase {
    uint32_t length;
    uint16_t n, tmin, tmax;
    uint16_t min, max;  // as computed; the series records raise a min of 0 to 1
};
class PulseBoundsCases : public testing::TestWithParam<BoundsCase> {};
}  // namespace

TEST_P(PulseBoundsCases, TruncateAndNeverWrap) {
    const BoundsCase& c = GetParam();
    const PulseBounds bounds = computePulseBounds(c.length, c.n, c.tmin, c.tmax);
    EXPECT_EQ(bounds.wMin, c.min);
    EXPECT_EQ(bounds.wMax, c.max);
    // Only the minimum is raised. For the last row this gives 1 against a maximum of 0, and a
    // minimum above the maximum is how callers recognise that no count fits.
    const PulseBounds series = bounds.withLeastOne();
    EXPECT_EQ(series.wMin, c.min == 0 ? 1 : c.min);
    EXPECT_EQ(series.wMax, c.max);
}

// For the first row the maximum is (1200 - 20 + 40) / 40 = 30.5, cut to 30, and the minimum agrees
// with (1200 + 20) / 181 = 6.7, cut to 6. In the last row 5 - 50 + 40 is negative and must give 0,
// not a huge unsigned number.
INSTANTIATE_TEST_SUITE_P(Cases, PulseBoundsCases,
                         testing::Values(BoundsCase{1200, 20, 40, 181, 6, 30}, BoundsCase{600, 20, 40, 181, 3, 15},
                                         BoundsCase{200, 20, 40, 181, 1, 5}, BoundsCase{100, 20, 40, 181, 0, 3},
                                         BoundsCase{5, 50, 40, 181, 0, 0}));  // L - n + tmin < 0: no pulse fits

TEST(SeriesHeader, NewHeaderHoldsItsArraysInOneBlockInOrder) {
    HeadlessHost host;
    SeriesHeader* header = getExtSeriesHeader(host, 20, 20, 40, 181, 1200, nullptr);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->dwReservedSize, 1200u);
    EXPECT_EQ(header->dwSeriesSize, 1200u);
    // Room is reserved for the largest admissible count, so any count allowed by this geometry
    // fits without a new allocation.
    EXPECT_EQ(header->wReservedQuantity, 30);
    EXPECT_EQ(header->wMinPulses, 6);
    EXPECT_EQ(header->wMaxPulses, 30);
    EXPECT_EQ(header->wTmin, 40);
    EXPECT_EQ(header->wTmax, 181);
    EXPECT_EQ(header->wReservedEtalons, 20);
    EXPECT_EQ(header->wPulsesListSize, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(header->lpPulsesList[i], nullptr);
    // The order listed here is the order in memory: two arrays of 1200 samples, then thirteen with
    // one entry per possible pulse.
    int16_t* const arrays[] = {header->lpPureData,     header->lpNoisyData,       header->lpEtalonNumbers,
                               header->lpFoundEtalons, header->lpPositions,       header->lpFoundPositions,
                               header->lpMinPositions, header->lpMaxPositions,    header->lpBegins,
                               header->lpEnds,         header->lpFoundBegins,     header->lpFoundEnds,
                               header->lpSubset,       header->lpTupleGroupFirst, header->lpTupleGroupLast};
    EXPECT_EQ(arrays[1], arrays[0] + 1200);
    EXPECT_EQ(arrays[2], arrays[1] + 1200);
    for (int k = 3; k < 15; ++k) EXPECT_EQ(arrays[k], arrays[k - 1] + 30) << k;
    // Reading on from lpPureData walks through the whole block, 2 * 1200 + 13 * 30 = 2790 values,
    // and so checks that every array starts zeroed.
    for (int k = 0; k < 2 * 1200 + 13 * 30; ++k) ASSERT_EQ(header->lpPureData[k], 0);
    EXPECT_TRUE(host.messages.empty());
    freeSeriesHeader(host, header);
}

TEST(SeriesHeader, GrowsButNeverShrinks) {
    HeadlessHost host;
    SeriesHeader* header = getExtSeriesHeader(host, 20, 20, 40, 181, 1200, nullptr);
    ASSERT_NE(header, nullptr);
    int16_t* block = header->lpPureData;
    PulseHeader** list = header->lpPulsesList;
    // A marker value: it survives as long as the block is kept and turns to 0 once a new one is
    // made.
    block[700] = 77;

    // A smaller request changes only the sizes in use. The reserved sizes keep describing the real
    // blocks, so a later larger request can tell whether it still fits.
    EXPECT_EQ(getExtSeriesHeader(host, 10, 20, 40, 181, 600, header), header);
    EXPECT_EQ(header->lpPureData, block);
    EXPECT_EQ(header->lpPureData[700], 77);  // old samples stay where no new block is made
    EXPECT_EQ(header->lpPulsesList, list);
    EXPECT_EQ(header->dwReservedSize, 1200u);
    EXPECT_EQ(header->dwSeriesSize, 600u);
    EXPECT_EQ(header->wMaxPulses, 15);
    EXPECT_EQ(header->wReservedQuantity, 30);
    EXPECT_EQ(header->wReservedEtalons, 20);
    EXPECT_EQ(header->wPulsesListSize, 10);

    // The length stays at 1200, but a tmin of 30 admits (1200 - 20 + 30) / 30 = 40 pulses against
    // 30 reserved. Samples and pulse arrays share one block, so the samples are replaced too.
    EXPECT_EQ(getExtSeriesHeader(host, 20, 20, 30, 181, 1200, header), header);  // more pulses fit
    EXPECT_EQ(header->wReservedQuantity, 40);
    EXPECT_EQ(header->dwReservedSize, 1200u);
    EXPECT_EQ(header->lpPureData[700], 0);

    // Only the pulse list has to grow here, from 20 to 25 entries.
    EXPECT_EQ(getExtSeriesHeader(host, 25, 20, 40, 181, 1200, header), header);
    EXPECT_EQ(header->wReservedEtalons, 25);
    EXPECT_TRUE(host.messages.empty());
    freeSeriesHeader(host, header);
}

TEST(SeriesHeader, ANewBlockCarriesTheCurrentSubsetOverWhenItStillFits) {
    HeadlessHost host;
    SeriesHeader* header = getExtSeriesHeader(host, 20, 20, 40, 181, 1200, nullptr);
    ASSERT_NE(header, nullptr);
    const int32_t subset[] = {3, 5, 7};
    setSelectedSubset(host, subset, 3, 4, 2, header);

    // Doubling the length forces a new block. The subset lives inside the old one, so it has to be
    // copied before that block goes.
    ASSERT_EQ(getExtSeriesHeader(host, 20, 20, 40, 181, 2400, header), header);
    ASSERT_EQ(header->wSubsetSize, 3);
    EXPECT_EQ(header->lpSubset[0], 3);
    EXPECT_EQ(header->lpSubset[1], 5);
    EXPECT_EQ(header->lpSubset[2], 7);
    EXPECT_EQ(header->wSubsetMode, 4);
    EXPECT_EQ(header->wSubsetPosition, 2);

    // A longer series that admits fewer pulses than the subset has: it is dropped rather
    // than left counted over zeroed entries.
    ASSERT_EQ(getExtSeriesHeader(host, 20, 20, 40, 181, 2400, header), header);
    // The length of 30 is what matters here; it fits the 60 pulses admitted by 2400 samples.
    const int32_t longSubset[30] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    setSelectedSubset(host, longSubset, 30, 4, 1, header);
    ASSERT_EQ(header->wSubsetSize, 30);
    // 3000 samples exceed the reserved 2400, so a new block is made, but a tmin of 170 admits only
    // (3000 - 20 + 170) / 170 = 18 pulses. The 30 subset entries no longer fit.
    ASSERT_EQ(getExtSeriesHeader(host, 20, 20, 170, 181, 3000, header), header);
    EXPECT_EQ(header->wMaxPulses, 18);
    EXPECT_EQ(header->wSubsetSize, 0);
    freeSeriesHeader(host, header);
}

// A new series of another geometry after a processed one: the found pulses of the old
// block are not counted over the new one (52 found, 22 held afterwards).
TEST(SeriesHeader, ANewBlockLeavesTheRestoredChainBehind) {
    HeadlessHost host;
    SeriesHeader* header = getExtSeriesHeader(host, 20, 20, 7, 28, 649, nullptr);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->wReservedQuantity, 90);
    // The counts are set by hand to stand for a processed series, since only the counts matter to
    // this test.
    header->wFoundPulses = 52;
    header->wTupleGroups = 3;
    ASSERT_EQ(getExtSeriesHeader(host, 20, 20, 46, 79, 1023, header), header);
    // A block remade for more samples is sized for the new geometry alone, so the pulse reserve
    // can fall, here from 90 to 22. Counts kept from before would then reach past the arrays.
    EXPECT_EQ(header->wReservedQuantity, 22);
    EXPECT_EQ(header->wFoundPulses, 0);
    EXPECT_EQ(header->wTupleGroups, 0);
    freeSeriesHeader(host, header);
}

TEST(SeriesHeader, RefusesAGeometryItCannotHonour) {
    struct Geometry {
        uint16_t n, tmin, tmax;
        uint32_t length;
    };
    // The rows cover a zero tmin, a zero tmax, a tmax below tmin, an empty pulse, a pulse longer
    // than tmax, a length beyond the int16_t range in which positions are stored, and an empty
    // series.
    for (const Geometry g :
         {Geometry{20, 0, 181, 1200}, Geometry{20, 40, 0, 1200}, Geometry{20, 50, 40, 1200}, Geometry{0, 40, 181, 1200},
          Geometry{200, 40, 181, 1200}, Geometry{20, 40, 181, 32768}, Geometry{20, 40, 181, 0}}) {
        HeadlessHost host;
        const long live = liveAllocationCount();
        EXPECT_EQ(getExtSeriesHeader(host, 20, g.n, g.tmin, g.tmax, g.length, nullptr), nullptr);
        // The geometry is checked before anything is allocated, so a refusal leaves no block
        // behind.
        EXPECT_EQ(liveAllocationCount(), live);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].caption, " getExtSeriesHeader ");
        // rfind with position 0 tests only whether the text starts with this phrase; the parameter
        // values that follow are not compared.
        EXPECT_EQ(host.messages[0].text.rfind("Недопустимые параметры ряда!", 0), 0u);
    }
    HeadlessHost host;
    SeriesHeader* header = getExtSeriesHeader(host, 20, 20, 40, 181, 1200, nullptr);
    // With an existing header the refusal returns that header unchanged, whereas above there was
    // nothing to return but null.
    EXPECT_EQ(getExtSeriesHeader(host, 20, 20, 0, 181, 600, header), header);
    EXPECT_EQ(header->dwSeriesSize, 1200u);
    EXPECT_EQ(header->wTmin, 40);
    freeSeriesHeader(host, header);
}

TEST(SeriesHeader, FreeAcceptsNull) {
    HeadlessHost host;
    EXPECT_EQ(freeSeriesHeader(host, nullptr), 1);
}

TEST(SeriesHeader, AllocationFailuresOfANewHeader) {
    // Texts and captions are listed in the order of allocation: the header, the sample block, the
    // pulse list. Failure n is therefore matched with entry n - 1.
    const char* expected[] = {"Нет памяти для newSeriesHeader!", "Нет памяти для newSeriesHeader->lpPureData!",
                              "Нет памяти для newSeriesHeader->lpPulsesList!"};
    const char* captions[] = {" getCutOffSeriesHeader ", " getExtSeriesHeader ", " getExtSeriesHeader "};
    forEachAllocationFailure(3, [&](long n) {
        HeadlessHost host;
        failNthAllocation(n);
        SeriesHeader* header = getExtSeriesHeader(host, 20, 20, 40, 181, 1200, nullptr);
        if (n > 3) {
            EXPECT_NE(header, nullptr);
            EXPECT_TRUE(host.messages.empty());
        } else {
            EXPECT_EQ(header, nullptr);
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, expected[n - 1]);
            EXPECT_EQ(host.messages[0].caption, captions[n - 1]);
            EXPECT_EQ(host.messages[0].icon, MessageIcon::None);
        }
        freeSeriesHeader(host, header);
    });
}

TEST(SeriesHeader, AFailureWhileGrowingReleasesTheWholeHeader) {
    forEachAllocationFailure(2, [](long n) {
        HeadlessHost host;
        SeriesHeader* header = getExtSeriesHeader(host, 20, 20, 40, 181, 1200, nullptr);
        const int32_t sizes[] = {2};
        const int32_t row[] = {1, 2};
        const int32_t* rows[] = {row};
        // The subset and alphabet blocks hang on the header as well, so a release after a failure
        // has more to free than the three basic blocks.
        ASSERT_EQ(addSomeSelectedSubsetToSeriesHeader(host, sizes, rows, 1, 1, 2, 1, 4, 1, header), 1);
        ASSERT_EQ(addSelectedAlphabetsToSeriesHeader(host, sizes, rows, 1, 1, 2, 1, header), 1);
        failNthAllocation(n);
        // 40 etalons and 2400 samples exceed both reserves, which makes two allocations, each of
        // which can fail. Null means the old header is gone too, so its pointer is overwritten at
        // once.
        header = getExtSeriesHeader(host, 40, 20, 40, 181, 2400, header);
        if (n > 2) {
            EXPECT_NE(header, nullptr);
        } else {
            EXPECT_EQ(header, nullptr);
            EXPECT_EQ(host.messages.size(), 1u);
        }
        freeSeriesHeader(host, header);
    });
}
