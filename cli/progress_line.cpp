/*
 * Writes a throttled progress line to standard error, estimating the time left from the average
 * pace so far.
 */
#include "cli/progress_line.h"

#include <unistd.h>

#include <cstdio>

ProgressLine::ProgressLine(std::string command) : command_(std::move(command)), terminal_(standardErrorIsTerminal()) {}

void ProgressLine::operator()(long done, long total) {
    const auto now = std::chrono::steady_clock::now();
    if (done != total && now - shown_ < std::chrono::seconds(1)) return;
    shown_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // With 10 of 40 series done in 5 s, the 30 left take 15 s; before the first is done there is
    // no pace to divide by.
    const double left = done > 0 ? elapsed * double(total - done) / double(done) : 0.0;
    std::fprintf(stderr, "%s%s: %ld / %ld series, elapsed %.0f s, left %.0f s%s", terminal_ ? "\r" : "",
                 command_.c_str(), done, total, elapsed, left, terminal_ && done != total ? "" : "\n");
    std::fflush(stderr);
}

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}
