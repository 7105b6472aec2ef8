#include "platform/progress_text.h"

#include <cstdio>

namespace {
std::string clock(double seconds) {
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
    return "about " + clock(elapsedSeconds * double(total - done) / double(done)) + " left";
}

std::string progressStatusText(std::string_view caption, long done, long total, const char* unit) {
    // Captions come with the blanks of the original's window titles.
    const std::size_t first = caption.find_first_not_of(' ');
    const std::size_t last = caption.find_last_not_of(' ');
    const std::string_view name = first == std::string_view::npos ? "" : caption.substr(first, last - first + 1);
    return std::string(name) + ": " + std::to_string(done) + " of " + std::to_string(total) + " " + unit;
}
