// A series given from outside, made into the records processing reads: what the engine
// cannot take is refused, the caller's memory is read in place, and the windows of a
// known number of pulses are those the program's own series records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_failure_loop.h"
#include "model/given_series.h"
#include "model/series_generation.h"
#include "model_fixtures.h"

namespace {

// 1200 samples, three etalons of 20 in rows of 24 (the last four samples of a row unused).
struct GivenRig {
    std::vector<int16_t> series = std::vector<int16_t>(1200, 5);
    // The stride counts samples, so the rows start at 0, 24 and 48.
    std::vector<int16_t> etalons = std::vector<int16_t>(3 * 24, 60);
    GivenSamples given;

    GivenRig() {
        // These pointers lead into the rig's own vectors. A copied rig would still point at the
        // vectors of the original, so each test builds its own.
        given.series = series.data();
        given.length = int64_t(series.size());
        given.etalons = etalons.data();
        given.etalonCount = 3;
        given.etalonSize = 20;
        given.etalonStride = 24;
        given.tmin = 40;
        given.tmax = 181;
    }
};

}  // namespace

TEST(GivenSeries, WhatTheEngineCannotTakeIsRefusedNamingTheValue) {
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and can change only the rig they
        // are handed.
        void (*change)(GivenRig&);
        GivenValue value;
        const char* text;
    };
    // Each case spoils a rig that is otherwise accepted. The oversized counts are only claimed:
    // the vectors still hold 1200 samples and three etalons, so those checks must refuse before
    // any sample is read. The upper limit of 30 pulses comes from tmin: a 31st would start at
    // least 30 x 40 = 1200 samples in, past the last index, 1199.
    const Case cases[] = {
        {"empty", [](GivenRig& r) { r.given.length = 0; }, GivenValue::Series, "the series is empty"},
        {"too long", [](GivenRig& r) { r.given.length = 32768; }, GivenValue::Series,
         "32768 samples; a series holds at most 32767"},
        {"no etalon", [](GivenRig& r) { r.given.etalonCount = 0; }, GivenValue::Etalons, "no etalon given"},
        {"too many etalons", [](GivenRig& r) { r.given.etalonCount = 32768; }, GivenValue::Etalons,
         "32768 etalons; at most 32767"},
        {"empty etalons", [](GivenRig& r) { r.given.etalonSize = 0; }, GivenValue::Etalons, "etalons of no samples"},
        {"tmin 0", [](GivenRig& r) { r.given.tmin = 0; }, GivenValue::Tmin, "0 is out of range 1..65535"},
        {"tmax past 16 bits", [](GivenRig& r) { r.given.tmax = 65536; }, GivenValue::Tmax,
         "65536 is out of range 1..65535"},
        {"tmax below tmin", [](GivenRig& r) { r.given.tmax = 30; }, GivenValue::Tmax, "30 is below tmin 40"},
        {"tmax below n", [](GivenRig& r) { r.given.tmin = 10, r.given.tmax = 19; }, GivenValue::Tmax,
         "19 is below the etalon length 20"},
        {"shorter than an etalon", [](GivenRig& r) { r.given.length = 19; }, GivenValue::Series,
         "19 samples, fewer than an etalon's 20"},
        {"no chain fits", [](GivenRig& r) { r.given.length = 25, r.given.tmin = r.given.tmax = 20; },
         GivenValue::Series, "25 samples hold no chain of pulses starting 20..20 samples apart"},
        {"too few pulses", [](GivenRig& r) { r.given.pulses = 5; }, GivenValue::Pulses,
         "5 is outside 6..30, the numbers of pulses 1200 samples hold"},
        {"too many pulses", [](GivenRig& r) { r.given.pulses = 31; }, GivenValue::Pulses,
         "31 is outside 6..30, the numbers of pulses 1200 samples hold"},
        // 30 pulses x 20 x 12000^2 alone is past the limit.
        {"sums past 32 bits", [](GivenRig& r) { std::fill(r.etalons.begin(), r.etalons.end(), int16_t(12000)); },
         GivenValue::Series, "samples too large for the 32-bit sums: a chain's distance could reach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GivenRig rig;
        c.change(rig);
        const GivenProblem problem = checkGivenSamples(rig.given);
        EXPECT_EQ(problem.value, c.value);
        // Compares only the beginning, because the message about the 32-bit sums goes on after the
        // text given here.
        EXPECT_EQ(problem.text.rfind(c.text, 0), 0u) << problem.text;
    }
    GivenRig fits;
    // A problem converts to true, so false means accepted. The number of pulses is left unset
    // here, which is allowed; 30 then tests the inclusive upper end.
    EXPECT_FALSE(checkGivenSamples(fits.given));
    fits.given.pulses = 30;
    EXPECT_FALSE(checkGivenSamples(fits.given));
}

// Sums grow with the square of the samples: divided as the message says, they fit.
TEST(GivenSeries, SamplesTooLargeForTheSumsFitOnceDividedAsTheMessageSays) {
    GivenRig rig;
    std::fill(rig.etalons.begin(), rig.etalons.end(), int16_t(9000));
    // The sign is opposite to the etalons', which puts series and etalon 29000 apart, further than
    // either value alone.
    std::fill(rig.series.begin(), rig.series.end(), int16_t(-20000));
    const GivenProblem problem = checkGivenSamples(rig.given);
    ASSERT_EQ(problem.value, GivenValue::Series);
    // Reads the number after the last "by " in the message, so rewording that sentence breaks this
    // test.
    const long factor = std::stol(problem.text.substr(problem.text.rfind("by ") + 3));
    EXPECT_GT(factor, 1);
    // Integer division drops the fraction towards zero, so no sample ends up larger than the exact
    // quotient: with a factor of 16, 9000 becomes 562, not 562.5.
    for (int16_t& sample : rig.etalons) sample = int16_t(sample / factor);
    for (int16_t& sample : rig.series) sample = int16_t(sample / factor);
    EXPECT_FALSE(checkGivenSamples(rig.given)) << checkGivenSamples(rig.given).text;
}

TEST(GivenSeries, TheRecordsReadTheCallersMemoryInPlace) {
    GivenRig rig;
    rig.given.pulses = 18;
    HeadlessHost host;
    GivenSeries records;
    ASSERT_TRUE(makeGivenSeries(host, rig.given, records));
    const SeriesHeader& series = *records.series;
    // Equal addresses, not just equal samples: nothing is copied, so the caller's memory must
    // outlive the records.
    EXPECT_EQ(series.lpNoisyData, rig.series.data());
    EXPECT_EQ(series.dwSeriesSize, 1200u);
    EXPECT_EQ(series.wImpulseSize, 20);
    EXPECT_EQ(series.wImpulseQuantity, 18);
    EXPECT_EQ(series.wMinPulses, 6);
    EXPECT_EQ(series.wMaxPulses, 30);
    ASSERT_EQ(records.etalonsNumber, 3);
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(records.etalons[e].lpData, rig.etalons.data() + 24 * e);
        EXPECT_EQ(records.etalons[e].wSize, 20);
        EXPECT_EQ(records.etalons[e].wNumber, e + 1);
        // The list points into the records' own etalon array, so that array has to live as long as
        // the series.
        EXPECT_EQ(series.lpPulsesList[e], &records.etalons[e]);
    }
    // The last of the 18 entries, still at -1 because nothing has processed the series.
    EXPECT_EQ(series.lpFoundPositions[17], -1);
    // Must release the records but not the samples: those belong to the rig's vectors, which free
    // them on their own.
    freeGivenSeries(host, records);
    EXPECT_EQ(records.series, nullptr);
    EXPECT_TRUE(host.messages.empty());
}

// A recording of the program's own geometry gets the windows its series records.
TEST(GivenSeries, AKnownNumberOfPulsesGetsTheWindowsOfTheProgramsOwnSeries) {
    DefaultEtalons etalons;
    HeadlessHost host;
    std::vector<uint16_t> sequence(30, 1);
    // The geometry matches the rig's: etalons of 20, pulse starts 40 to 181 apart, 1200 samples
    // and 18 pulses. The samples themselves differ, as the rig's series is a constant 5, so equal
    // windows show that they depend on the geometry and not on the signal.
    SeriesHeader* made = getCutOffSeries(host, 20, etalons.set, 20, 40, 181, 1200, 18, sequence.data(), 128, 100,
                                         nullptr, etalons.seeds);
    ASSERT_NE(made, nullptr);
    GivenRig rig;
    rig.given.pulses = 18;
    GivenSeries records;
    ASSERT_TRUE(makeGivenSeries(host, rig.given, records));
    for (int p = 0; p < 18; ++p) {
        EXPECT_EQ(records.series->lpMinPositions[p], made->lpMinPositions[p]) << p;
        EXPECT_EQ(records.series->lpMaxPositions[p], made->lpMaxPositions[p]) << p;
    }
    freeGivenSeries(host, records);
    freeSeriesHeader(host, made);
}

TEST(GivenSeries, AFailedAllocationIsReportedAndHoldsNothing) {
    forEachAllocationFailure(kFewAllocations, [](long n) {
        GivenRig rig;
        rig.given.pulses = 12;
        HeadlessHost host;
        GivenSeries records;
        failNthAllocation(n);
        const bool made = makeGivenSeries(host, rig.given, records);
        // The result tells whether the failure was reached, so the test need not know how many
        // allocations the records take. Once n exceeds that number, the call succeeds and the
        // checks below are skipped.
        const bool fired = !made;
        failNthAllocation(0);
        if (fired) {
            EXPECT_EQ(records.series, nullptr);
            EXPECT_EQ(records.etalons, nullptr);
            EXPECT_EQ(host.messages.size(), 1u);
        }
        // Runs after success and failure alike, so freeing must accept records that hold nothing.
        freeGivenSeries(host, records);
    });
}
