/*
 * Keeps the storage of the two selection panels: allocates it, moves the assembled selection into
 * stored rows and releases it. What differs between the panels sits in two constant records, which
 * kindOf picks by the panel's kind, so the functions share one path. prepareSelectionPanel gathers
 * the blocks in a local PanelStorage and hands them to the panel once the whole set exists.
 * acceptSelection then copies the assembled entries into the next free row through storeRow, and
 * freeSelectionPanel returns the panel to its unprepared state, from which it can be prepared
 * again.
 */
#include "state/selection_panels.h"

#include "platform/allocation.h"
#include "platform/messages.h"
#include "state/app_state.h"

namespace {

constexpr const char* kSubsetButtons[] = {" Delete All ", " Delete ", " Cancel ", " OK ", nullptr};
constexpr const char* kTupleSubsetButtons[] = {" Delete All ", " Delete ",    " Cancel ", " OK ",
                                               " Accept ",     " Clear All ", nullptr};
constexpr const char* kAlphabetButtons[] = {" Delete All ", " Delete ",    " Cancel ", " OK ",
                                            " Accept ",     " Clear All ", " Quick ",  nullptr};

// The initializers are positional and must follow the member order of SelectionPanelKind. The
// first is a pointer to member, which lets prepareSelectionPanel read either panel's row setting
// with one expression.
const SelectionPanelKind kSubsets = {
    &AppState::dwSubsetRows,
    {"Нет памяти для possibleSubsetRect!", "Нет памяти для selectedSubset!", "Нет памяти для selectedSubsetArraySize!",
     "Нет памяти для possibleSubsetArrayRect!", "Нет памяти для possibleSubsetRect!", "Нет памяти для selectedSubset!"},
    "Нет памяти для ButtonsWhileSelectedSubsetRect!",
    " reserved subsets %d ",
    {kSubsetButtons, 8, false},
    {kTupleSubsetButtons, 6, true},
    false,
    false,
};

// Both forms are the same here, so formOf gives equal data for every task case.
const SelectionPanelKind kAlphabets = {
    &AppState::dwAlphabetRows,
    {"Нет памяти для possibleAlphabetRect!", "Нет памяти для selectedAlphabet!",
     "Нет памяти для selectedAlphabetsSize!", "Нет памяти для possibleAlphabetArrayRect!",
     "Нет памяти для possibleAlphabetRect!", "Нет памяти для selectedAlphabet!"},
    "Нет памяти для ButtonsWhileSelectedAlphabetRect!",
    " reserved alphabets %d ",
    {kAlphabetButtons, 7, true},
    {kAlphabetButtons, 7, true},
    true,
    true,
};

// The storage one preparation allocates.
struct PanelStorage {
    // These start null because release() may run after any of the allocations has failed.
    InclusiveRect* slots = nullptr;
    // One block serves both arrays: the marks begin at entries + kPanelSlots and must not be
    // released on their own.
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

// Allocates in the order and with the messages of the preparation; on failure releases
// everything of this call and returns false.
bool allocatePanelStorage(Messages& messages, int32_t rowCapacity, const char* const (&noMemoryFor)[6],
                          PanelStorage& out) {
    // Releases before showing the box, and returns false so that a failed step can end the
    // function in one statement.
    const auto fail = [&](const char* message) {
        out.release();
        messages.messageBox(message, nullptr, MessageIcon::None);
        return false;
    };
    // A row takes kPanelSlots + 1 cells, and one more cell per row makes up the legends behind the
    // last row. With 5 rows that is 60 cells: 55 for the rows, then 5 legends.
    const std::size_t rowsWithLegend = static_cast<std::size_t>(kPanelSlots + 2) * rowCapacity;
    out.slots = allocateArray<InclusiveRect>(kPanelSlots);
    if (out.slots == nullptr) return fail(noMemoryFor[0]);
    out.entries = allocateArray<int32_t>(2 * kPanelSlots);
    if (out.entries == nullptr) return fail(noMemoryFor[1]);
    out.sizes = allocateArray<int32_t>(rowCapacity);
    if (out.sizes == nullptr) return fail(noMemoryFor[2]);
    out.rectRows = allocateArray<InclusiveRect*>(rowCapacity);
    if (out.rectRows == nullptr) return fail(noMemoryFor[3]);
    out.rectBlock = allocateArray<InclusiveRect>(rowsWithLegend);
    if (out.rectBlock == nullptr) return fail(noMemoryFor[4]);
    out.rows = allocateArray<int32_t*>(rowCapacity);
    if (out.rows == nullptr) return fail(noMemoryFor[5]);
    out.rowBlock = allocateArray<int32_t>(rowsWithLegend);
    if (out.rowBlock == nullptr) return fail(noMemoryFor[5]);
    // Rows are cut from the blocks 11 cells apart, so row 2 starts at cell 22. Row 0 is the start
    // of its block, which freeSelectionPanel relies on to release the block through the table.
    for (int32_t r = 0; r < rowCapacity; ++r) {
        out.rectRows[r] = out.rectBlock + r * (kPanelSlots + 1);
        out.rows[r] = out.rowBlock + r * (kPanelSlots + 1);
    }
    return true;
}

}  // namespace

const SelectionPanelKind& kindOf(PanelKind kind) {
    return kind == PanelKind::Subsets ? kSubsets : kAlphabets;
}

const PanelForm& formOf(PanelKind kind, uint16_t taskCase) {
    const SelectionPanelKind& data = kindOf(kind);
    return taskCase == kTaskCaseTupleRecognition ? data.tupleRecognitionForm : data.form;
}

int prepareSelectionPanel(Messages& messages, SelectionPanel& panel, AppState& state) {
    // The capacity is set only after a successful allocation, so it doubles as the sign that the
    // panel is prepared.
    if (panel.capacity >= kPanelSlots) return 1;
    const SelectionPanelKind& kind = kindOf(panel.kind);
    // A failed preparation keeps nothing, so the row capacity is always taken afresh.
    const int32_t rowCapacity = state.*kind.rowSetting;
    PanelStorage storage;
    if (!allocatePanelStorage(messages, rowCapacity, kind.noMemoryFor, storage)) return 0;
    // The panel is first touched here; a failed allocation has left it as it was. From now on it
    // owns the blocks.
    panel.capacity = kPanelSlots;
    panel.slotRects = storage.slots;
    panel.entries = storage.entries;
    panel.marks = storage.entries + kPanelSlots;
    panel.length = 0;
    panel.rows = 0;
    panel.rowCapacity = rowCapacity;
    panel.rowLengths = storage.sizes;
    panel.rowRects = storage.rectRows;
    panel.rowEntries = storage.rows;
    // The legends follow the last row in the rectangle block, at cell 55 for 5 rows. The pointer
    // is interior, so it goes away with that block.
    panel.legendRects = storage.rectBlock + rowCapacity * (kPanelSlots + 1);
    // The Quick button's count starts at its default once the alphabet panel exists.
    if (panel.kind == PanelKind::Alphabets) state.quickAlphabets = state.quickAlphabetsDefault;
    return 1;
}

void freeSelectionPanel(SelectionPanel& panel) {
    releaseBlock(panel.buttonRects);
    releaseBlock(panel.slotRects);
    releaseBlock(panel.entries);
    // The row block's address is kept only in the table's first element, so the block must go
    // before the table. The same holds for the rectangles below.
    if (panel.rowEntries != nullptr && panel.rowCapacity > 0) releaseBlock(panel.rowEntries[0]);
    releaseBlock(panel.rowEntries);
    if (panel.rowRects != nullptr && panel.rowCapacity > 0) releaseBlock(panel.rowRects[0]);
    releaseBlock(panel.rowRects);
    releaseBlock(panel.rowLengths);
    // Rebuilding the panel with its own kind clears the pointers, counts and capacity, so the next
    // preparation allocates afresh.
    panel = SelectionPanel(panel.kind);
}

// The length is not checked against the row: the caller keeps it within the 11 cells a row has. An
// unchanged return value tells that nothing was stored.
int32_t storeRow(const int32_t* entries, int32_t length, int32_t* sizes, int32_t* const* lists, int32_t row,
                 int32_t rowCapacity) {
    if (row < 0 || row >= rowCapacity) return row;
    for (int32_t i = 0; i < length; ++i) lists[row][i] = entries[i];
    sizes[row] = length;
    return row + 1;
}

void clearEntries(SelectionPanel& panel) {
    // Runs over the full capacity rather than the length, so marks beyond the assembled entries go
    // too. An unprepared panel has capacity 0 and is left alone.
    for (int32_t i = 0; i < panel.capacity; ++i) {
        panel.entries[i] = 0;
        panel.marks[i] = 0;
    }
    panel.length = 0;
}

void acceptSelection(SelectionPanel& panel) {
    // With every row stored the assembled selection stays, so nothing of it is lost.
    if (panel.length <= 0 || panel.rows >= panel.rowCapacity) return;
    panel.rowsChanged = 1;
    panel.rows =
        storeRow(panel.entries, panel.length, panel.rowLengths, panel.rowEntries, panel.rows, panel.rowCapacity);
    // The row count after storing is also the 1-based number of the new row: storing at index 2
    // makes both 3.
    panel.currentRow = panel.rows;
    if (kindOf(panel.kind).etalonsTakenOnce) clearEntries(panel);
}
