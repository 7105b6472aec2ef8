#pragma once
// The error table as brimolax-cli prints it.
#include <string>

struct RestErrorHeader;

// Header line, then one row per pulse count and noise level, pulse counts outer.
std::string csvTable(const RestErrorHeader& table);
