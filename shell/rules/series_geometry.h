#pragma once
// The series geometry: its length and the least and largest distance between pulse
// starts (wTmin, wTmax), with what follows from them, the number of pulses a series of
// that geometry holds. Create series' first dialog, the simulation's dialogs, the
// parameter panel's Tmin, a series length chosen in its value panel and brimolax-cli's
// --length, --tmin and --tmax all go by the rules here.
#include <cstdint>

#include "model/pulse_bounds.h"
#include "shell/rules/setting_problem.h"

class Messages;
struct AppState;

// Start positions are 16-bit: a series holds at most 32767 samples.
constexpr SettingRange kSeriesLengthRange{1, 32767};
// Either distance between pulse starts.
constexpr SettingRange kIntervalRange{1, 65535};

// Whether a series can be made with this geometry: a length and both distances within
// their ranges, tmin <= tmax, tmax at least the etalon length, and a length no shorter
// than an etalon that holds at least one pulse.
SettingProblem checkSeriesGeometry(int64_t length, int64_t tmin, int64_t tmax, uint16_t etalonSize);

// The least and largest number of pulses a series of this geometry is made with: the
// least is at least 1, a series of no pulses cannot be made.
PulseBounds admittedPulses(int32_t length, uint16_t tmin, uint16_t tmax, uint16_t etalonSize);

// The geometry as Create series commits it, checked first (checkSeriesGeometry): the
// requested length and both distances, the admitted pulse bounds, the requested number
// of pulses in their middle, the etalon sequence and the chain list grown for the new
// maximum. The series type is left alone. A failed allocation changes no setting.
SettingProblem setSeriesGeometry(Messages& messages, int64_t length, int64_t tmin, int64_t tmax, AppState& state);

// A requested length with the current distances, as a choice in the series length
// panel sets it and start-up takes it: the pulse bounds of the formula as they come (a
// least of 0 stays 0) and the requested number of pulses in their middle.
void requestSeriesLength(int32_t length, AppState& state);

// The series length panel's choice (dwSeriesLengthChoice) requested.
void takeSeriesLengthChoice(AppState& state);
