/*
 * Copies an entry's text character by character, marking its mnemonic and doubling ampersands.
 */
#include "platform/menu.h"

std::string markedMenuText(const MenuEntry& entry) {
    if (entry.text == nullptr) return {};
    std::string marked;
    // Without a mnemonic the mark counts as placed, so none is added.
    bool markPlaced = entry.mnemonic == 0;
    for (const char* c = entry.text; *c != '\0'; ++c) {
        if (*c == '&') {
            marked += "&&";
            continue;
        }
        if (!markPlaced && *c == entry.mnemonic) {
            marked += '&';
            markPlaced = true;
        }
        marked += *c;
    }
    return marked;
}
