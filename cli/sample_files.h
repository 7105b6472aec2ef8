#pragma once
// Samples read from the files brimolax-cli process takes: a series (one column of text,
// or a one-dimensional NumPy .npy array) and etalons (one etalon a row of text, or a
// two-dimensional .npy array, one etalon a row). Text values are separated by commas or
// blanks; blank lines and lines starting with '#' are skipped. Every value must be a
// whole number within 16 bits (written as an integer or as a decimal number such as
// NumPy's savetxt writes); .npy arrays hold integers or floating-point numbers of any
// width and byte order.
#include <cstdint>
#include <string>
#include <vector>

struct SampleTable {
    std::vector<int16_t> samples;  // rows of `columns` samples, row by row
    int32_t rows = 0;
    int32_t columns = 0;
};

enum class SampleShape {
    Column,  // a series: one value a line, or a one-dimensional array
    Rows,    // etalons: one etalon a line, or a two-dimensional array
};

// Empty when the file was read; else one line naming the file, where in it (the line,
// or the array index) and what is wrong there.
std::string readSampleFile(const std::string& path, SampleShape shape, SampleTable& table);

// Why a number is no sample (not a number, not whole, past 16 bits), naming it by `text`,
// its own writing; empty, with the sample set, when it is one.
std::string sampleFromNumber(double value, const std::string& text, int16_t& sample);
