#pragma once
// The error table as brimolax-cli prints it, and the one way it writes result files.
#include <string>

struct RestErrorHeader;

// Header line, then one row per pulse count and noise level, pulse counts outer.
std::string csvTable(const RestErrorHeader& table);

// Written beside the target and renamed over it, so an interrupted run never leaves a
// half-written file under the final name. False when it could not be written.
bool writeFileAtomically(const std::string& path, const std::string& text);
