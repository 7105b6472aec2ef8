/*
 * Gives the valid range of etalon numbers and enlarges an etalon list while keeping its entries.
 */
#include "shell/rules/etalon_sequence.h"

#include <string>

#include "platform/allocation.h"
#include "platform/messages.h"
#include "state/app_state.h"

SettingRange etalonNumberRange(const AppState& state) {
    return {1, state.wEtalonsNumber};
}

bool growEtalonSequence(Messages& messages, uint16_t entries, uint16_t fill, const char* name, uint16_t*& list,
                        uint16_t& size) {
    // An existing list that is long enough is kept as it is; lists are not shrunk.
    if (list != nullptr && size >= entries) return true;
    uint16_t* grown = allocateArray<uint16_t>(entries);
    // On failure the old list and size stay unchanged and usable.
    if (grown == nullptr) {
        messages.messageBox("Нет памяти для " + std::string(name) + "!", nullptr, MessageIcon::None);
        return false;
    }
    const uint16_t kept = list != nullptr ? size : 0;
    // Growing 3 entries to 5 copies the first 3 and sets the last 2 to fill. The copy must precede
    // the release of the old block.
    for (uint16_t i = 0; i < entries; ++i) grown[i] = i < kept ? list[i] : fill;
    releaseBlock(list);
    list = grown;
    size = entries;
    return true;
}
