#pragma once
// The texts of the simulation graph that carry numbers: the list of pulse counts of the
// run, the scale of the value axis, the run's times and its duration.
#include <cstdint>
#include <string>

// " involves " with the pulse counts (all of them up to three, else the first two, an
// ellipsis and the last), its final character replaced by " pulses from [min-max],".
std::string pulseCountsLine(uint16_t pulseCounts, const int16_t* pulseValues, uint16_t minPulses, uint16_t maxPulses);

// Full scale of the value axis in thousandths: the smallest of 10^d, 10^d/5, 10^d/10,
// 10^d/20 (d = decimal digits of upperValue) that still holds upperValue, halving only
// while the value fits. A fixed bound above 0 replaces it by trunc(1000 · bound).
int32_t graphFullScale(uint32_t upperValue, bool fixedUpperBound, double upperBound);

// Label i (0..5) of the value axis: i fifths of the full scale, with two decimals from
// 0.05 up and three below.
std::string valueAxisLabel(int i, int32_t fullScale);

// A calendar time as local date and time in the fixed 24-character form
// "Tue Dec 15 06:57:34 2026", English names whatever the locale.
std::string calendarTimeText(int64_t seconds);

// "elapsed time h:mm:ss" of the run from start to end.
std::string elapsedTimeText(int64_t startSeconds, int64_t endSeconds);
