#pragma once
// A series given from outside the program (a recording, or samples made elsewhere), with
// the etalons to look for in it, made into the records processing reads. Nothing is
// copied: the series' noisy samples and each etalon's samples are the caller's memory,
// read in place, never written and never released here. Beside the samples the records
// carry what processing takes from a series it made itself: the etalon length, the
// bounds of the distance between pulse starts, the number of pulses (known, or only its
// bounds) and, for a known number, the window in which each pulse may start.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class Messages;
struct PulseHeader;
struct SeriesHeader;

// Start positions are 16-bit, and so are etalon numbers in the restored chain.
constexpr uint32_t kGivenLengthLimit = 32767;
constexpr int32_t kGivenEtalonsLimit = 32767;
// Costs and distances are 32-bit, and the tables add sentinels up to 999999999 to them:
// what any chain can sum to stays below 2^31 - 10^9.
constexpr int64_t kGivenSumLimit = (int64_t{1} << 31) - 1000000000;

struct GivenSamples {
    const int16_t* series = nullptr;  // `length` samples
    int64_t length = 0;
    const int16_t* etalons = nullptr;  // etalonCount rows of etalonSize samples
    int64_t etalonCount = 0;
    int64_t etalonSize = 0;
    std::ptrdiff_t etalonStride = 0;  // samples from one row's start to the next
    int32_t tmin = 0;                 // least distance between successive pulse starts
    int32_t tmax = 0;                 // largest such distance
    std::optional<int32_t> pulses;    // the known number of pulses; none: unknown
};

// What a check refused, so that each front end names its own argument.
enum class GivenValue { None, Series, Etalons, Tmin, Tmax, Pulses };

struct GivenProblem {
    GivenValue value = GivenValue::None;  // None: usable
    std::string text;                     // one line, without the argument's name

    explicit operator bool() const { return value != GivenValue::None; }
};

// Whether the engine can process these samples: 1..32767 samples; 1..32767 etalons of
// one length n >= 1; 1 <= tmin <= tmax <= 65535 with n <= tmax; n no longer than the
// series, which must hold at least one chain of pulses starting tmin..tmax apart; a known
// number of pulses within the bounds the length admits; and samples small enough that
// no chain's distance can leave the 32-bit sums (kGivenSumLimit).
GivenProblem checkGivenSamples(const GivenSamples& given);

struct GivenSeries {
    SeriesHeader* series = nullptr;
    PulseHeader* etalons = nullptr;  // etalonsNumber records over the caller's rows
    uint16_t etalonsNumber = 0;
};

// Makes the records for samples checkGivenSamples accepted. False after an allocation
// failure (reported through the messages); nothing is held then.
bool makeGivenSeries(Messages& messages, const GivenSamples& given, GivenSeries& records);

// Releases what makeGivenSeries made (never the caller's samples); accepts empty records.
void freeGivenSeries(Messages& messages, GivenSeries& records);
