#include "resources/menu_template.h"

#include "resources/command_ids.h"

namespace {
constexpr MenuEntry popup(const char* text, char mnemonic = 0) {
    return {MenuEntryKind::Popup, text, 0, mnemonic};
}
constexpr MenuEntry item(const char* text, int id, char mnemonic = 0, const char* shortcut = nullptr) {
    return {MenuEntryKind::Item, text, id, mnemonic, shortcut};
}
constexpr MenuEntry separator() {
    return {MenuEntryKind::Separator, nullptr, 0};
}
constexpr MenuEntry end() {
    return {MenuEntryKind::EndPopup, nullptr, 0};
}
}  // namespace

// Texts exactly as the menu shows them, leading blanks and spelling included. The letter
// after a text is its mnemonic, one per letter among the entries of a popup. The keys are
// those a desktop user tries first: Ctrl+N a new series, Ctrl+S save, Ctrl+Q quit, F5 for
// fresh data as it refreshes a view elsewhere, Ctrl+R to run again on the same data; the
// long simulation on F9, a key group away from F5, so that a slip does not start it.
const MenuEntry kMainMenuTemplate[] = {
    popup(" File", 'F'),
    item(" New pulses... ", kMenuNewPulses, 'N'),
    item(" Create series... ", kMenuCreateSeries, 'C', "Ctrl+N"),
    separator(),
    item(" View series parameters...", kMenuViewSeriesParameters, 'V'),
    separator(),
    item(" Select set of pulses", kMenuSelectSetOfPulses, 'S'),
    separator(),
    item(" Save image as...", kMenuSaveImageAs, 'i', "Ctrl+S"),
    item(" Save chain table as...", kMenuSaveChainTable, 'h'),
    item(" Copy chain table", kMenuCopyChainTable, 'o'),
    item(" Save error table as...", kMenuSaveErrorTable, 'r'),
    item(" Copy error table", kMenuCopyErrorTable, 'y'),
    separator(),
    item(" Exit", kMenuExit, 'x', "Ctrl+Q"),
    item(" Select alphabet sets", kMenuSelectAlphabetSets, 'a'),
    end(),
    popup(" Processing", 'P'),
    item(" Processing Same Data", kMenuProcessingSameData, 'S', "Ctrl+R"),
    item(" Processing Next Data ", kMenuProcessingNextData, 'N', "F5"),
    separator(),
    item(" More details", kMenuMoreDetails, 'M'),
    item(" Type more detales", kMenuTypeMoreDetails, 'T'),
    separator(),
    item(" Fixed case", kMenuFixedCase, 'F'),
    item(" Unfixed case", kMenuUnfixedCase, 'U'),
    separator(),
    item(" Statistical Simulation", kMenuStatisticalSimulation, 'a', "F9"),
    item(" Show Statistical Simulation", kMenuShowStatisticalSimulation, 'h'),
    separator(),
    item(" Repeat Detection", kMenuRepeatDetection, 'D'),
    item(" Repeat Recognition", kMenuRepeatRecognition, 'c'),
    item(" Repeat Joint Detection and Discrimination", kMenuRepeatJoint, 'J'),
    item(" Repeat Series Processing", kMenuRepeatSeriesProcessing, 'P'),
    end(),
    popup(" Settings", 'S'),
    popup(" Select Task Type", 'T'),
    item(" Detection", kMenuTaskDetection, 'D'),
    item(" Recognition", kMenuTaskRecognition, 'R'),
    item(" Joint Detection and Identification", kMenuTaskJoint, 'J'),
    item(" Series Processing", kMenuTaskSeriesProcessing, 'S'),
    item(" Alphabet Recognition", kMenuTaskAlphabet, 'A'),
    end(),
    popup(" Select Series Type", 'r'),
    item(" Fixed Number of Whole Pulses", kMenuSeriesFixedWhole, 'F'),
    item(" Unfixed Number of Whole Pulses", kMenuSeriesUnfixedWhole, 'U'),
    item(" Fixed Number of Cutoffs Pulses", kMenuSeriesFixedCutOff, 'C'),
    item(" Unfuxed Number of Cutoffs Pulses", kMenuSeriesUnfixedCutOff, 'x'),
    item(" Fixed Number of Whole Pulses Tuples ", kMenuSeriesFixedTuples, 'T'),
    item(" Unfixed Number of Whole Pulses Tuples ", kMenuSeriesUnfixedTuples, 'p'),
    end(),
    separator(),
    item(" Subset settings ...", kMenuSubsetSettings, 'u'),
    separator(),
    item(" Drawing settings ...", kMenuDrawingSettings, 'D'),
    end(),
    popup(" Else One", 'E'),
    item(" Create Series...", kMenuElseCreateSeries, 'C'),
    separator(),
    item(" Debugging repeat ", kMenuDebuggingRepeat, 'D'),
    end(),
    popup(" Help", 'H'),
    item(" About Brimolax", kMenuAbout, 'A'),
    end(),
};

const std::size_t kMainMenuTemplateSize = sizeof(kMainMenuTemplate) / sizeof(kMainMenuTemplate[0]);

const char* menuItemText(int commandId) {
    for (const MenuEntry& entry : mainMenuTemplate())
        if (entry.kind == MenuEntryKind::Item && entry.commandId == commandId) return entry.text;
    return nullptr;
}
