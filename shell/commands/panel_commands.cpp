/*
 * Edits the etalon selections of the panels and passes them on to the series header. A selection
 * is assembled in entries and marks, which run in parallel up to length, and may then be kept as a
 * stored row. On panels that take etalons once, the flag in EtalonFlags covers the assembly and
 * the stored rows alike, so code that drops entries must release their etalons while the entries
 * can still be read.
 */
#include "shell/commands/panel_commands.h"

#include "model/subsets.h"
#include "platform/host.h"
#include "shell/commands/repaint_commands.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

namespace {

// Etalon numbers start at 1 and index EtalonFlags as number - 1, so 0 or a number above either
// limit must not reach the flags.
bool isEtalonNumber(const AppState& state, int32_t etalon) {
    return etalon >= 1 && etalon <= state.wEtalonsNumber && etalon <= kEtalonSetSize;
}

bool takesEtalonsOnce(const SelectionPanel& panel) {
    return kindOf(panel.kind).etalonsTakenOnce;
}

// The palette shows the required list; an etalon's cell is its index there.
void repaintAlphabetCellOf(Host& host, int32_t etalon, AppState& state) {
    // With the required list 4, 9, 2, etalon 9 repaints cell 1. An etalon missing from the list
    // has no cell, and nothing is repainted.
    for (int i = 0; i < state.wRequiredNumber && state.lpRequiredList != nullptr; ++i) {
        if (state.lpRequiredList[i] != etalon) continue;
        state.alphabetItemToRepaint = static_cast<uint16_t>(i);
        repaintAlphabetItem(host, state);
        return;
    }
}

// Bit 1 of the etalon's own flag word, and the palette cell that shows it repainted.
void setTaken(Host& host, int32_t etalon, bool taken, AppState& state) {
    if (!isEtalonNumber(state, etalon)) return;
    if (taken) {
        state.EtalonFlags[etalon - 1] |= kEtalonInAlphabet;
    } else {
        // Only the one bit is cleared; the others, such as kEtalonRequired, stay.
        state.EtalonFlags[etalon - 1] &= static_cast<uint16_t>(~kEtalonInAlphabet);
    }
    repaintAlphabetCellOf(host, etalon, state);
}

// Has no range check of its own: the caller must have passed the number through isEtalonNumber.
bool isTaken(const AppState& state, int32_t etalon) {
    return (state.EtalonFlags[etalon - 1] & kEtalonInAlphabet) != 0;
}

// The caller makes sure a slot is free. The entry starts unmarked, so the next deletion of marked
// entries spares it.
void appendEntry(int32_t etalon, SelectionPanel& panel) {
    panel.entries[panel.length] = etalon;
    panel.marks[panel.length] = 0;
    ++panel.length;
}

}  // namespace

bool addEtalonToSelection(Host& host, int32_t etalon, SelectionPanel& panel, AppState& state) {
    if (panel.capacity < kPanelSlots || !isEtalonNumber(state, etalon)) return false;
    const bool once = takesEtalonsOnce(panel);
    // Refusing before the deletion below means that a click on a taken etalon leaves the marked
    // entries in place.
    if (once && isTaken(state, etalon)) return false;
    // Deleting first frees slots, so a full panel with one marked entry can still take the new
    // etalon.
    deleteMarkedEntries(host, panel, state);
    if (panel.length < panel.capacity) appendEntry(etalon, panel);
    if (once) setTaken(host, etalon, true, state);
    return true;
}

void deleteMarkedEntries(Host& host, SelectionPanel& panel, AppState& state) {
    // Last first, so that the later entries move down over each removed one.
    for (int32_t j = panel.length - 1; j >= 0; --j) {
        if (panel.marks[j] == 0) continue;
        // The etalon is released before the shift overwrites its entry. With 5, 8, 3, 9 and marks
        // on 8 and 9, first 9 goes, then 8, leaving 5, 3.
        if (takesEtalonsOnce(panel)) setTaken(host, panel.entries[j], false, state);
        for (int32_t k = j; k + 1 < panel.length; ++k) {
            panel.entries[k] = panel.entries[k + 1];
            panel.marks[k] = panel.marks[k + 1];
        }
        --panel.length;
        panel.entries[panel.length] = 0;
        panel.marks[panel.length] = 0;
    }
}

void clearSelection(Host& host, SelectionPanel& panel, AppState& state) {
    if (takesEtalonsOnce(panel)) {
        for (int32_t i = 0; i < panel.length; ++i) setTaken(host, panel.entries[i], false, state);
    }
    // Comes after the release, which still needs the entries and their count.
    clearEntries(panel);
}

void clearStoredRows(Host& host, SelectionPanel& panel, AppState& state) {
    if (takesEtalonsOnce(panel) && panel.rows > 0) {
        for (int32_t r = 0; r < panel.rows; ++r) {
            for (int32_t c = 0; c < panel.rowLengths[r]; ++c) setTaken(host, panel.rowEntries[r][c], false, state);
        }
        clearSelection(host, panel, state);
    }
    // Set even when no row was stored. Rows are dropped by resetting their count, which the
    // release above had to read first.
    panel.rowsChanged = 1;
    panel.rows = 0;
}

void makeQuickAlphabets(Host& host, AppState& state) {
    SelectionPanel& panel = state.alphabetPanel;
    if (panel.capacity < kPanelSlots || state.lpRequiredList == nullptr) return;
    // The quick alphabets replace every earlier one: an etalon they leave out is free.
    clearStoredRows(host, panel, state);
    // Needed as well, because clearStoredRows leaves the assembly alone when no rows were stored.
    clearSelection(host, panel, state);
    const int32_t q = state.quickAlphabets;
    const int32_t required = state.wRequiredNumber;
    // Alphabet k starts at entry 2k: once that is past the list, this and every later one
    // would be empty, and an empty alphabet leaves nothing to draw a series from.
    for (int32_t k = 0; k < q && k < panel.rowCapacity && 2 * k < required; ++k) {
        // With q = 2 and seven required entries, alphabet 0 takes entries 0, 1, 4, 5 and alphabet
        // 1 takes 2, 3, 6. The step is never 0, since the outer loop does not run for q = 0.
        for (int32_t j = 2 * k; j < required; j += 2 * q) {
            for (int32_t e = j; e < j + 2 && e < required && panel.length < panel.capacity; ++e) {
                const int32_t etalon = state.lpRequiredList[e];
                appendEntry(etalon, panel);
                setTaken(host, etalon, true, state);
            }
        }
        panel.rows = storeRow(panel.entries, panel.length, panel.rowLengths, panel.rowEntries, k, panel.rowCapacity);
        panel.currentRow = panel.rows;
        // Empties the assembly without releasing its etalons: they now belong to the stored row
        // and must stay taken, which clearSelection would undo.
        clearEntries(panel);
    }
}

// Tuple detection searches the series' own subset while it holds one, so a new assembly counts
// there only after this call.
int storeSingleSubset(Host& host, AppState& state) {
    const SelectionPanel& panel = state.subsetPanel;
    return setSelectedSubset(host, panel.entries, panel.length, state.wSubsetEmployment, state.wSubsetInitPosition,
                             state.lpSeriesHeader);
}

int storeAllSubsets(Host& host, AppState& state) {
    const SelectionPanel& panel = state.subsetPanel;
    return addSomeSelectedSubsetToSeriesHeader(host, panel.rowLengths, panel.rowEntries, panel.rows, panel.rowCapacity,
                                               panel.capacity, panel.currentRow, state.wSubsetEmployment,
                                               state.wSubsetInitPosition, state.lpSeriesHeader);
}

void storeSubsetSelection(Host& host, AppState& state) {
    if (state.wTaskCase == kTaskCaseTupleRecognition) {
        storeAllSubsets(host, state);
    } else {
        storeSingleSubset(host, state);
    }
}

// The draw of a new sequence and the check before alphabet recognition read the alphabets from the
// series header, not from the panel, so edits reach them through this call.
int storeAlphabets(Host& host, AppState& state) {
    const SelectionPanel& panel = state.alphabetPanel;
    return addSelectedAlphabetsToSeriesHeader(host, panel.rowLengths, panel.rowEntries, panel.rows, panel.rowCapacity,
                                              panel.capacity, panel.currentRow, state.lpSeriesHeader);
}

bool holdsSelectionToGoOn(Host& host, const SelectionPanel& panel, const AppState& state) {
    const PanelForm& form = formOf(panel.kind, state.wTaskCase);
    // Where the form keeps rows, two stored rows with an empty assembly pass, while an assembly
    // not yet stored does not.
    if ((form.keepsRows ? panel.rows : panel.length) > 0) return true;
    host.messageBox(form.nothingToGoOnWith, nullptr, MessageIcon::None);
    return false;
}
