/*
 * Formats progress counts and times as short lines; the time left assumes the average pace so far
 * continues.
 */
#include "platform/progress_text.h"

#include <cstdio>

#include "platform/blank_trim.h"

namespace {
std::string clock(double seconds) {
    // Rounds to the nearest second, so 59.6 becomes 0:01:00; zero and negative times show 0:00:00.
    const long whole = seconds > 0 ? long(seconds + 0.5) : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}
}  // namespace

std::string progressDoneText(long done, long total, const char* unit) {
    return std::to_string(done) + " of " + std::to_string(total) + " " + unit + " done";
}

std::string progressElapsedText(double elapsedSeconds) {
    return "elapsed " + clock(elapsedSeconds);
}

std::string progressLeftText(long done, long total, double elapsedSeconds) {
    if (done <= 0 || total <= 0) return "estimating time left";
    // With 100 of 400 done in 30 s, 30 * 300 / 100 gives 90 s, shown as 0:01:30.
    return "about " + clock(elapsedSeconds * double(total - done) / double(done)) + " left";
}

std::string progressStatusText(std::string_view caption, long done, long total, const char* unit) {
    return std::string(withoutBlanks(caption)) + ": " + std::to_string(done) + " of " + std::to_string(total) + " " +
           unit;
}
