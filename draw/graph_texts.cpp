/*
 * Turns numbers into display text through one bounded snprintf helper. graphFullScale picks the
 * axis range in whole thousandths, and valueAxisLabel divides such a range into fifths. No
 * function keeps state between calls.
 */
#include "draw/graph_texts.h"

#include <cstdio>
#include <ctime>

namespace {
template <class... Args>
std::string format(const char* pattern, Args... args) {
    // Holds 159 characters and the terminator; snprintf cuts longer text short instead of
    // overrunning the array.
    char text[160];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}
}  // namespace

std::string pulseCountsLine(uint16_t pulseCounts, const int16_t* pulseValues, uint16_t minPulses, uint16_t maxPulses) {
    std::string line = " involves ";
    if (pulseCounts <= 3) {
        for (int j = 0; j < pulseCounts; ++j) line += format(" %d,", pulseValues[j]);
    } else {
        // The counts 4, 6, 8, 10, 12 give " 4, 6,..., 12 ". Entries 0, 1 and the last exist
        // because this branch has at least four.
        line += format(" %d,", pulseValues[0]);
        line += format(" %d,", pulseValues[1]);
        line += format("..., %d ", pulseValues[pulseCounts - 1]);
    }
    // The bounds part overwrites the trailing comma or blank.
    line.pop_back();
    return line + format(" pulses from [%d-%d],", minPulses, maxPulses);
}

int32_t graphFullScale(uint32_t upperValue, bool fixedUpperBound, double upperBound) {
    if (fixedUpperBound && upperBound > 0) return static_cast<int32_t>(1000 * upperBound);
    int64_t scale = 1;
    // Finds the first power of ten above upperValue; the cuts below apply only while the value
    // still fits. 180 gives 1000, then 200; 23 gives 100, 50, 25; 0 gives 1, then 0. The products
    // are 64-bit because five times a large uint32_t would wrap.
    for (uint32_t rest = upperValue; rest > 0; rest /= 10) scale *= 10;
    if (5 * int64_t(upperValue) <= scale) scale /= 5;
    for (int k = 0; k < 2; ++k)
        if (2 * int64_t(upperValue) <= scale) scale /= 2;
    return static_cast<int32_t>(scale);
}

std::string valueAxisLabel(int i, int32_t fullScale) {
    const int32_t tick = fullScale / 5;
    // From 50 up a tick is at least 10 thousandths, so two decimals show it. A full scale of 25
    // has ticks of 5, and label 3 reads 0.015.
    return format(fullScale >= 50 ? "%.2f" : "%.3f", i * tick / 1000.0);
}

std::string calendarTimeText(int64_t seconds) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A time that localtime_r cannot convert gives question marks of the normal text's width.
    if (!localtime_r(&time, &local)) return std::string(24, '?');
    return format("%s %s %02d %02d:%02d:%02d %04d", kWeekdays[local.tm_wday % 7], kMonths[local.tm_mon % 12],
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
}

std::string elapsedTimeText(int64_t startSeconds, int64_t endSeconds) {
    const int64_t d = endSeconds - startSeconds;
    // 3725 seconds give 1:02:05. Hours run on past 24, and printing tens and units apart supplies
    // the leading zeros.
    const int64_t minutes = d / 60 % 60;
    const int64_t secs = d % 60;
    return format("elapsed time %lld:%lld%lld:%lld%lld", static_cast<long long>(d / 3600),
                  static_cast<long long>(minutes / 10), static_cast<long long>(minutes % 10),
                  static_cast<long long>(secs / 10), static_cast<long long>(secs % 10));
}
