/*
 * Works out energies and correlation extremes from the samples of a series' etalons, by plain sums
 * in 32-bit integers. The figures start at 0 and the first etalon supplies energy and least
 * square; then the table decides between two required etalons and all pairs across the selected
 * subsets. Etalon numbers are resolved through one lookup that falls back to the first pulse, so
 * the series must have one.
 */
#include "draw/graph_energy.h"

#include <algorithm>

#include "model/series_header.h"
#include "model/task_codes.h"
#include "stats/rest_error_header.h"

namespace {

// Samples past an etalon's length count as 0, so a short etalon never reads out of range.
int32_t sample(const PulseHeader& etalon, int i) {
    return i >= 0 && i < etalon.wSize && etalon.lpData ? etalon.lpData[i] : 0;
}

// Etalon number e of the series, or its first pulse for a number outside the list.
const PulseHeader& etalonOf(const SeriesHeader& series, int32_t e) {
    // Numbers count from 1, so 0, a number past the list and an empty slot all give the first
    // pulse.
    if (e >= 1 && e <= series.wPulsesListSize && series.lpPulsesList[e - 1]) return *series.lpPulsesList[e - 1];
    return *series.lpFirstPulse;
}

int32_t energyOf(const PulseHeader& etalon, int n) {
    int32_t energy = 0;
    for (int i = 0; i < n; ++i) energy += sample(etalon, i) * sample(etalon, i);
    return energy;
}

// r(s) = sum over i of u[i + s] · v[i]; `overlapOnly` stops i at n - |s| - 1.
int32_t correlation(const PulseHeader& u, const PulseHeader& v, int n, int s, bool overlapOnly) {
    // At a shift of n or -n the shortened limit is -1, so the sum is empty and r is 0.
    const int last = overlapOnly ? n - std::abs(s) - 1 : n - 1;
    int32_t r = 0;
    for (int i = 0; i <= last; ++i) r += sample(u, i + s) * sample(v, i);
    return r;
}

bool tupleRecognition(const RestErrorHeader& table) {
    return isTupleSeries(table.wSeriesType) && table.wTaskType == kTaskCaseTupleRecognition;
}

int32_t subsetEntry(const SeriesHeader& series, int row, int m) {
    return series.selectedSubsetList[row][m];
}

int subsetLength(const SeriesHeader& series, int row) {
    // A negative stored size counts as an empty subset, and one above the reserved length is cut
    // to it, which bounds every loop over a subset's entries.
    return std::clamp<int>(series.selectedSubsetSize[row], 0, series.wReservedSubsetLength);
}

}  // namespace

GraphEnergy graphEnergy(const RestErrorHeader& table, const SeriesHeader& series, uint16_t requiredNumber,
                        const uint16_t* requiredList) {
    const int n = series.wImpulseSize;
    GraphEnergy figures;
    const PulseHeader& first = *series.lpFirstPulse;
    figures.etEnergy = energyOf(first, n);
    for (int i = 0; i < n; ++i) {
        const int32_t square = sample(first, i) * sample(first, i);
        // The first sample has to be taken unconditionally: the field starts at 0, and no square
        // is below that. With n 0 it stays 0.
        if (i == 0 || square < figures.minSquare) figures.minSquare = square;
    }

    if (!tupleRecognition(table)) {
        // With nothing required, number 0 leads etalonOf to the first pulse; with one required
        // etalon it serves as both u and v and is correlated with itself.
        const int32_t firstRequired = requiredNumber > 0 ? requiredList[0] : 0;
        const PulseHeader& u = etalonOf(series, firstRequired);
        const PulseHeader& v = etalonOf(series, requiredNumber > 1 ? requiredList[1] : firstRequired);
        // Starting from 0 and only ever lowered, so purely positive correlations leave Rmin at 0;
        // Rmax is not touched on this path.
        for (int s = -n; s <= n; ++s) figures.Rmin = std::min(figures.Rmin, correlation(u, v, n, s, true));
        return figures;
    }

    const int subsets = series.wSubsets;
    // The first pulse's energy is dropped, since it need not belong to a selected subset and could
    // otherwise win the maximum. The least square still comes from the first pulse.
    figures.etEnergy = 0;
    for (int a = 0; a < subsets; ++a)
        for (int m = 0; m < subsetLength(series, a); ++m)
            figures.etEnergy = std::max(figures.etEnergy, energyOf(etalonOf(series, subsetEntry(series, a, m)), n));
    for (int a = 0; a < subsets; ++a)
        for (int b = a + 1; b < subsets; ++b)
            for (int mu = 0; mu < subsetLength(series, a); ++mu)
                for (int mv = 0; mv < subsetLength(series, b); ++mv) {
                    // Since b starts at a + 1, each pair of subsets is met once and none is paired
                    // with itself: three subsets give (0,1), (0,2) and (1,2).
                    const PulseHeader& u = etalonOf(series, subsetEntry(series, a, mu));
                    const PulseHeader& v = etalonOf(series, subsetEntry(series, b, mv));
                    for (int s = -n; s <= n; ++s) {
                        const int32_t r = correlation(u, v, n, s, false);
                        figures.Rmin = std::min(figures.Rmin, r);
                        figures.Rmax = std::max(figures.Rmax, r);
                    }
                }
    return figures;
}
