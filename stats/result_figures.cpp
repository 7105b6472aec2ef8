/*
 * Scores a processed series with two sums cut to 32 bits. One rebuilds the signal from the best
 * chain and adds up its squared differences from the noiseless series; the other measures the true
 * pulses against the noisy one. Both read etalon samples through one lookup that yields zero for
 * an unknown etalon or index.
 */
#include "stats/result_figures.h"

#include <algorithm>

#include "detect/chains_header.h"
#include "model/series_header.h"

namespace {

// The samples of etalon `number` as the series knows it, or null when it names none.
const PulseHeader* seriesEtalon(const SeriesHeader& series, int32_t number) {
    // Etalon numbers are 1-based: number 1 reads lpPulsesList[0], and 0 names none.
    if (number < 1 || number > series.wPulsesListSize || series.lpPulsesList == nullptr) return nullptr;
    const PulseHeader* etalon = series.lpPulsesList[number - 1];
    return etalon != nullptr && etalon->lpData != nullptr ? etalon : nullptr;
}

int32_t sampleOf(const PulseHeader* etalon, int32_t j) {
    return etalon != nullptr && j >= 0 && j < etalon->wSize ? etalon->lpData[j] : 0;
}

}  // namespace

int32_t restoreError(const ChainsHeader* chains, const SeriesHeader* series) {
    if (series == nullptr) return 0;
    const int64_t n = series->dwSeriesSize;
    const int64_t length = series->wImpulseSize;
    // Chain 0 holds pulsesNumber[0] pulses; entries beyond them are not a chain's.
    int32_t pulses = 0;
    if (chains != nullptr && chains->wPretenders > 0) {
        pulses = std::min<int32_t>({chains->wSeekingPulsesQuantity, chains->pulsesNumber[0], chains->wMaxPulses});
    }
    int32_t i = 0;
    // A start of n matches no sample, so without pulses the loop never dereferences chains, which
    // may be null.
    int64_t start = n;
    const PulseHeader* etalon = nullptr;
    int32_t j = 0;
    const auto moveToPulse = [&](int32_t pulse) {
        start = chains->positionsList[0][pulse];
        etalon = seriesEtalon(*series, chains->pulsesList[0][pulse]);
        j = 0;
    };
    if (pulses > 0) moveToPulse(0);
    // 64-bit: a difference squared overflows 32 bits for extreme samples; the figure is
    // cut to 32 bits as it is printed.
    int64_t sum = 0;
    for (int64_t k = 0; k < n; ++k) {
        int32_t rebuilt = 0;
        if (k >= start && k < start + length) {
            if (chains->beginsList[0][i] <= j && j <= chains->endsList[0][i]) rebuilt = sampleOf(etalon, j);
            ++j;
        }
        // One pass serves all pulses, so their positions must ascend at least wImpulseSize apart.
        // With start 10 and length 4, samples 10 to 13 take j 0 to 3, and the switch at 13 readies
        // the next pulse.
        if (k == start + length - 1) {
            ++i;
            if (i < pulses) {
                moveToPulse(i);
            } else {
                start = n;
            }
        }
        const int64_t difference = series->lpPureData[k] - rebuilt;
        sum += difference * difference;
    }
    return static_cast<int32_t>(sum);
}

int32_t trueChainDistance(const SeriesHeader* series) {
    if (series == nullptr) return 0;
    int64_t sum = 0;
    for (int32_t p = 0; p < series->wImpulseQuantity; ++p) {
        const PulseHeader* etalon = seriesEtalon(*series, series->lpEtalonNumbers[p]);
        for (int32_t j = series->lpBegins[p]; j <= series->lpEnds[p]; ++j) {
            const int64_t at = static_cast<int64_t>(series->lpPositions[p]) + j;
            if (at < 0 || at >= series->dwSeriesSize) continue;
            const int64_t e = sampleOf(etalon, j);
            // Equals (x - e)² - x², the change in squared error from subtracting the etalon, so
            // lower is a better fit: e = 3, x = 5 gives 4 - 25 = -21.
            sum += (e - 2 * series->lpNoisyData[at]) * e;
        }
    }
    return static_cast<int32_t>(sum);
}
