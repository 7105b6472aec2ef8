#include "resources/menu_template.h"

namespace {
constexpr MenuEntry popup(const char* text) { return {MenuEntryKind::Popup, text, 0}; }
constexpr MenuEntry item(const char* text, int id) { return {MenuEntryKind::Item, text, id}; }
constexpr MenuEntry separator() { return {MenuEntryKind::Separator, nullptr, 0}; }
constexpr MenuEntry end() { return {MenuEntryKind::EndPopup, nullptr, 0}; }
}  // namespace

// Texts exactly as the menu shows them, leading blanks and spelling included.
const MenuEntry kMainMenuTemplate[] = {
    popup(" File"),
    item(" New pulses... ", 40002),
    item(" Create series... ", 40001),
    separator(),
    item(" View series parameters...", 40031),
    separator(),
    item(" Select set of pulses", 40016),
    separator(),
    item(" Save image as...", 40003),
    separator(),
    item(" Exit", 40004),
    item(" Select alphabet sets", 40035),
    end(),
    popup(" Processing"),
    item(" Processing Same Data", 40017),
    item(" Processing Next Data ", 40018),
    separator(),
    item(" More details", 40019),
    item(" Type more detales", 40020),
    separator(),
    item(" Fixed case", 40021),
    item(" Unfixed case", 40022),
    separator(),
    item(" Statistical Simulation", 40012),
    item(" Show Statistical Simulation", 40015),
    separator(),
    item(" Repeat Detection", 40023),
    item(" Repeat Recognition", 40024),
    item(" Repeat Joint Detection and Discrimination", 40025),
    item(" Repeat Series Processing", 40026),
    end(),
    popup(" Settings"),
    popup(" Select Task Type"),
    item(" Detection", 40005),
    item(" Recognition", 40006),
    item(" Joint Detection and Identification", 40007),
    item(" Series Processing", 40027),
    item(" Alphabet Recognition", 40034),
    end(),
    popup(" Select Series Type"),
    item(" Fixed Number of Whole Pulses", 40008),
    item(" Unfixed Number of Whole Pulses", 40009),
    item(" Fixed Number of Cutoffs Pulses", 40010),
    item(" Unfuxed Number of Cutoffs Pulses", 40011),
    item(" Fixed Number of Whole Pulses Tuples ", 40028),
    item(" Unfixed Number of Whole Pulses Tuples ", 40032),
    end(),
    separator(),
    item(" Subset settings ...", 40029),
    separator(),
    item(" Drawing settings ...", 40030),
    end(),
    popup(" Else One"),
    item(" Create Series...", 40014),
    separator(),
    item(" Debugging repeat ", 40033),
    end(),
};

const std::size_t kMainMenuTemplateSize = sizeof(kMainMenuTemplate) / sizeof(kMainMenuTemplate[0]);
