#pragma once
// A main menu as data: popups, items with their command identifiers, separators, in
// display order. The program hands its template to the backend, which builds its menu
// bar from it and sends each item's identifier to the window procedure.
#include <span>
#include <string>

enum class MenuEntryKind { Popup, EndPopup, Item, Separator };

struct MenuEntry {
    MenuEntryKind kind;
    const char* text;  // null for EndPopup and Separator
    int commandId;     // 0 unless an Item
    // The letter that picks a popup or an item from the keyboard (Alt+letter on the bar,
    // the letter alone in an open popup). The first place the text has it, case kept, is
    // underlined; the text shown is otherwise unchanged. 0: none.
    char mnemonic = 0;
    // The key that runs an item from anywhere in the window, shown beside it, in the
    // portable form "Ctrl+S"; null: none.
    const char* shortcut = nullptr;
};

using MenuTemplate = std::span<const MenuEntry>;

// The entry's text with the toolkits' mnemonic mark ('&') before its letter; a '&' of the
// text itself is doubled, so that it shows as it is. Empty for entries without text.
std::string markedMenuText(const MenuEntry& entry);
