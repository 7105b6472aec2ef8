/*
 * Describes the main menu as one flat array and finds the text of a command in it. Nesting is
 * expressed by order alone: a popup entry opens a level, the entries after it belong to that
 * level, and an end entry closes it. Building a menu from the array therefore means reading it
 * from front to back while keeping track of the open popups.
 */
#include "resources/menu_template.h"

#include "resources/command_ids.h"

namespace {
// Opens a level that must be closed by a matching end(). Within " Settings" the entry " Select
// Task Type" opens a second level, and the next end() closes only that one.
constexpr MenuEntry popup(const char* text) {
    return {MenuEntryKind::Popup, text, 0};
}
constexpr MenuEntry item(const char* text, int id) {
    return {MenuEntryKind::Item, text, id};
}
// The text is null here and in end(), so look at the kind before using the text.
constexpr MenuEntry separator() {
    return {MenuEntryKind::Separator, nullptr, 0};
}
constexpr MenuEntry end() {
    return {MenuEntryKind::EndPopup, nullptr, 0};
}
}  // namespace

// Texts exactly as the menu shows them, leading blanks and spelling included.
const MenuEntry kMainMenuTemplate[] = {
    popup(" File"),
    item(" New pulses... ", kMenuNewPulses),
    item(" Create series... ", kMenuCreateSeries),
    separator(),
    item(" View series parameters...", kMenuViewSeriesParameters),
    separator(),
    item(" Select set of pulses", kMenuSelectSetOfPulses),
    separator(),
    item(" Save image as...", kMenuSaveImageAs),
    item(" Save chain table as...", kMenuSaveChainTable),
    item(" Copy chain table", kMenuCopyChainTable),
    item(" Save error table as...", kMenuSaveErrorTable),
    item(" Copy error table", kMenuCopyErrorTable),
    separator(),
    item(" Exit", kMenuExit),
    item(" Select alphabet sets", kMenuSelectAlphabetSets),
    end(),
    popup(" Processing"),
    item(" Processing Same Data", kMenuProcessingSameData),
    item(" Processing Next Data ", kMenuProcessingNextData),
    separator(),
    item(" More details", kMenuMoreDetails),
    item(" Type more detales", kMenuTypeMoreDetails),
    separator(),
    item(" Fixed case", kMenuFixedCase),
    item(" Unfixed case", kMenuUnfixedCase),
    separator(),
    item(" Statistical Simulation", kMenuStatisticalSimulation),
    item(" Show Statistical Simulation", kMenuShowStatisticalSimulation),
    separator(),
    item(" Repeat Detection", kMenuRepeatDetection),
    item(" Repeat Recognition", kMenuRepeatRecognition),
    item(" Repeat Joint Detection and Discrimination", kMenuRepeatJoint),
    item(" Repeat Series Processing", kMenuRepeatSeriesProcessing),
    end(),
    popup(" Settings"),
    popup(" Select Task Type"),
    item(" Detection", kMenuTaskDetection),
    item(" Recognition", kMenuTaskRecognition),
    item(" Joint Detection and Identification", kMenuTaskJoint),
    item(" Series Processing", kMenuTaskSeriesProcessing),
    item(" Alphabet Recognition", kMenuTaskAlphabet),
    end(),
    popup(" Select Series Type"),
    item(" Fixed Number of Whole Pulses", kMenuSeriesFixedWhole),
    item(" Unfixed Number of Whole Pulses", kMenuSeriesUnfixedWhole),
    item(" Fixed Number of Cutoffs Pulses", kMenuSeriesFixedCutOff),
    item(" Unfuxed Number of Cutoffs Pulses", kMenuSeriesUnfixedCutOff),
    item(" Fixed Number of Whole Pulses Tuples ", kMenuSeriesFixedTuples),
    item(" Unfixed Number of Whole Pulses Tuples ", kMenuSeriesUnfixedTuples),
    end(),
    separator(),
    item(" Subset settings ...", kMenuSubsetSettings),
    separator(),
    item(" Drawing settings ...", kMenuDrawingSettings),
    end(),
    popup(" Else One"),
    item(" Create Series...", kMenuElseCreateSeries),
    separator(),
    item(" Debugging repeat ", kMenuDebuggingRepeat),
    end(),
};

// Counts array entries, separators and end marks included, and not just the commands a user can
// choose.
const std::size_t kMainMenuTemplateSize = sizeof(kMainMenuTemplate) / sizeof(kMainMenuTemplate[0]);

// Gives the text with its blanks, so kMenuExit yields " Exit". The pointer refers to a string
// literal and must not be freed.
const char* menuItemText(int commandId) {
    for (const MenuEntry& entry : mainMenuTemplate())
        if (entry.kind == MenuEntryKind::Item && entry.commandId == commandId) return entry.text;
    // Reached for a command that has no menu item, so callers must be ready for null.
    return nullptr;
}
