#pragma once
// The lines of the progress dialog: how much is done, how long it took so far, and how
// long the rest will take at the pace so far.
#include <string>
#include <string_view>

// "123 of 2900 series done"
std::string progressDoneText(long done, long total, const char* unit);
// "elapsed 0:01:05"
std::string progressElapsedText(double elapsedSeconds);
// "about 0:12:00 left", or "estimating time left" before anything is done.
std::string progressLeftText(long done, long total, double elapsedSeconds);
// The status bar's line while the work runs: "Statistical Simulation: 123 of 2900 series".
std::string progressStatusText(std::string_view caption, long done, long total, const char* unit);
