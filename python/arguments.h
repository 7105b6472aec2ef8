#pragma once
// Reading the arguments of the module's calls: whole numbers, lists and groups of etalon
// numbers, and arrays of samples, refused the way Python callers expect: TypeError for a
// value of the wrong kind, ValueError for one out of its range. `name` names the
// argument in the message.
#include <pybind11/numpy.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An int or a NumPy integer (not a bool), as decimal text.
std::string numberText(pybind11::handle value, const char* name);
// The same as a 32-bit number.
int32_t wholeNumber(pybind11::handle value, const char* name);

// A sequence of whole numbers ([1, 2, 3] or an integer array), as text ("1,2,3") or numbers.
std::string numbersText(pybind11::handle value, const char* name);
std::vector<int32_t> wholeNumbers(pybind11::handle value, const char* name);

// A sequence of such sequences ([[1, 2], [3]]), as text ("1,2;3") or numbers.
std::string groupsText(pybind11::handle value, const char* name);
std::vector<std::vector<int32_t>> wholeNumberGroups(pybind11::handle value, const char* name);

// Samples as the engine reads them: the caller's own memory when it holds int16 values
// with rows of adjacent samples (no copy), else a copy checked value by value (whole
// numbers within 16 bits, any integer or floating-point dtype).
struct Samples {
    pybind11::array keep;  // holds the memory read: the caller's array or the copy
    const int16_t* data = nullptr;
    int64_t rows = 0;     // one-dimensional: the samples
    int64_t columns = 1;  // two-dimensional: the samples of a row
    std::ptrdiff_t rowStride = 1;
    bool copied = false;
};
Samples samplesOf(pybind11::handle value, const char* name, int dimensions);
