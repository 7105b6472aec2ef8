#pragma once
// Menu 104 of the main window, with the command identifiers of resources/command_ids.h.
#include <cstddef>

#include "platform/menu.h"

extern const MenuEntry kMainMenuTemplate[];
extern const std::size_t kMainMenuTemplateSize;

inline MenuTemplate mainMenuTemplate() {
    return {kMainMenuTemplate, kMainMenuTemplateSize};
}

// The text of the menu item with this command identifier as the template holds it; null
// when no item has it.
const char* menuItemText(int commandId);
