#include "model/given_series.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/pulse_bounds.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {

template <class... Numbers>
GivenProblem refuse(GivenValue value, const char* format, Numbers... numbers) {
    char text[300];
    std::snprintf(text, sizeof text, format, static_cast<long long>(numbers)...);
    return {value, text};
}

const int16_t* etalonRow(const GivenSamples& given, int64_t r) {
    return given.etalons + static_cast<std::ptrdiff_t>(r) * given.etalonStride;
}

// The most any chain's distance, or any sum on the way to it, can be in magnitude: every
// pulse costs at most E + 2 A (the |x| under it), E the largest etalon energy and A the
// largest etalon sample, and with starts tmin apart a sample lies under at most
// ceil(n / tmin) pulses of a chain.
int64_t largestChainSum(const GivenSamples& given, int64_t mostPulses) {
    int64_t energy = 0, amplitude = 0, series = 0;
    for (int64_t r = 0; r < given.etalonCount; ++r) {
        const int16_t* row = etalonRow(given, r);
        int64_t rowEnergy = 0;
        for (int64_t i = 0; i < given.etalonSize; ++i) {
            rowEnergy += int64_t{row[i]} * row[i];
            amplitude = std::max<int64_t>(amplitude, std::llabs(row[i]));
        }
        energy = std::max(energy, rowEnergy);
    }
    for (int64_t j = 0; j < given.length; ++j) series += std::llabs(given.series[j]);
    const int64_t layers = (given.etalonSize + given.tmin - 1) / given.tmin;
    // Each factor is below 2^31 and the sum stays below 2^62: no overflow.
    return mostPulses * energy + 2 * amplitude * layers * series;
}

}  // namespace

GivenProblem checkGivenSamples(const GivenSamples& given) {
    using V = GivenValue;
    if (given.length == 0) return refuse(V::Series, "the series is empty");
    if (given.length > kGivenLengthLimit)
        return refuse(V::Series, "%lld samples; a series holds at most %lld", given.length, kGivenLengthLimit);
    if (given.etalonCount < 1) return refuse(V::Etalons, "no etalon given");
    if (given.etalonCount > kGivenEtalonsLimit)
        return refuse(V::Etalons, "%lld etalons; at most %lld", given.etalonCount, kGivenEtalonsLimit);
    if (given.etalonSize < 1) return refuse(V::Etalons, "etalons of no samples");
    if (given.tmin < 1 || given.tmin > 65535) return refuse(V::Tmin, "%lld is out of range 1..65535", given.tmin);
    if (given.tmax < 1 || given.tmax > 65535) return refuse(V::Tmax, "%lld is out of range 1..65535", given.tmax);
    if (given.tmax < given.tmin) return refuse(V::Tmax, "%lld is below tmin %lld", given.tmax, given.tmin);
    if (given.tmax < given.etalonSize)
        return refuse(V::Tmax, "%lld is below the etalon length %lld", given.tmax, given.etalonSize);
    if (given.length < given.etalonSize)
        return refuse(V::Series, "%lld samples, fewer than an etalon's %lld", given.length, given.etalonSize);
    const PulseBounds bounds = computePulseBounds(uint32_t(given.length), uint16_t(given.etalonSize),
                                                  uint16_t(given.tmin), uint16_t(given.tmax))
                                   .withLeastOne();
    if (bounds.wMax < bounds.wMin)
        return refuse(V::Series, "%lld samples hold no chain of pulses starting %lld..%lld samples apart", given.length,
                      given.tmin, given.tmax);
    if (given.pulses && (*given.pulses < bounds.wMin || *given.pulses > bounds.wMax))
        return refuse(V::Pulses, "%lld is outside %lld..%lld, the numbers of pulses %lld samples hold", *given.pulses,
                      bounds.wMin, bounds.wMax, given.length);
    const int64_t largest = largestChainSum(given, given.pulses.value_or(bounds.wMax));
    if (largest > kGivenSumLimit) {
        // Sums grow with the square of the samples' scale.
        const auto factor = static_cast<long long>(std::ceil(std::sqrt(double(largest) / double(kGivenSumLimit))));
        return refuse(V::Series,
                      "samples too large for the 32-bit sums: a chain's distance could reach %lld, above %lld; "
                      "divide the series and the etalons by %lld or more",
                      largest, kGivenSumLimit, factor);
    }
    return {};
}

bool makeGivenSeries(Messages& messages, const GivenSamples& given, GivenSeries& records) {
    const auto count = uint16_t(given.etalonCount);
    const auto n = uint16_t(given.etalonSize);
    records.etalons = allocateArray<PulseHeader>(count);
    if (!records.etalons) {
        messages.messageBox("Нет памяти для набора эталонов!", " makeGivenSeries ", MessageIcon::None);
        return false;
    }
    records.etalonsNumber = count;
    for (uint16_t r = 0; r < count; ++r) {
        PulseHeader& etalon = records.etalons[r];
        etalon.wReservedSize = etalon.wSize = n;
        etalon.wNumber = uint16_t(r + 1);
        // Read only, like every etalon: processing never writes a sample.
        etalon.lpData = const_cast<int16_t*>(etalonRow(given, r));
    }
    // The header's own sample arrays stay zero: the samples processing reads are the
    // caller's, and the truth behind a recording is not known.
    SeriesHeader* series = getExtSeriesHeader(messages, count, n, uint16_t(given.tmin), uint16_t(given.tmax),
                                              uint32_t(given.length), nullptr);
    if (!series) {
        freeGivenSeries(messages, records);
        return false;
    }
    records.series = series;
    series->lpNoisyData = const_cast<int16_t*>(given.series);
    series->wImpulseSize = n;
    series->wImpulseQuantity = uint16_t(given.pulses.value_or(0));
    series->wCutBegin = 0;
    series->wCutEnd = int16_t(n - 1);
    for (int32_t p = 0; p < given.pulses.value_or(0); ++p) {
        const PulseWindow window = pulseStartWindow(given.length, *given.pulses, n, given.tmin, given.tmax, p);
        series->lpMinPositions[p] = int16_t(window.lo);
        series->lpMaxPositions[p] = int16_t(window.hi);
        series->lpFoundPositions[p] = -1;
    }
    for (uint16_t e = 0; e < count; ++e) series->lpPulsesList[e] = &records.etalons[e];
    return true;
}

void freeGivenSeries(Messages& messages, GivenSeries& records) {
    // The noisy samples are the caller's: the header's own block goes with lpPureData.
    freeSeriesHeader(messages, records.series);
    releaseBlock(records.etalons);
    records = GivenSeries{};
}
