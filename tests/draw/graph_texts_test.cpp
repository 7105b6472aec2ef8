/*
 * Pins the exact wording of the graph texts and the steps of the value scale. Each test passes
 * plain numbers to free functions and compares whole results, so even a changed blank fails.
 * Scales are integers in thousandths: a full scale of 500 reads 0.50 at its top label.
 */
#include "draw/graph_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

TEST(GraphTexts, PulseCountLineListsUpToThreeCountsAndAbbreviatesLonger) {
    const std::vector<int16_t> three = {6, 7, 8};
    EXPECT_EQ(pulseCountsLine(3, three.data(), 6, 30), " involves  6, 7, 8 pulses from [6-30],");
    std::vector<int16_t> all;
    for (int16_t m = 6; m <= 30; ++m) all.push_back(m);
    EXPECT_EQ(pulseCountsLine(25, all.data(), 6, 30), " involves  6, 7,..., 30 pulses from [6-30],");
}

TEST(GraphTexts, FullScaleHoldsTheLargestValueOnARoundScale) {
    const struct {
        uint32_t upper;
        int32_t fullScale;
    } cases[] = {{500, 500}, {240, 250}, {260, 500}, {490, 500}, {510, 1000}, {50, 50}, {60, 100}, {1500, 2000}};
    // An exact fit such as 500 or 50 keeps its step, while 510 no longer fits 500 and goes up to
    // 1000.
    for (const auto& c : cases) EXPECT_EQ(graphFullScale(c.upper, false, 0.25), c.fullScale) << c.upper;
}

TEST(GraphTexts, FixedUpperBoundReplacesTheFittedScale) {
    // The bound is a fraction, so 0.25 becomes 250 thousandths, even though the largest value,
    // 500, lies above it.
    EXPECT_EQ(graphFullScale(500, true, 0.25), 250);
    EXPECT_EQ(graphFullScale(60, true, 0.25), 250);
    EXPECT_EQ(graphFullScale(500, true, 0.02), 20);
    // A bound of 0 is no bound.
    EXPECT_EQ(graphFullScale(240, true, 0.0), 250);
}

TEST(GraphTexts, ValueLabelsUseThreeDecimalsBelowAFullScaleOf50) {
    const char* half[] = {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50"};
    const char* small[] = {"0.000", "0.004", "0.008", "0.012", "0.016", "0.020"};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(valueAxisLabel(i, 500), half[i]);
        // Label i stands i fifths up the axis: for a full scale of 20, label 1 is 4 thousandths,
        // which two decimals would show as 0.00.
        EXPECT_EQ(valueAxisLabel(i, 20), small[i]);
    }
    EXPECT_EQ(valueAxisLabel(5, 50), "0.05");
}

TEST(GraphTexts, ElapsedTimeShowsHoursMinutesSeconds) {
    // 3725 s = 1 · 3600 + 2 · 60 + 5; the hours are not padded.
    EXPECT_EQ(elapsedTimeText(1000, 1000 + 3725), "elapsed time 1:02:05");
    EXPECT_EQ(elapsedTimeText(0, 65), "elapsed time 0:01:05");
    EXPECT_EQ(elapsedTimeText(7, 7), "elapsed time 0:00:00");
}

TEST(GraphTexts, CalendarTimeHasTheFixedEnglishForm) {
    const char* kept = std::getenv("TZ");
    // Copied because the setenv below may overwrite or free the string that getenv returned.
    const std::string keptZone = kept ? kept : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(calendarTimeText(0), "Thu Jan 01 00:00:00 1970");
    EXPECT_EQ(calendarTimeText(1797317854), "Tue Dec 15 06:57:34 2026");
    if (kept)
        setenv("TZ", keptZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
