/*
 * Checks a requested series length and interval bounds, derives the pulse bounds from them and
 * writes the whole geometry to the state. Everything that can refuse the request runs before the
 * first assignment, so a false result leaves the old geometry in force.
 */
#include "shell/series_geometry.h"

#include "detect/chains_header.h"
#include "model/series_header.h"
#include "platform/host.h"
#include "shell/app_state.h"
#include "shell/etalon_sequence.h"

namespace {
const char kCaption[] = " commitSeriesGeometry ";
}

bool commitSeriesGeometry(Host& host, int32_t length, uint16_t tmin, uint16_t tmax, AppState& state) {
    // A negative length turns into one far above the limit, and is refused as such.
    if (!checkSeriesGeometry(host, state.wEtalonSize, tmin, tmax, static_cast<uint32_t>(length), kCaption)) {
        return false;
    }
    PulseBounds bounds = computePulseBounds(static_cast<uint32_t>(length), state.wEtalonSize, tmin, tmax);
    if (bounds.wMin == 0) bounds.wMin = 1;
    if (bounds.wMax < bounds.wMin) {
        host.messageBox("Несовместимые входные параметры!", kCaption, MessageIcon::Warning);
        return false;
    }
    // Growing comes last among the steps that return false, just before the state is written.
    if (!growEtalonSequence(host, bounds.wMax, static_cast<uint16_t>(state.dwEtalonNumberInput), "lpEtalonSequence",
                            state.lpEtalonSequence, state.wEtalonSequenceSize)) {
        return false;
    }
    state.dwSeriesLengthRequested = length;
    state.wTmin = tmin;
    state.wTmax = tmax;
    state.wMinPulses = bounds.wMin;
    state.wMaxPulses = bounds.wMax;
    // Integer division rounds down: bounds 3 and 8 give 5.
    state.wPulsesNumber = static_cast<uint16_t>((bounds.wMin + bounds.wMax) / 2);
    state.wChainsPulsesCapacity = state.wMaxPulses;
    // Uses wChainsPulsesCapacity, so it must follow the assignment above.
    state.lpChainsHeader = getChainsHeader(host, state.wChainsCapacity, state.wChainsPulsesCapacity,
                                           state.lpChainsHeader);
    return true;
}
