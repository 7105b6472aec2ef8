#pragma once
// Making the pulses of a series: etalon sequence (with the current subset placed into it),
// random starts under the interval rule, kept parts of cut-off pulses, and noise.
#include <cstdint>

#include "model/pulse_header.h"
#include "model/random_state.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"

class Messages;

// Makes the pulses of a series into a header that getExtSeriesHeader has prepared.
// sequence: at least quantity etalon numbers; subset placement and the repair of bad
// entries (to 1) write into it. savedEnergy: percent of each pulse's energy kept (100:
// whole pulses). A quantity outside the header's pulse bounds shows why and changes nothing.
// seeds: the generator states drawn from; a simulation's workers each pass their own.
// True when the series was made; false after a refusal or a failure (already shown).
bool makeExtSeries(Messages& messages, uint16_t etalonsNumber, PulseHeader* etalons, uint16_t impulseSize,
                   uint16_t tmin, uint16_t tmax, uint32_t seriesSize, uint16_t quantity, uint16_t* sequence,
                   int16_t amplitude, int16_t savedEnergy, SeriesHeader* header, SignalSeeds& seeds);

// getExtSeriesHeader, then makeExtSeries. Returns the header or null (allocation failure,
// reported); the caller replaces its pointer by the result. A header that comes back may
// still hold an earlier series when making was refused: `made` (when given) tells.
SeriesHeader* getCutOffSeries(Messages& messages, uint16_t etalonsNumber, PulseHeader* etalons, uint16_t impulseSize,
                              uint16_t tmin, uint16_t tmax, uint32_t seriesSize, uint16_t quantity, uint16_t* sequence,
                              int16_t amplitude, int16_t savedEnergy, SeriesHeader* header, SignalSeeds& seeds,
                              bool* made = nullptr);

// getCutOffSeries with a number of pulses drawn from the pulse bounds (quantity is
// ignored); the series' wImpulseQuantity tells how many. Null when the bounds are empty.
SeriesHeader* getUnfixedSeries(Messages& messages, uint16_t etalonsNumber, PulseHeader* etalons, uint16_t impulseSize,
                               uint16_t tmin, uint16_t tmax, uint32_t seriesSize, uint16_t quantity, uint16_t* sequence,
                               int16_t amplitude, int16_t savedEnergy, SeriesHeader* header, SignalSeeds& seeds,
                               bool* made = nullptr);

// lpNoisyData = lpPureData + noise of the given level drawn from state, cut to 16 bits;
// wNoiseLevel = level. Always starts again from the pure samples. Accepts a null header.
void addNoiseToSeries(Messages& messages, int16_t level, SeriesHeader* header, RandomState& state);
