#pragma once
// What the exact search reads: a recording (the caller's series, of any length) with the
// etalons to look for in it, and the geometry of the chains it may find. Nothing is
// copied: the samples are the caller's memory, read in place and never written.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/given_series.h"

struct Recording {
    const int16_t* series = nullptr;  // `length` samples
    int64_t length = 0;
    const int16_t* etalons = nullptr;  // etalonCount rows of etalonSize samples
    int64_t etalonCount = 0;
    int64_t etalonSize = 0;
    std::ptrdiff_t etalonStride = 0;  // samples from one row's start to the next

    // Row r (0-based): etalon number r + 1.
    const int16_t* etalon(int64_t r) const { return etalons + static_cast<std::ptrdiff_t>(r) * etalonStride; }
};

// A chain of pulses starts them tmin..tmax samples apart, its first pulse ending within
// tmax samples of the series' start and its last starting within tmax samples of its end.
// Without tmax (open gaps) a pulse may start anywhere at least tmin after the one before,
// and a chain may hold no pulse at all.
struct ChainGeometry {
    int64_t tmin = 1;
    std::optional<int64_t> tmax;
    std::optional<int64_t> pulses;  // the known number of pulses; none: unknown
};

// Positions, lengths and distances between starts are counted in 32 bits at most.
constexpr int64_t kRecordingLengthLimit = INT32_MAX;
// Etalon numbers, and the sizes of the groups of them, stay 16-bit.
constexpr int64_t kRecordingEtalonsLimit = 32767;

// The numbers of pulses a chain of the geometry can have in `length` samples; least > most
// when none can. An unknown number with open gaps also admits no pulse (least 0).
struct PulseCountRange {
    int64_t least;
    int64_t most;
};
PulseCountRange pulseCountRange(int64_t length, int64_t etalonSize, const ChainGeometry& geometry);

// Whether the exact search can take these values: 1..kRecordingLengthLimit samples;
// 1..kRecordingEtalonsLimit etalons of one length n >= 1, n no longer than the series;
// 1 <= tmin, and tmin <= tmax and n <= tmax when tmax is given, both within the length
// limit; a chain of the geometry fits into the series; a known number of pulses within
// pulseCountRange; and no chain's sums can leave 64 bits.
GivenProblem checkRecording(const Recording& recording, const ChainGeometry& geometry);
