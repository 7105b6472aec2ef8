#pragma once
// The partial result of one slice of a sharded simulation, as a small text file: which
// simulation (a fingerprint of its inputs and of the program), which slice of how many,
// the table's axes, and the exact sums of every table cell the slice covered. The last
// line is a checksum of everything before it, so a truncated or altered file is refused.
#include <cstdint>
#include <string>
#include <vector>

#include "stats/error_measures.h"

struct PartialResult {
    std::string version;       // of the program that ran the slice
    uint64_t fingerprint = 0;  // of the simulation's inputs and the program version
    long slice = 1;            // I of N, 1 <= I <= N
    long slices = 1;
    long first = 0;  // series first..end-1 of the order's total
    long end = 0;
    long total = 0;
    int32_t repeats = 0;                 // R
    std::vector<int16_t> pulses;         // the table's P pulse counts
    std::vector<int16_t> levels;         // its K noise levels
    std::vector<CombinationSums> cells;  // the cells series first..end-1 touch, in order
};

// The table cells (j·K + k) that series first..end-1 of an order of `repeats` series per
// cell touch: cells first..end-1.
struct CellRange {
    size_t first = 0;
    size_t end = 0;
};
CellRange cellsTouched(long first, long end, int32_t repeats);

// A simulation's fingerprint with the program version folded in: parts made by
// different versions never add up.
uint64_t fingerprintWithVersion(uint64_t fingerprint, const std::string& version);

std::string formatPartialResult(const PartialResult& partial);

// Reads a partial result and checks it holds together: the checksum, the slice bounds
// for I of N, the cells and repeats the slice covers. What the file claims is checked
// against its own lines before anything is reserved for it, so a forged file takes no
// more memory than its size. An empty text means it is sound; otherwise the text says
// what is wrong.
std::string parsePartialResult(const std::string& text, PartialResult& partial);
