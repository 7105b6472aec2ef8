/*
 * Allocates the storage of the subset and alphabet panels and carries out their edits: a palette
 * etalon is appended to the assembled selection, marked entries are removed, and an accepted
 * selection is copied into the next stored row, from which the series can be filled. Both panels
 * use the same block layout and share the helpers for removing, clearing and storing. The alphabet
 * side also sets and clears bit 1 of an etalon's flag word and repaints its palette cell, so its
 * edits need the whole state. Preparation has to succeed first, since the edits write into the
 * blocks it allocates.
 */
#include "shell/selection_panels.h"

#include "model/subsets.h"
#include "platform/allocation.h"
#include "platform/host.h"
#include "shell/app_state.h"
#include "shell/repaint_commands.h"

namespace {

// The storage one preparation allocates, whichever panel it is for.
struct PanelStorage {
    InclusiveRect* slots = nullptr;
    int32_t* entries = nullptr;  // kPanelSlots numbers, then kPanelSlots marks
    int32_t* sizes = nullptr;
    // Row pointers into rectBlock; they own nothing themselves, so both blocks are released
    // separately. The same holds for rows and rowBlock.
    InclusiveRect** rectRows = nullptr;
    InclusiveRect* rectBlock = nullptr;
    int32_t** rows = nullptr;
    int32_t* rowBlock = nullptr;

    void release() {
        releaseBlock(slots);
        releaseBlock(entries);
        releaseBlock(sizes);
        releaseBlock(rectRows);
        releaseBlock(rectBlock);
        releaseBlock(rows);
        releaseBlock(rowBlock);
        *this = {};
    }
};

// The texts in allocation order. There are six for seven blocks because the row pointers and the
// row numbers share the text in rows.
struct PanelMessages {
    const char* slots;
    const char* entries;
    const char* sizes;
    const char* rectRows;
    const char* rectBlock;
    const char* rows;
};

// Allocates in the order and with the messages of the preparation; on failure releases
// everything of this call and returns false.
bool allocatePanelStorage(Host& host, int32_t rowCapacity, const PanelMessages& text,
                          PanelStorage& out) {
    // Always returns false, so a failed allocation can clean up, report and leave in one
    // statement. The release comes before the message box, so nothing is held while it is open.
    const auto fail = [&](const char* message) {
        out.release();
        host.messageBox(message, nullptr, MessageIcon::None);
        return false;
    };
    // Each row takes kPanelSlots + 1 elements, and one more per row is reserved after the last row
    // for the legend. With 3 rows that is 12 * 3 = 36 elements: rows at 0..32, legend at 33..35.
    const std::size_t rowsWithLegend = static_cast<std::size_t>(kPanelSlots + 2) * rowCapacity;
    out.slots = allocateArray<InclusiveRect>(kPanelSlots);
    if (out.slots == nullptr) return fail(text.slots);
    out.entries = allocateArray<int32_t>(2 * kPanelSlots);
    if (out.entries == nullptr) return fail(text.entries);
    out.sizes = allocateArray<int32_t>(rowCapacity);
    if (out.sizes == nullptr) return fail(text.sizes);
    out.rectRows = allocateArray<InclusiveRect*>(rowCapacity);
    if (out.rectRows == nullptr) return fail(text.rectRows);
    out.rectBlock = allocateArray<InclusiveRect>(rowsWithLegend);
    if (out.rectBlock == nullptr) return fail(text.rectBlock);
    out.rows = allocateArray<int32_t*>(rowCapacity);
    if (out.rows == nullptr) return fail(text.rows);
    out.rowBlock = allocateArray<int32_t>(rowsWithLegend);
    if (out.rowBlock == nullptr) return fail(text.rows);
    for (int32_t r = 0; r < rowCapacity; ++r) {
        // The stride is 11, not 10: in the rectangle block the eleventh element is the row's
        // frame. Row 0 starts at the block itself, which is what the free functions rely on to
        // release the block through it.
        out.rectRows[r] = out.rectBlock + r * (kPanelSlots + 1);
        out.rows[r] = out.rowBlock + r * (kPanelSlots + 1);
    }
    return true;
}

// Removes the marked entries, last first, so later entries move down over them. Calls
// removed(etalon) for each entry removed.
template <class OnRemoved>
void removeMarkedEntries(int32_t* entries, int32_t* marks, int32_t& length, OnRemoved removed) {
    // Going down keeps the scan right while the array shrinks: what moves into slot j comes from
    // above and was already found unmarked. For entries 5, 7, 9 with marks 0, 1, 1, first 9 goes,
    // then 7, leaving 5, 0, 0 and length 1.
    for (int32_t j = length - 1; j >= 0; --j) {
        if (marks[j] == 0) continue;
        // Must come before the shift, which overwrites entries[j] and with it the number to
        // report.
        removed(entries[j]);
        for (int32_t k = j; k + 1 < length; ++k) {
            entries[k] = entries[k + 1];
            marks[k] = marks[k + 1];
        }
        --length;
        entries[length] = 0;
        marks[length] = 0;
    }
}

// Etalon numbers are 1-based, so 0, the value of a cleared slot, is refused. This check guards the
// etalon - 1 index into EtalonFlags.
bool isEtalonNumber(const AppState& state, int32_t etalon) {
    return etalon >= 1 && etalon <= state.wEtalonsNumber && etalon <= kEtalonSetSize;
}

// The palette shows the required list; an etalon's cell is its index there.
void repaintAlphabetCellOf(Host& host, int32_t etalon, AppState& state) {
    for (int i = 0; i < state.wRequiredNumber && state.lpRequiredList != nullptr; ++i) {
        if (state.lpRequiredList[i] != etalon) continue;
        // The cell index is passed through the state, so it has to be set before the repaint call.
        // Only the first match is repainted, and an etalon missing from the list repaints nothing.
        state.alphabetItemToRepaint = static_cast<uint16_t>(i);
        repaintAlphabetItem(host, state);
        return;
    }
}

// Bit 1 of the etalon's own flag word, and the palette cell that shows it repainted.
void setInAlphabet(Host& host, int32_t etalon, bool in, AppState& state) {
    if (!isEtalonNumber(state, etalon)) return;
    if (in) {
        state.EtalonFlags[etalon - 1] |= kEtalonInAlphabet;
    } else {
        // The complement is computed as int, hence the cast back to 16 bits; the other flags of
        // the word are kept.
        state.EtalonFlags[etalon - 1] &= static_cast<uint16_t>(~kEtalonInAlphabet);
    }
    repaintAlphabetCellOf(host, etalon, state);
}

// Wipes the full capacity, not just the used length. It does not touch EtalonFlags, so a caller
// that wants the etalons released must do that before the numbers are gone.
void clearEntries(int32_t* entries, int32_t* marks, int32_t capacity, int32_t& length) {
    for (int32_t i = 0; i < capacity; ++i) {
        entries[i] = 0;
        marks[i] = 0;
    }
    length = 0;
}

}  // namespace

int prepareSubsetPanel(Host& host, AppState& state) {
    SubsetPanel& panel = state.subsetPanel;
    // The capacity becomes kPanelSlots only after a complete allocation, so it doubles as the
    // "prepared" flag.
    if (panel.subsetCapacity >= kPanelSlots) return 1;
    // A failed preparation keeps nothing, so the row capacity is always taken afresh.
    const int32_t rowCapacity = state.dwSubsetRows;
    static constexpr PanelMessages text = {
        "Нет памяти для possibleSubsetRect!",       "Нет памяти для selectedSubset!",
        "Нет памяти для selectedSubsetArraySize!",  "Нет памяти для possibleSubsetArrayRect!",
        "Нет памяти для possibleSubsetRect!",       "Нет памяти для selectedSubset!"};
    PanelStorage storage;
    // The panel is not written until every block exists, so a failure leaves it unprepared.
    if (!allocatePanelStorage(host, rowCapacity, text, storage)) return 0;
    panel.subsetCapacity = kPanelSlots;
    panel.possibleSubsetRect = storage.slots;
    panel.selectedSubset = storage.entries;
    // The marks are the second half of the entries block and must not be released on their own.
    panel.subsetMarks = storage.entries + kPanelSlots;
    panel.subsetLength = 0;
    panel.subsetRows = 0;
    panel.subsetRowCapacity = rowCapacity;
    panel.selectedSubsetArraySize = storage.sizes;
    panel.possibleSubsetArrayRect = storage.rectRows;
    panel.selectedSubsetArray = storage.rows;
    // The legend begins right after the last row, at element 11 * rowCapacity of the rectangle
    // block.
    panel.subsetLegendRect = storage.rectBlock + rowCapacity * (kPanelSlots + 1);
    return 1;
}

int prepareAlphabetPanel(Host& host, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    if (panel.alphabetCapacity >= kPanelSlots) return 1;
    // A failed preparation keeps nothing, so the row capacity is always taken afresh.
    const int32_t rowCapacity = state.dwAlphabetRows;
    static constexpr PanelMessages text = {
        "Нет памяти для possibleAlphabetRect!",      "Нет памяти для selectedAlphabet!",
        "Нет памяти для selectedAlphabetsSize!",     "Нет памяти для possibleAlphabetArrayRect!",
        "Нет памяти для possibleAlphabetRect!",      "Нет памяти для selectedAlphabet!"};
    PanelStorage storage;
    if (!allocatePanelStorage(host, rowCapacity, text, storage)) return 0;
    panel.alphabetCapacity = kPanelSlots;
    panel.possibleAlphabetRect = storage.slots;
    panel.selectedAlphabet = storage.entries;
    panel.alphabetMarks = storage.entries + kPanelSlots;
    panel.alphabetLength = 0;
    panel.alphabetRows = 0;
    panel.alphabetRowCapacity = rowCapacity;
    panel.selectedAlphabetsSize = storage.sizes;
    panel.possibleAlphabetArrayRect = storage.rectRows;
    panel.selectedAlphabetArray = storage.rows;
    panel.alphabetLegendRect = storage.rectBlock + rowCapacity * (kPanelSlots + 1);
    // Reached only by the preparation that allocates, so a number of quick alphabets set later
    // survives further calls.
    state.quickAlphabets = state.quickAlphabetsDefault;
    return 1;
}

void freeSubsetPanel(SubsetPanel& panel) {
    releaseBlock(panel.ButtonsWhileSelectedSubsetRect);
    releaseBlock(panel.possibleSubsetRect);
    releaseBlock(panel.selectedSubset);
    // Row 0 points at the start of the number block, so the block has to go before the pointer
    // array that leads to it. With no rows there is no element 0 to read.
    if (panel.selectedSubsetArray != nullptr && panel.subsetRowCapacity > 0) releaseBlock(panel.selectedSubsetArray[0]);
    releaseBlock(panel.selectedSubsetArray);
    if (panel.possibleSubsetArrayRect != nullptr && panel.subsetRowCapacity > 0) releaseBlock(panel.possibleSubsetArrayRect[0]);
    releaseBlock(panel.possibleSubsetArrayRect);
    releaseBlock(panel.selectedSubsetArraySize);
    // Resets the capacity too, so the next preparation allocates again instead of returning at
    // once with dangling pointers.
    panel = SubsetPanel{};
}

void freeAlphabetPanel(AlphabetPanel& panel) {
    releaseBlock(panel.ButtonsWhileSelectedAlphabetRect);
    releaseBlock(panel.possibleAlphabetRect);
    releaseBlock(panel.selectedAlphabet);
    if (panel.selectedAlphabetArray != nullptr && panel.alphabetRowCapacity > 0) releaseBlock(panel.selectedAlphabetArray[0]);
    releaseBlock(panel.selectedAlphabetArray);
    if (panel.possibleAlphabetArrayRect != nullptr && panel.alphabetRowCapacity > 0) releaseBlock(panel.possibleAlphabetArrayRect[0]);
    releaseBlock(panel.possibleAlphabetArrayRect);
    releaseBlock(panel.selectedAlphabetsSize);
    panel = AlphabetPanel{};
}

// The result is meant to be assigned back as the row count: it grows by one on success and stays
// the same when the rows are full. The length is not checked here, so it must fit the row.
int32_t storeRow(const int32_t* entries, int32_t length, int32_t* sizes, int32_t* const* lists, int32_t row,
                 int32_t rowCapacity) {
    if (row < 0 || row >= rowCapacity) return row;
    for (int32_t i = 0; i < length; ++i) lists[row][i] = entries[i];
    sizes[row] = length;
    return row + 1;
}

void addEtalonToSubset(int32_t etalon, SubsetPanel& panel) {
    // Removing first can free the slot the new etalon needs: ten entries with one marked become
    // nine, and the new one takes index 9. Ten unmarked entries leave no room and the etalon is
    // dropped.
    removeMarkedEntries(panel.selectedSubset, panel.subsetMarks, panel.subsetLength, [](int32_t) {});
    if (panel.subsetLength >= panel.subsetCapacity) return;
    panel.selectedSubset[panel.subsetLength] = etalon;
    panel.subsetMarks[panel.subsetLength] = 0;
    ++panel.subsetLength;
}

void clearSubset(SubsetPanel& panel) {
    clearEntries(panel.selectedSubset, panel.subsetMarks, panel.subsetCapacity, panel.subsetLength);
}

void deleteMarkedSubsetEntries(SubsetPanel& panel) {
    removeMarkedEntries(panel.selectedSubset, panel.subsetMarks, panel.subsetLength, [](int32_t) {});
}

void acceptSubset(SubsetPanel& panel) {
    // The empty test matters because storeRow would accept length 0 and count an empty row.
    if (panel.subsetLength <= 0 || panel.subsetRows >= panel.subsetRowCapacity) return;
    panel.subsetRowsChanged = 1;
    panel.subsetRows = storeRow(panel.selectedSubset, panel.subsetLength, panel.selectedSubsetArraySize,
                                panel.selectedSubsetArray, panel.subsetRows, panel.subsetRowCapacity);
    // The new count is also the 1-based number of the row just stored: after the first accept both
    // are 1.
    panel.currentSubsetRow = panel.subsetRows;
}

int storeSingleSubset(Host& host, AppState& state) {
    const SubsetPanel& panel = state.subsetPanel;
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

// Tuple recognition works from the accepted rows, so a subset that is only assembled is not passed
// on in that case.
void storeSubsetSelection(Host& host, AppState& state) {
    if (state.wTaskCase == kTaskCaseTupleRecognition) {
        storeAllSubsets(host, state);
    } else {
        storeSingleSubset(host, state);
    }
}

bool addEtalonToAlphabet(Host& host, int32_t etalon, AppState& state) {
    if (state.alphabetPanel.alphabetCapacity < kPanelSlots || !isEtalonNumber(state, etalon)) return false;
    // The bit also stays set for etalons of accepted alphabets, so one in a stored row is refused
    // as well. The test precedes the removal, so a refused click leaves the marked entries in
    // place.
    if ((state.EtalonFlags[etalon - 1] & kEtalonInAlphabet) != 0) return false;
    AlphabetPanel& panel = state.alphabetPanel;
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
    removeMarkedEntries(panel.selectedAlphabet, panel.alphabetMarks, panel.alphabetLength,
                        [&](int32_t removed) { setInAlphabet(host, removed, false, state); });
}

void clearAlphabet(Host& host, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    // The bits are cleared first, while the list still tells which etalons to release.
    for (int32_t i = 0; i < panel.alphabetLength; ++i) setInAlphabet(host, panel.selectedAlphabet[i], false, state);
    clearEntries(panel.selectedAlphabet, panel.alphabetMarks, panel.alphabetCapacity, panel.alphabetLength);
}

void clearStoredAlphabets(Host& host, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    // With nothing stored the assembled alphabet is left untouched.
    if (panel.alphabetRows > 0) {
        for (int32_t r = 0; r < panel.alphabetRows; ++r) {
            for (int32_t c = 0; c < panel.selectedAlphabetsSize[r]; ++c)
                setInAlphabet(host, panel.selectedAlphabetArray[r][c], false, state);
        }
        clearAlphabet(host, state);
    }
    panel.alphabetRowsChanged = 1;
    // Dropping the count is enough: the old numbers stay in the rows but are no longer counted,
    // and storeRow overwrites them.
    panel.alphabetRows = 0;
}

void makeQuickAlphabets(Host& host, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    if (panel.alphabetCapacity < kPanelSlots || state.lpRequiredList == nullptr) return;
    // The quick alphabets replace every earlier one: an etalon they leave out is free.
    clearStoredAlphabets(host, state);
    // Not redundant: the call above skips the assembled alphabet when no row is stored.
    clearAlphabet(host, state);
    const int32_t q = state.quickAlphabets;
    const int32_t required = state.wRequiredNumber;
    // Alphabet k starts at entry 2k: once that is past the list, this and every later one
    // would be empty, and an empty alphabet leaves nothing to draw a series from.
    for (int32_t k = 0; k < q && k < panel.alphabetRowCapacity && 2 * k < required; ++k) {
        // Deals out pairs in turn. With q = 2 and 9 required entries, alphabet 0 takes indexes 0,
        // 1, 4, 5, 8 and alphabet 1 takes 2, 3, 6, 7. With q = 1 and 20 entries, the single
        // alphabet fills up after index 9 and the rest stay unassigned.
        for (int32_t j = 2 * k; j < required; j += 2 * q) {
            for (int32_t e = j; e < j + 2 && e < required && panel.alphabetLength < panel.alphabetCapacity; ++e) {
                const int32_t etalon = state.lpRequiredList[e];
                panel.selectedAlphabet[panel.alphabetLength] = etalon;
                panel.alphabetMarks[panel.alphabetLength] = 0;
                ++panel.alphabetLength;
                setInAlphabet(host, etalon, true, state);
            }
        }
        // The row is k itself: the count was reset to 0 above and grows by one per pass, so both
        // agree.
        panel.alphabetRows = storeRow(panel.selectedAlphabet, panel.alphabetLength, panel.selectedAlphabetsSize,
                                      panel.selectedAlphabetArray, k, panel.alphabetRowCapacity);
        panel.currentAlphabetRow = panel.alphabetRows;
        // Empties the assembly for the next alphabet through clearEntries, not clearAlphabet,
        // which would release the etalons just stored.
        clearEntries(panel.selectedAlphabet, panel.alphabetMarks, panel.alphabetCapacity, panel.alphabetLength);
    }
}

void acceptAlphabet(AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    // With every row stored the assembled alphabet stays, so its etalons are not lost.
    if (panel.alphabetLength <= 0 || panel.alphabetRows >= panel.alphabetRowCapacity) return;
    panel.alphabetRowsChanged = 1;
    panel.alphabetRows = storeRow(panel.selectedAlphabet, panel.alphabetLength, panel.selectedAlphabetsSize,
                                  panel.selectedAlphabetArray, panel.alphabetRows, panel.alphabetRowCapacity);
    panel.currentAlphabetRow = panel.alphabetRows;
    // Bit 1 stays set on purpose, so the stored etalons cannot be picked again until they are
    // released.
    clearEntries(panel.selectedAlphabet, panel.alphabetMarks, panel.alphabetCapacity, panel.alphabetLength);
}

int storeAlphabets(Host& host, AppState& state) {
    const AlphabetPanel& panel = state.alphabetPanel;
    return addSelectedAlphabetsToSeriesHeader(host, panel.selectedAlphabetsSize, panel.selectedAlphabetArray,
                                              panel.alphabetRows, panel.alphabetRowCapacity,
                                              panel.alphabetCapacity, panel.currentAlphabetRow,
                                              state.lpSeriesHeader);
}
