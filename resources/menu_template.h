#pragma once
// Menu 104 of the main window as data: popups, items with their command identifiers,
// separators, in display order. The backend builds its menu bar from it.
#include <cstddef>

enum class MenuEntryKind { Popup, EndPopup, Item, Separator };

struct MenuEntry {
    MenuEntryKind kind;
    const char* text;  // null for EndPopup and Separator
    int commandId;     // 0 unless an Item
};

extern const MenuEntry kMainMenuTemplate[];
extern const std::size_t kMainMenuTemplateSize;
