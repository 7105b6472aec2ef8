#include "state/selection_panels.h"

#include "platform/allocation.h"
#include "platform/messages.h"
#include "state/app_state.h"

namespace {

// The storage one preparation allocates, whichever panel it is for.
struct PanelStorage {
    InclusiveRect* slots = nullptr;
    int32_t* entries = nullptr;  // kPanelSlots numbers, then kPanelSlots marks
    int32_t* sizes = nullptr;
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
bool allocatePanelStorage(Messages& messages, int32_t rowCapacity, const PanelMessages& text, PanelStorage& out) {
    const auto fail = [&](const char* message) {
        out.release();
        messages.messageBox(message, nullptr, MessageIcon::None);
        return false;
    };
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
        out.rectRows[r] = out.rectBlock + r * (kPanelSlots + 1);
        out.rows[r] = out.rowBlock + r * (kPanelSlots + 1);
    }
    return true;
}

}  // namespace

void clearEntries(int32_t* entries, int32_t* marks, int32_t capacity, int32_t& length) {
    for (int32_t i = 0; i < capacity; ++i) {
        entries[i] = 0;
        marks[i] = 0;
    }
    length = 0;
}

int prepareSubsetPanel(Messages& messages, AppState& state) {
    SubsetPanel& panel = state.subsetPanel;
    if (panel.subsetCapacity >= kPanelSlots) return 1;
    // A failed preparation keeps nothing, so the row capacity is always taken afresh.
    const int32_t rowCapacity = state.dwSubsetRows;
    static constexpr PanelMessages text = {
        "Нет памяти для possibleSubsetRect!",      "Нет памяти для selectedSubset!",
        "Нет памяти для selectedSubsetArraySize!", "Нет памяти для possibleSubsetArrayRect!",
        "Нет памяти для possibleSubsetRect!",      "Нет памяти для selectedSubset!"};
    PanelStorage storage;
    if (!allocatePanelStorage(messages, rowCapacity, text, storage)) return 0;
    panel.subsetCapacity = kPanelSlots;
    panel.possibleSubsetRect = storage.slots;
    panel.selectedSubset = storage.entries;
    panel.subsetMarks = storage.entries + kPanelSlots;
    panel.subsetLength = 0;
    panel.subsetRows = 0;
    panel.subsetRowCapacity = rowCapacity;
    panel.selectedSubsetArraySize = storage.sizes;
    panel.possibleSubsetArrayRect = storage.rectRows;
    panel.selectedSubsetArray = storage.rows;
    panel.subsetLegendRect = storage.rectBlock + rowCapacity * (kPanelSlots + 1);
    return 1;
}

int prepareAlphabetPanel(Messages& messages, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    if (panel.alphabetCapacity >= kPanelSlots) return 1;
    // A failed preparation keeps nothing, so the row capacity is always taken afresh.
    const int32_t rowCapacity = state.dwAlphabetRows;
    static constexpr PanelMessages text = {
        "Нет памяти для possibleAlphabetRect!",  "Нет памяти для selectedAlphabet!",
        "Нет памяти для selectedAlphabetsSize!", "Нет памяти для possibleAlphabetArrayRect!",
        "Нет памяти для possibleAlphabetRect!",  "Нет памяти для selectedAlphabet!"};
    PanelStorage storage;
    if (!allocatePanelStorage(messages, rowCapacity, text, storage)) return 0;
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
    state.quickAlphabets = state.quickAlphabetsDefault;
    return 1;
}

void freeSubsetPanel(SubsetPanel& panel) {
    releaseBlock(panel.ButtonsWhileSelectedSubsetRect);
    releaseBlock(panel.possibleSubsetRect);
    releaseBlock(panel.selectedSubset);
    if (panel.selectedSubsetArray != nullptr && panel.subsetRowCapacity > 0) releaseBlock(panel.selectedSubsetArray[0]);
    releaseBlock(panel.selectedSubsetArray);
    if (panel.possibleSubsetArrayRect != nullptr && panel.subsetRowCapacity > 0)
        releaseBlock(panel.possibleSubsetArrayRect[0]);
    releaseBlock(panel.possibleSubsetArrayRect);
    releaseBlock(panel.selectedSubsetArraySize);
    panel = SubsetPanel{};
}

void freeAlphabetPanel(AlphabetPanel& panel) {
    releaseBlock(panel.ButtonsWhileSelectedAlphabetRect);
    releaseBlock(panel.possibleAlphabetRect);
    releaseBlock(panel.selectedAlphabet);
    if (panel.selectedAlphabetArray != nullptr && panel.alphabetRowCapacity > 0)
        releaseBlock(panel.selectedAlphabetArray[0]);
    releaseBlock(panel.selectedAlphabetArray);
    if (panel.possibleAlphabetArrayRect != nullptr && panel.alphabetRowCapacity > 0)
        releaseBlock(panel.possibleAlphabetArrayRect[0]);
    releaseBlock(panel.possibleAlphabetArrayRect);
    releaseBlock(panel.selectedAlphabetsSize);
    panel = AlphabetPanel{};
}

int32_t storeRow(const int32_t* entries, int32_t length, int32_t* sizes, int32_t* const* lists, int32_t row,
                 int32_t rowCapacity) {
    if (row < 0 || row >= rowCapacity) return row;
    for (int32_t i = 0; i < length; ++i) lists[row][i] = entries[i];
    sizes[row] = length;
    return row + 1;
}

void addEtalonToSubset(int32_t etalon, SubsetPanel& panel) {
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
    if (panel.subsetLength <= 0 || panel.subsetRows >= panel.subsetRowCapacity) return;
    panel.subsetRowsChanged = 1;
    panel.subsetRows = storeRow(panel.selectedSubset, panel.subsetLength, panel.selectedSubsetArraySize,
                                panel.selectedSubsetArray, panel.subsetRows, panel.subsetRowCapacity);
    panel.currentSubsetRow = panel.subsetRows;
}

void acceptAlphabet(AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    // With every row stored the assembled alphabet stays, so its etalons are not lost.
    if (panel.alphabetLength <= 0 || panel.alphabetRows >= panel.alphabetRowCapacity) return;
    panel.alphabetRowsChanged = 1;
    panel.alphabetRows = storeRow(panel.selectedAlphabet, panel.alphabetLength, panel.selectedAlphabetsSize,
                                  panel.selectedAlphabetArray, panel.alphabetRows, panel.alphabetRowCapacity);
    panel.currentAlphabetRow = panel.alphabetRows;
    clearEntries(panel.selectedAlphabet, panel.alphabetMarks, panel.alphabetCapacity, panel.alphabetLength);
}
