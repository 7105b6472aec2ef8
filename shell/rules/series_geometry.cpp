/*
 * Checks a series geometry, derives its pulse bounds and commits both to the state.
 * setSeriesGeometry checks, then grows the two buffers that depend on the largest pulse count, and
 * writes the geometry fields last. requestSeriesLength is the lighter path: it changes the length
 * and the pulse counts without a check or an allocation.
 */
#include "shell/rules/series_geometry.h"

#include "detect/chains_header.h"
#include "shell/rules/etalon_sequence.h"
#include "state/app_state.h"

SettingProblem checkSeriesGeometry(int64_t length, int64_t tmin, int64_t tmax, uint16_t etalonSize) {
    using F = SettingField;
    if (auto p = outOfRange(F::SeriesLength, "series length", length, kSeriesLengthRange)) return p;
    if (auto p = outOfRange(F::Tmin, "least interval", tmin, kIntervalRange)) return p;
    if (auto p = outOfRange(F::Tmax, "largest interval", tmax, kIntervalRange)) return p;
    // Each distance is within its own range by now; from here on the values are compared with each
    // other and with the etalon.
    if (tmax < tmin)
        return refuseSetting(F::Tmax, "largest interval %lld is below the least interval %lld", tmax, tmin);
    if (tmax < etalonSize)
        return refuseSetting(F::Tmax, "largest interval %lld is below the etalon length %lld", tmax, etalonSize);
    if (length < etalonSize)
        return refuseSetting(F::SeriesLength, "series length %lld is shorter than the etalon length %lld", length,
                             etalonSize);
    // The checks above must come first: they make the narrowing of all three values lossless.
    const PulseBounds bounds = admittedPulses(int32_t(length), uint16_t(tmin), uint16_t(tmax), etalonSize);
    // The least is at least 1 here, so a maximum of 0 is refused along with bounds that cross.
    if (bounds.wMax < bounds.wMin)
        return refuseSetting(F::SeriesLength, "series length %lld holds no series with pulse starts %lld..%lld apart",
                             length, tmin, tmax);
    return {};
}

PulseBounds admittedPulses(int32_t length, uint16_t tmin, uint16_t tmax, uint16_t etalonSize) {
    return computePulseBounds(uint32_t(length), etalonSize, tmin, tmax).withLeastOne();
}

SettingProblem setSeriesGeometry(Messages& messages, int64_t length, int64_t tmin, int64_t tmax, AppState& state) {
    if (SettingProblem problem = checkSeriesGeometry(length, tmin, tmax, state.wEtalonSize)) return problem;
    const PulseBounds bounds = admittedPulses(int32_t(length), uint16_t(tmin), uint16_t(tmax), state.wEtalonSize);
    // Both allocations come before the geometry fields are written, so a failure returns with the
    // old geometry in place. A sequence that has grown by then stays grown.
    if (!growEtalonSequence(messages, bounds.wMax, static_cast<uint16_t>(state.dwEtalonNumberInput), "lpEtalonSequence",
                            state.lpEtalonSequence, state.wEtalonSequenceSize)) {
        return noMemoryFor("the etalon sequence");
    }
    // A chain list that cannot grow is gone (its allocation releases the old one); the
    // next processing makes it again, and the geometry stays as it was.
    state.lpChainsHeader = getChainsHeader(messages, state.wChainsCapacity, bounds.wMax, state.lpChainsHeader);
    // The capacity goes to 0 together with the null pointer, so that it never promises room in a
    // list that is gone.
    if (state.lpChainsHeader == nullptr) {
        state.wChainsPulsesCapacity = 0;
        return noMemoryFor("the chain list");
    }
    state.wChainsPulsesCapacity = bounds.wMax;
    state.dwSeriesLengthRequested = int32_t(length);
    state.wTmin = uint16_t(tmin);
    state.wTmax = uint16_t(tmax);
    state.wMinPulses = bounds.wMin;
    state.wMaxPulses = bounds.wMax;
    // The sum is formed in int and cannot wrap at 16 bits; an odd sum rounds down, so bounds 3 and
    // 8 request 5.
    state.wPulsesNumber = uint16_t((bounds.wMin + bounds.wMax) / 2);
    return {};
}

void requestSeriesLength(int32_t length, AppState& state) {
    state.dwSeriesLengthRequested = length;
    // Uses the distances already in the state, which must therefore be set before this call.
    const PulseBounds bounds = computePulseBounds(uint32_t(length), state.wEtalonSize, state.wTmin, state.wTmax);
    state.wMinPulses = bounds.wMin;
    state.wMaxPulses = bounds.wMax;
    state.wPulsesNumber = uint16_t((state.wMinPulses + state.wMaxPulses) / 2);
}

void takeSeriesLengthChoice(AppState& state) {
    requestSeriesLength(state.SeriesLengthChoices[state.dwSeriesLengthChoice], state);
}
