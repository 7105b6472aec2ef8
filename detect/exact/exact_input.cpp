#include "detect/exact/exact_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/pulse_bounds.h"

namespace {

template <class... Numbers>
GivenProblem refuse(GivenValue value, const char* format, Numbers... numbers) {
    char text[300];
    std::snprintf(text, sizeof text, format, static_cast<long long>(numbers)...);
    return {value, text};
}

// The most any chain's distance, or any sum on the way to it, can be in magnitude: every
// pulse costs at most E + 2 A (the |x| under it), E the largest etalon energy and A the
// largest etalon sample, and with starts tmin apart a sample lies under at most
// ceil(n / tmin) pulses of a chain. 128-bit: the bound itself may leave 64 bits, and
// INT64_MAX marks what no chain reaches.
__int128 largestChainSum(const Recording& recording, int64_t tmin, int64_t mostPulses) {
    int64_t energy = 0, amplitude = 0;
    for (int64_t r = 0; r < recording.etalonCount; ++r) {
        const int16_t* row = recording.etalon(r);
        int64_t rowEnergy = 0;
        for (int64_t i = 0; i < recording.etalonSize; ++i) {
            rowEnergy += int64_t{row[i]} * row[i];
            amplitude = std::max<int64_t>(amplitude, std::llabs(row[i]));
        }
        energy = std::max(energy, rowEnergy);
    }
    int64_t series = 0;
    for (int64_t j = 0; j < recording.length; ++j) series += std::llabs(recording.series[j]);
    const int64_t layers = (recording.etalonSize + tmin - 1) / tmin;
    return __int128{mostPulses} * energy + __int128{2} * amplitude * layers * series;
}

}  // namespace

PulseCountRange pulseCountRange(int64_t length, int64_t etalonSize, const ChainGeometry& geometry) {
    // Open gaps bound nothing but the spacing: the series' length stands for tmax.
    const PulseCounts counts = pulseCounts(length, etalonSize, geometry.tmin, geometry.tmax.value_or(length));
    if (!geometry.tmax) return {0, counts.most};
    return {std::max<int64_t>(counts.least, 1), counts.most};
}

GivenProblem checkRecording(const Recording& recording, const ChainGeometry& geometry) {
    using V = GivenValue;
    const int64_t length = recording.length, n = recording.etalonSize;
    if (length == 0) return refuse(V::Series, "the series is empty");
    if (length > kRecordingLengthLimit)
        return refuse(V::Series, "%lld samples; a series holds at most %lld", length, kRecordingLengthLimit);
    if (recording.etalonCount < 1) return refuse(V::Etalons, "no etalon given");
    if (recording.etalonCount > kRecordingEtalonsLimit)
        return refuse(V::Etalons, "%lld etalons; at most %lld", recording.etalonCount, kRecordingEtalonsLimit);
    if (n < 1) return refuse(V::Etalons, "etalons of no samples");
    if (geometry.tmin < 1 || geometry.tmin > kRecordingLengthLimit)
        return refuse(V::Tmin, "%lld is out of range 1..%lld", geometry.tmin, kRecordingLengthLimit);
    if (geometry.tmax) {
        const int64_t tmax = *geometry.tmax;
        if (tmax < 1 || tmax > kRecordingLengthLimit)
            return refuse(V::Tmax, "%lld is out of range 1..%lld", tmax, kRecordingLengthLimit);
        if (tmax < geometry.tmin) return refuse(V::Tmax, "%lld is below tmin %lld", tmax, geometry.tmin);
        if (tmax < n) return refuse(V::Tmax, "%lld is below the etalon length %lld", tmax, n);
    }
    if (length < n) return refuse(V::Series, "%lld samples, fewer than an etalon's %lld", length, n);
    const PulseCountRange counts = pulseCountRange(length, n, geometry);
    if (counts.least > counts.most)
        return refuse(V::Series, "%lld samples hold no chain of pulses starting %lld..%lld samples apart", length,
                      geometry.tmin, *geometry.tmax);
    if (geometry.pulses) {
        const int64_t least = std::max<int64_t>(counts.least, 1);
        if (*geometry.pulses < least || *geometry.pulses > counts.most)
            return refuse(V::Pulses, "%lld is outside %lld..%lld, the numbers of pulses %lld samples hold",
                          *geometry.pulses, least, counts.most, length);
    }
    if (largestChainSum(recording, geometry.tmin, geometry.pulses.value_or(counts.most)) >= INT64_MAX)
        return refuse(V::Series,
                      "a chain's sums could leave 64 bits: pulses overlapping %lld deep over %lld loud samples; "
                      "raise tmin to the etalon length %lld",
                      (n + geometry.tmin - 1) / geometry.tmin, length, n);
    return {};
}
