#pragma once
// Committing a new series geometry as Create series does once its dialogs are answered:
// requested length, interval bounds, pulse bounds, the requested number of pulses in the
// middle of them, the etalon sequence grown to the new maximum and the chains header
// sized for it. The series type is left alone.
#include <cstdint>

class Host;
struct AppState;

// length 1..32767, 1 <= tmin <= tmax, wEtalonSize <= tmax, and at least the least
// number of pulses (raised to 1) fitting: otherwise a message says why and nothing
// changes (false). A sequence that cannot grow is reported and nothing changes (false).
bool commitSeriesGeometry(Host& host, int32_t length, uint16_t tmin, uint16_t tmax, AppState& state);
