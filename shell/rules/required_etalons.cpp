#include "shell/rules/required_etalons.h"

#include "state/app_state.h"

void repairRequiredList(AppState& state) {
    if (state.lpRequiredList == nullptr) return;
    for (uint16_t i = 0; i < state.wRequiredNumber; ++i) {
        uint16_t& entry = state.lpRequiredList[i];
        if (entry == 0 || entry > state.wEtalonsNumber) entry = uint16_t(i + 1);
    }
    // A click on a cell rebuilds the list from the flags: an etalon dropped from the list
    // must not come back then.
    clearRequiredFlags(state);
    for (uint16_t i = 0; i < state.wRequiredNumber; ++i) {
        const uint16_t etalon = state.lpRequiredList[i];
        // An entry repaired to its position may still be beyond the set.
        if (etalon <= kEtalonSetSize) state.EtalonFlags[etalon - 1] |= kEtalonRequired;
    }
}

SettingProblem requireExactly(const std::vector<int>& etalons, AppState& state) {
    for (int etalon : etalons) {
        if (auto p = outOfRange(SettingField::Required, "etalon", etalon, SettingRange{1, kEtalonSetSize})) return p;
    }
    for (uint16_t& flags : state.EtalonFlags) flags &= static_cast<uint16_t>(~kEtalonRequired);
    for (int etalon : etalons) state.EtalonFlags[etalon - 1] |= kEtalonRequired;
    rebuildRequiredList(state);
    return {};
}
