#pragma once
// A main menu as data: popups, items with their command identifiers, separators, in
// display order. The program hands its template to the backend, which builds its menu
// bar from it and sends each item's identifier to the window procedure.
#include <span>

enum class MenuEntryKind { Popup, EndPopup, Item, Separator };

struct MenuEntry {
    MenuEntryKind kind;
    const char* text;  // null for EndPopup and Separator
    int commandId;     // 0 unless an Item
};

using MenuTemplate = std::span<const MenuEntry>;
