/*
 * Carries out what the selection panels' buttons and palette clicks do, and passes finished
 * subsets and alphabets on to the series header. The alphabet functions keep two things in step:
 * the entries in the panel's lists and the kEtalonInAlphabet bit of each etalon. Bit changes go
 * through setInAlphabet, which also asks for the palette cell to be repainted. Etalons are
 * therefore released while the lists still name them, and the lists are cleared afterwards.
 */
#include "shell/panel_commands.h"

#include "model/subsets.h"
#include "platform/host.h"
#include "shell/repaint_commands.h"
#include "state/app_state.h"

namespace {

// Callers index EtalonFlags with etalon - 1, so the number must fit the fixed set size as well as
// the current number of etalons.
bool isEtalonNumber(const AppState& state, int32_t etalon) {
    return etalon >= 1 && etalon <= state.wEtalonsNumber && etalon <= kEtalonSetSize;
}

// The palette shows the required list; an etalon's cell is its index there.
void repaintAlphabetCellOf(Host& host, int32_t etalon, AppState& state) {
    // An etalon missing from the required list, or a null list, has no cell, and nothing is
    // repainted. The search stops at the first match.
    for (int i = 0; i < state.wRequiredNumber && state.lpRequiredList != nullptr; ++i) {
        if (state.lpRequiredList[i] != etalon) continue;
        state.alphabetItemToRepaint = static_cast<uint16_t>(i);
        repaintAlphabetItem(host, state);
        return;
    }
}

// Bit 1 of the etalon's own flag word, and the palette cell that shows it repainted.
void setInAlphabet(Host& host, int32_t etalon, bool in, AppState& state) {
    // A number outside the set is skipped, so the release loops below can pass list entries
    // without checking them.
    if (!isEtalonNumber(state, etalon)) return;
    if (in) {
        state.EtalonFlags[etalon - 1] |= kEtalonInAlphabet;
    } else {
        // Clears this one bit and leaves the word's other flags, such as kEtalonRequired, as they
        // were.
        state.EtalonFlags[etalon - 1] &= static_cast<uint16_t>(~kEtalonInAlphabet);
    }
    repaintAlphabetCellOf(host, etalon, state);
}

}  // namespace

int storeSingleSubset(Host& host, AppState& state) {
    const SubsetPanel& panel = state.subsetPanel;
    // Passes on the subset being assembled, not a stored row; the result is whatever
    // setSelectedSubset returns.
    return setSelectedSubset(host, panel.selectedSubset, panel.subsetLength, state.wSubsetEmployment,
                             state.wSubsetInitPosition, state.lpSeriesHeader);
}

int storeAllSubsets(Host& host, AppState& state) {
    const SubsetPanel& panel = state.subsetPanel;
    return addSomeSelectedSubsetToSeriesHeader(host, panel.selectedSubsetArraySize, panel.selectedSubsetArray,
                                               panel.subsetRows, panel.subsetRowCapacity, panel.subsetCapacity,
                                               panel.currentSubsetRow, state.wSubsetEmployment,
                                               state.wSubsetInitPosition, state.lpSeriesHeader);
}

void storeSubsetSelection(Host& host, AppState& state) {
    // Recognition works with all stored rows, while every other task case takes the single
    // assembled subset. The store functions' results are dropped here.
    if (state.wTaskCase == kTaskCaseTupleRecognition) {
        storeAllSubsets(host, state);
    } else {
        storeSingleSubset(host, state);
    }
}

bool addEtalonToAlphabet(Host& host, int32_t etalon, AppState& state) {
    if (state.alphabetPanel.alphabetCapacity < kPanelSlots || !isEtalonNumber(state, etalon)) return false;
    // Refusing a taken etalon comes before the deletion below, so a refused click leaves the
    // marked entries in place.
    if ((state.EtalonFlags[etalon - 1] & kEtalonInAlphabet) != 0) return false;
    AlphabetPanel& panel = state.alphabetPanel;
    // Marked entries go first because that frees slots: with 8 of 8 slots used and 2 marked, the
    // length drops to 6 and the new etalon lands at index 6.
    deleteMarkedAlphabetEntries(host, state);
    if (panel.alphabetLength < panel.alphabetCapacity) {
        panel.selectedAlphabet[panel.alphabetLength] = etalon;
        panel.alphabetMarks[panel.alphabetLength] = 0;
        ++panel.alphabetLength;
    }
    setInAlphabet(host, etalon, true, state);
    return true;
}

void deleteMarkedAlphabetEntries(Host& host, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    // The callback gets the etalon of a removed entry and releases it, so the etalon can be picked
    // from the palette again.
    removeMarkedEntries(panel.selectedAlphabet, panel.alphabetMarks, panel.alphabetLength,
                        [&](int32_t removed) { setInAlphabet(host, removed, false, state); });
}

void clearAlphabet(Host& host, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    // Must run before clearEntries, since it reads the entries and the length that are about to be
    // cleared.
    for (int32_t i = 0; i < panel.alphabetLength; ++i) setInAlphabet(host, panel.selectedAlphabet[i], false, state);
    clearEntries(panel.selectedAlphabet, panel.alphabetMarks, panel.alphabetCapacity, panel.alphabetLength);
}

void clearStoredAlphabets(Host& host, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    // With no stored rows the alphabet being assembled is kept; only a real clearing drops it too.
    if (panel.alphabetRows > 0) {
        for (int32_t r = 0; r < panel.alphabetRows; ++r) {
            // Each row has its own length, so the loop stops at selectedAlphabetsSize[r] and
            // doesn't read unused slots.
            for (int32_t c = 0; c < panel.selectedAlphabetsSize[r]; ++c)
                setInAlphabet(host, panel.selectedAlphabetArray[r][c], false, state);
        }
        clearAlphabet(host, state);
    }
    panel.alphabetRowsChanged = 1;
    panel.alphabetRows = 0;
}

void makeQuickAlphabets(Host& host, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    if (panel.alphabetCapacity < kPanelSlots || state.lpRequiredList == nullptr) return;
    // The quick alphabets replace every earlier one: an etalon they leave out is free.
    clearStoredAlphabets(host, state);
    // Needed although the call above may have done it: clearStoredAlphabets leaves the assembled
    // alphabet alone when no rows were stored.
    clearAlphabet(host, state);
    const int32_t q = state.quickAlphabets;
    const int32_t required = state.wRequiredNumber;
    // Alphabet k starts at entry 2k: once that is past the list, this and every later one
    // would be empty, and an empty alphabet leaves nothing to draw a series from.
    for (int32_t k = 0; k < q && k < panel.alphabetRowCapacity && 2 * k < required; ++k) {
        // Deals out the required list in pairs. With q = 2 and 7 required etalons, alphabet 0
        // takes entries 0, 1, 4, 5 and alphabet 1 takes 2, 3, 6. A q of 0 doesn't get here, so the
        // step is not zero.
        for (int32_t j = 2 * k; j < required; j += 2 * q) {
            // When the alphabet is full, its remaining pairs are passed over, and their etalons
            // are not flagged as taken.
            for (int32_t e = j; e < j + 2 && e < required && panel.alphabetLength < panel.alphabetCapacity; ++e) {
                const int32_t etalon = state.lpRequiredList[e];
                panel.selectedAlphabet[panel.alphabetLength] = etalon;
                panel.alphabetMarks[panel.alphabetLength] = 0;
                ++panel.alphabetLength;
                setInAlphabet(host, etalon, true, state);
            }
        }
        // k is also the number of alphabets made before this one, so the rows fill up from the
        // first.
        panel.alphabetRows = storeRow(panel.selectedAlphabet, panel.alphabetLength, panel.selectedAlphabetsSize,
                                      panel.selectedAlphabetArray, k, panel.alphabetRowCapacity);
        panel.currentAlphabetRow = panel.alphabetRows;
        // Only the assembly list is emptied. clearAlphabet would also release the etalons,
        // although the row just stored still uses them.
        clearEntries(panel.selectedAlphabet, panel.alphabetMarks, panel.alphabetCapacity, panel.alphabetLength);
    }
}

int storeAlphabets(Host& host, AppState& state) {
    const AlphabetPanel& panel = state.alphabetPanel;
    // The current row goes along with the rows, so a caller that changes it must do so before this
    // call.
    return addSelectedAlphabetsToSeriesHeader(host, panel.selectedAlphabetsSize, panel.selectedAlphabetArray,
                                              panel.alphabetRows, panel.alphabetRowCapacity, panel.alphabetCapacity,
                                              panel.currentAlphabetRow, state.lpSeriesHeader);
}
