#pragma once
// The error table of a simulation as CSV: what brimolax-cli simulate and merge print and
// the window's " Save error table as..." writes, byte for byte the same.
#include <string>

struct RestErrorHeader;

// Header line, then one row per pulse count and noise level, pulse counts outer.
std::string errorTableCsv(const RestErrorHeader& table);
