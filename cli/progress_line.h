#pragma once
// "done / total series, elapsed, time left" on standard error, at most once a second and
// at the end; rewritten in place on a terminal.
#include <chrono>
#include <string>

class ProgressLine {
public:
    explicit ProgressLine(std::string command);
    void operator()(long done, long total);

private:
    std::string command_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown_{};
    bool terminal_;
};

// Whether standard error is a terminal: progress is shown there unless asked for.
bool standardErrorIsTerminal();
