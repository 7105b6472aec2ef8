/*
 * Range-checks a requested pulse count in 64 bits before narrowing it into the state.
 */
#include "shell/rules/pulse_count.h"

#include "state/app_state.h"

SettingProblem setRequestedPulses(int64_t pulses, AppState& state) {
    if (auto p = outOfRange(SettingField::PulsesNumber, "number of pulses", pulses, kRequestedPulsesRange)) return p;
    state.wPulsesNumber = uint16_t(pulses);
    return {};
}
