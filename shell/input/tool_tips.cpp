/*
 * Turns a point in the window into the tooltip text of the control under it, reading the state
 * without changing it. The view on show is asked first, through its own lookup for etalon cells,
 * legends, a selection panel or the parameter marks. An empty string means that nothing was hit
 * there, and the buttons and value items common to the views are then tried. Positions come from
 * the last layout, while the wording follows the current flags, choices and task case.
 */
#include "shell/input/tool_tips.h"

#include <optional>

#include "platform/blank_trim.h"
#include "shell/input/button_keys.h"
#include "shell/input/hit_test.h"
#include "state/app_state.h"
#include "state/params_header.h"
#include "state/selection_panels.h"

namespace {

// "Etalon c": etalon 3 by its letter.
std::string etalonName(int number) {
    // Adding 96 maps 1 to 'a' and 26 to 'z'. A number outside that range has no letter and is
    // written in digits, so 27 gives "Etalon 27".
    if (number >= 1 && number <= 26) return std::string("Etalon ") + static_cast<char>(number + 96);
    return "Etalon " + std::to_string(number);
}

// k counts from 0, as the cells do, while etalon names count from 1. It indexes EtalonFlags
// unchecked, so the caller must have ruled out a negative k.
std::string etalonCellTip(const AppState& state, int k) {
    const std::string name = etalonName(k + 1);
    const bool required = (state.EtalonFlags[k] & kEtalonRequired) != 0;
    // In detection a click picks one etalon alone, so the text doesn't offer to leave a required
    // one out, as it does for the other tasks.
    if (state.wTaskCase == kTaskDetection)
        return required ? name + ": the etalon detected" : name + ": click to detect this etalon alone";
    return required ? name + ", required: click to leave it out" : name + ": click to require it";
}

std::string valueItemTip(const AppState& state, const ValueItem& item) {
    // Item indexes start at 0, but their values are read from entry 1 of the choice arrays on:
    // item 0 shows SeriesLengthChoices[1].
    const int k = item.index + 1;
    switch (item.panel) {
        case ValuePanel::SeriesLength:
            return "Series length " + std::to_string(state.SeriesLengthChoices[k]) +
                   ": make and process a series of this length";
        case ValuePanel::NoiseLevel:
            return "Noise level " + std::to_string(state.NoiseLevelChoices[k]) +
                   ": make and process a series with this noise";
        case ValuePanel::LostData:
            // The level is the percentage lost and the text also gives the rest: a level of 30
            // reads "30%" and "70% of their energy".
            return "Lost data level " + std::to_string(state.LostDataLevelChoices[k]) + "%: cut-off pulses keep " +
                   std::to_string(100 - state.LostDataLevelChoices[k]) + "% of their energy";
    }
    // Reached only if the panel is none of the three above; the empty text then counts as no tip.
    return {};
}

// Next, Exit, Restart (drawn in the result view alone), the selection button and the value
// panels: the controls every view has.
std::string columnTip(const AppState& state, Point at) {
    const WindowLayout& layout = state.layout;
    // The view is checked as well as the rectangle, because a point inside restartButtonRect means
    // Restart only while the result view is shown.
    if (state.dwViewMode == kViewResult && layout.restartButtonRect.contains(at))
        return "Restart: choose what to look for again";
    if (layout.nextButtonRect.contains(at)) return "Next: make and process the next series (Enter)";
    if (layout.exitButtonRect.contains(at)) return "Exit";
    if (state.dwViewMode != kViewParamsPanel) {
        // The condition tests whether the button was hit, not which one it is: an optional holding
        // false still enters and gives the Unselect All text.
        if (const std::optional<bool> selectAll = selectionButtonAt(state, at))
            return *selectAll ? "Select All: require every etalon" : "Unselect All: require no etalon";
    }
    if (const std::optional<ValueItem> item = valueItemAt(state, at)) return valueItemTip(state, *item);
    return {};
}

// The wording depends on the panel kind for Cancel alone. An unknown button gets an empty action,
// and the caller still adds its caption and key.
const char* panelButtonAction(int button, PanelKind kind) {
    switch (button) {
        case kDeleteAllButton:
            return "remove every entry";
        case kDeleteButton:
            return "remove the marked entries";
        case kCancelButton:
            return kind == PanelKind::Alphabets ? "go on with the stored alphabets" : "go on without a subset";
        case kOkButton:
            return "go on with the selection";
        case kAcceptButton:
            return "store the entries as a row";
        case kClearAllButton:
            return "drop every stored row";
        case kQuickButton:
            return "make alphabets of the required etalons";
        default:
            return "";
    }
}

std::string selectionPanelTip(const AppState& state, const SelectionPanel& panel, Point at) {
    // A panel with a capacity below kPanelSlots gives no tip of its own; toolTipAt then falls back
    // to the common buttons.
    if (panel.capacity < kPanelSlots) return {};
    const PanelLaidOut& laidOut = panel.laidOut;
    // The cell is an index into the required list, not an etalon number, so the number has to be
    // read from lpRequiredList, which may be null.
    const int32_t cell = paletteCellAt(panel, state, at);
    if (cell >= 0 && state.lpRequiredList != nullptr) {
        const int number = state.lpRequiredList[cell];
        // The range check must come before the flag lookup, since number - 1 indexes EtalonFlags.
        // Only kinds with etalonsTakenOnce look at the flag; for the others an etalon can be added
        // again.
        const bool taken = kindOf(panel.kind).etalonsTakenOnce && number >= 1 && number <= kEtalonSetSize &&
                           (state.EtalonFlags[number - 1] & kEtalonInAlphabet) != 0;
        const std::string name = etalonName(number);
        return taken ? name + ": taken already" : name + ": add it to the selection";
    }
    // With at least one slot laid out the whole box answers as the strip, and a point in it
    // doesn't reach the button and row tests below.
    if (laidOut.stripSlots > 0 && state.panelBoxRect.contains(at)) return "Click an entry to mark it for Delete";
    if (const int32_t button = panelButtonAt(panel, at); button >= 0) {
        const PanelForm& form = formOf(panel.kind, state.wTaskCase);
        return std::string(withoutBlanks(form.captions[button])) + ": " + panelButtonAction(button, panel.kind) + " (" +
               panelButtonKeyName(button) + ")";
    }
    // Rows are found from 0 and shown from 1, so row 0 reads "Row 1".
    if (const int32_t row = storedRowAt(panel, at); row >= 0)
        return "Row " + std::to_string(row + 1) + ": make it the current one";
    return {};
}

std::string legendTip(const AppState& state, Point at) {
    const int32_t i = legendAt(state, at);
    if (i < 0) return {};
    const bool alphabets = state.wTaskCase == kTaskAlphabet;
    // Index 0 becomes "Alphabet A" or "Subset 1", depending on the task case.
    const std::string name =
        alphabets ? std::string("Alphabet ") + static_cast<char>('A' + i) : "Subset " + std::to_string(i + 1);
    return name + ": process the next series with it";
}

std::string paramsPanelTip(const ParamsHeader& header, Point at) {
    if (header.paramsCancelRect.contains(at)) return "Cancel: back to the series, nothing changed";
    if (header.paramsOkRect.contains(at)) return "OK: make the next series with these values";
    // The marks are looked up after Cancel and OK, so a button wins where a mark's area overlaps
    // it.
    const std::optional<ParamsTarget> target = paramsMarkAt(header, at);
    if (!target) return {};
    switch (target->mark) {
        case ParamsMark::PulseCount: {
            // Pulse areas count up from the smallest pulse number: with wMinPulses 3, area 0
            // stands for 3 pulses and area 2 for 5.
            const int32_t pulses = header.wMinPulses + target->pulseArea;
            return std::to_string(pulses) + (pulses == 1 ? " pulse" : " pulses") + ": click to choose";
        }
        case ParamsMark::APlusHandle:
            return "a+ = " + std::to_string(header.aPlus) + ": latest start of the first pulse; drag to change";
        case ParamsMark::BMinusHandle:
            return "b- = " + std::to_string(header.bMinus) + ": earliest start of the last pulse; drag to change";
        case ParamsMark::TminLine:
            return "Tmin = " + std::to_string(header.wTmin) + ": least distance between pulse starts; drag to change";
        case ParamsMark::TmaxLine:
            return "Tmax = " + std::to_string(header.wTmax) + ": largest distance between pulse starts; drag to change";
    }
    return {};
}

}  // namespace

std::string toolTipAt(const AppState& state, Point at) {
    // Before the first repaint nothing is on screen.
    if (!state.layout.laidOut) return {};
    std::string tip;
    switch (state.dwViewMode) {
        case kViewEtalonSet:
            // A hit returns at once; a miss leaves tip empty, so the common controls get their
            // turn at the end.
            if (const int32_t k = etalonCellAt(state, at); k >= 0) return etalonCellTip(state, k);
            break;
        case kViewResult:
            tip = legendTip(state, at);
            break;
        case kViewSubsetPanel:
            tip = selectionPanelTip(state, state.subsetPanel, at);
            break;
        case kViewAlphabetPanel:
            tip = selectionPanelTip(state, state.alphabetPanel, at);
            break;
        case kViewParamsPanel:
            // The header pointer may be null; the view then has no marks to describe, and the
            // common controls are still tried.
            if (state.lpParamsHeader) tip = paramsPanelTip(*state.lpParamsHeader, at);
            break;
        default:
            break;
    }
    // The view's own text wins over that of a common control at the same point.
    return tip.empty() ? columnTip(state, at) : tip;
}
