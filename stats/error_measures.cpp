/*
 * Measures how far a found result lies from the true series, in signal values and in pulse
 * positions, and turns summed measures into table entries. getRestoringError compares the pure
 * data with a signal rebuilt from the found pulses, while detectionFigure compares pulse starts.
 * CombinationSums carries running totals, which addCombinationSums merges and storeCombination
 * scales into one cell of each error table.
 */
#include "stats/error_measures.h"

#include <algorithm>
#include <limits>

#include "model/series_header.h"
#include "stats/rest_error_header.h"

namespace {
// Samples of found etalon `number`, or null when the number names no usable etalon.
const int16_t* foundEtalonSamples(const SeriesHeader& series, int32_t number) {
    // Etalon numbers are 1-based. The size test lets the caller read wImpulseSize samples without
    // a further check.
    if (number < 1 || number > series.wPulsesListSize || !series.lpPulsesList) return nullptr;
    const PulseHeader* etalon = series.lpPulsesList[number - 1];
    if (!etalon || !etalon->lpData || etalon->wSize < series.wImpulseSize) return nullptr;
    return etalon->lpData;
}

int32_t toInt32(int64_t value) {
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

uint32_t getRestoringError(const SeriesHeader& series) {
    const int64_t n = series.wImpulseSize;
    const int64_t length = series.dwSeriesSize;
    // Found pulses beyond the per-pulse arrays were never written by a run.
    const int32_t found = std::min<int32_t>(series.wFoundPulses, series.wReservedQuantity);
    uint32_t sum = 0;
    int32_t i = 0;
    // With no found pulse the next start stays at the series end, so the rebuilt signal is zero
    // throughout.
    int64_t w = length;
    const int16_t* x = nullptr;
    int64_t j = 0;
    if (found > 0) {
        w = series.lpFoundPositions[0];
        x = foundEtalonSamples(series, series.lpFoundEtalons[0]);
    }
    for (int64_t k = 0; k < length; ++k) {
        const int32_t d = series.lpPureData[k];
        int32_t e = 0;
        if (k >= w) {
            // Samples outside the pulse's found begin and end, or of a pulse without a usable
            // etalon, count as zero; j advances all the same.
            if (k < w + n) {
                // j < n here: it counts the samples of this pulse seen so far.
                if (x && series.lpFoundBegins[i] <= j && j <= series.lpFoundEnds[i]) e = x[j];
                ++j;
            }
            if (k == w + n - 1) {
                ++i;
                if (i < found) {
                    w = series.lpFoundPositions[i];
                    x = foundEtalonSamples(series, series.lpFoundEtalons[i]);
                    j = 0;
                } else {
                    w = length;
                }
            }
        }
        // Unsigned arithmetic keeps the square right for negative differences: 3 - 5 wraps, yet
        // its square is 4. The sum itself is kept modulo 2^32.
        const uint32_t diff = uint32_t(d - e);
        sum += diff * diff;
    }
    return sum;
}

int64_t detectionFigure(const SeriesHeader& series, uint16_t sought) {
    const int64_t pulses = series.wImpulseQuantity;
    if (pulses == 0) return 0;
    const int64_t compared = std::min<int64_t>({pulses, sought, series.wReservedQuantity});
    int64_t squares = 0;
    for (int64_t m = 0; m < compared; ++m) {
        const int64_t diff = int64_t(series.lpPositions[m]) - series.lpFoundPositions[m];
        squares += diff * diff;
    }
    // This is 128 times the mean square, rounded to nearest: 3 pulses with squares 1 give 259 / 6
    // = 43. The divisor stays the true pulse count even when fewer were compared.
    return (pulses + 256 * squares) / (2 * pulses);
}

void storeCombination(const CombinationSums& sums, int32_t repeats, uint16_t k, uint16_t j, RestErrorHeader& table) {
    const int64_t r = repeats;
    // Rounded mean over the repeats, which must not be zero: a total of 7 over 2 repeats gives 16
    // / 4 = 4.
    table.lpErrors[k][j] = toInt32((2 * sums.restoring + r) / (2 * r));
    table.lpDetectionErrors[k][j] = toInt32(sums.detection / 128);
    table.lpRecognitionErrors[k][j] = sums.recognition;
}

// Merges raw totals, so that rounding happens once, when the combination is stored.
void addCombinationSums(const CombinationSums& part, CombinationSums& whole) {
    whole.restoring += part.restoring;
    whole.detection += part.detection;
    whole.recognition += part.recognition;
    whole.repeats += part.repeats;
}
