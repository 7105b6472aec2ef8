#pragma once
// What a rule says when it refuses a value: the setting at fault and one line saying what
// is wrong. Each front end names the setting its own way (a dialog by its field's label,
// brimolax-cli by its option) and shows the line after that name. A failed allocation has
// been reported through the host already; the problem then says so, so that a front end
// can tell the machine's failure from a value to fix.
#include <cstdint>
#include <cstdio>
#include <string>

enum class SettingField {
    None,
    SeriesType,
    Task,
    SeriesLength,
    Tmin,
    Tmax,
    EtalonNumber,
    SavedEnergyMaking,
    SavedEnergyProcessing,
    PulsesNumber,
    NoiseLevel,
    LostDataLevel,
    Required,
    Alphabets,
    CurrentAlphabet,
    Subsets,
    CurrentSubset,
    Subset,
    SubsetEmployment,
    SubsetInitPosition,
    SubsetProceeding,
    TupleSelection,
    FromPulses,
    ToPulses,
    NoiseInitialLevel,
    NoiseSteps,
    NoiseIncrement,
    Repeats,
    UpperBound,
};

struct SettingProblem {
    SettingField field = SettingField::None;  // None with noMemory false: done
    bool noMemory = false;                    // the machine failed, not the values
    std::string text;                         // one line saying what is wrong

    explicit operator bool() const { return field != SettingField::None || noMemory; }
};

// The whole numbers a setting takes, both ends included.
struct SettingRange {
    int64_t least;
    int64_t most;

    constexpr bool holds(int64_t value) const { return value >= least && value <= most; }
};

// Nothing when value lies in range; else "<name> <value> is out of range <least>..<most>".
SettingProblem outOfRange(SettingField field, const char* name, int64_t value, SettingRange range);

// A refusal whose line is `format` filled with whole numbers.
template <class... Numbers>
SettingProblem refuseSetting(SettingField field, const char* format, Numbers... numbers) {
    char text[240];
    std::snprintf(text, sizeof text, format, static_cast<long long>(numbers)...);
    return {field, false, text};
}

// An allocation failed while the setting was committed ("no memory for <what>").
SettingProblem noMemoryFor(const char* what);
