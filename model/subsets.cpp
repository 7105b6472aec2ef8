/*
 * Copies groupings of etalon numbers from 32-bit lists into the 16-bit storage of a series.
 * Selected subsets and selected alphabets go through the same storeGroups template, which checks
 * the request, re-makes the storage if it is too small, and then overwrites the stored groups. For
 * subsets, the chosen one is also copied into lpSubset, where wMaxPulses limits its length, so the
 * header must already have been prepared by getExtSeriesHeader.
 */
#include "model/subsets.h"

#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
// One kind of stored grouping (selected subsets or selected alphabets): a first block
// with the lengths followed by the rows, and a table of row pointers into it.
template <class Entry>
struct Groups {
    // These are references to the fields of a SeriesHeader, so a Groups passed by value still
    // changes the header itself.
    uint16_t& reservedRows;
    uint16_t& count;
    uint16_t& reservedLength;
    int16_t*& block;
    Entry**& rows;
    uint16_t* current;  // the alphabets' current number; null for subsets
};

struct GroupTexts {
    const char* caption;
    const char* doesNotFit;
    const char* noBlock;
    const char* noRows;
};

// Blocks and counts go together: a count left over null blocks would be read through them.
template <class Entry>
void releaseGroups(Groups<Entry>& groups) {
    releaseBlock(groups.block);
    releaseBlock(groups.rows);
    groups.block = nullptr;
    groups.rows = nullptr;
    groups.reservedRows = 0;
    groups.count = 0;
    groups.reservedLength = 0;
    // A current number must not outlive the alphabets it counts into.
    if (groups.current) *groups.current = 0;
}

// Tests the 32-bit values before storeGroups narrows them to 16 bits. Testing count against rows
// also keeps the later writes within the rows: lengths 3 and 5 with rowLength 4 are refused
// because of the 5.
bool fits(const int32_t* sizes, int32_t count, int32_t rows, int32_t rowLength) {
    if (count > rows || rows > UINT16_MAX || rowLength < 0 || rowLength > UINT16_MAX) return false;
    for (int32_t i = 0; i < count; ++i)
        if (sizes[i] < 0 || sizes[i] > rowLength) return false;
    return true;
}

// Stores count groups into rows of rowLength entries, re-making the blocks when a larger
// capacity is asked for. blockEntries: size of the first block for that capacity.
// Returns the 0-based index of the current group, or -1 after a failure (reported).
template <class Entry>
int32_t storeGroups(Messages& messages, const int32_t* sizes, const int32_t* const* lists, int32_t count, int32_t rows,
                    int32_t rowLength, int32_t current, std::size_t blockEntries, const GroupTexts& texts,
                    Groups<Entry> groups) {
    if (!fits(sizes, count, rows, rowLength)) {
        messages.messageBox(texts.doesNotFit, texts.caption, MessageIcon::Warning);
        return -1;
    }
    // Either dimension being short drops both blocks: a 4 x 10 store asked for 2 x 12 is re-made
    // as 2 x 12. The old groups need no copy, since the new ones replace them all.
    if (groups.reservedRows < rows || groups.reservedLength < rowLength) releaseGroups(groups);
    if (!groups.block) {
        groups.block = allocateArray<int16_t>(blockEntries);
        if (!groups.block) {
            messages.messageBox(texts.noBlock, texts.caption, MessageIcon::None);
            return -1;
        }
    }
    if (!groups.rows) {
        groups.rows = allocateArray<Entry*>(static_cast<std::size_t>(rows));
        if (!groups.rows) {
            // Drops the first block too, so that the next call starts from nothing instead of
            // finding a block without its row table.
            releaseGroups(groups);
            messages.messageBox(texts.noRows, texts.caption, MessageIcon::None);
            return -1;
        }
        // The lengths take the first rows entries and the groups follow. With 3 rows of 4, row 2
        // starts at 3 + 2 * 4 = 11 and ends at 14. Storage reused for a smaller request keeps this
        // original spacing.
        for (int32_t i = 0; i < rows; ++i)
            groups.rows[i] = reinterpret_cast<Entry*>(groups.block + rows + static_cast<std::size_t>(i) * rowLength);
        groups.reservedRows = static_cast<uint16_t>(rows);
        groups.reservedLength = static_cast<uint16_t>(rowLength);
    }
    groups.count = static_cast<uint16_t>(count);
    for (int32_t i = 0; i < count; ++i) {
        groups.block[i] = static_cast<int16_t>(sizes[i]);
        for (int32_t k = 0; k < sizes[i]; ++k) groups.rows[i][k] = static_cast<Entry>(lists[i][k]);
    }
    // With count 3, current 2 gives index 1, while 0 or 4 gives index 2. Both callers return early
    // when count <= 0, so -1 can only mean failure.
    return current < 1 || current > count ? count - 1 : current - 1;
}

// Seven entries with wMaxPulses 5 store the first five. A count of 0 or less stores none and
// leaves wSubsetSize 0, which clears the current subset.
void storeCurrentSubset(const int32_t* list, int32_t count, uint16_t mode, uint16_t position, SeriesHeader& header) {
    uint16_t stored = 0;
    for (int32_t k = 0; k < count && stored < header.wMaxPulses; ++k)
        header.lpSubset[stored++] = static_cast<int16_t>(list[k]);
    header.wSubsetSize = stored;
    header.wSubsetMode = mode;
    header.wSubsetPosition = position;
}
}  // namespace

int setSelectedSubset(Messages&, const int32_t* list, int32_t count, uint16_t mode, uint16_t position,
                      SeriesHeader* header) {
    if (header) storeCurrentSubset(list, count, mode, position, *header);
    return 1;
}

int addSomeSelectedSubsetToSeriesHeader(Messages& messages, const int32_t* sizes, const int32_t* const* lists,
                                        int32_t count, int32_t rows, int32_t rowLength, int32_t current, uint16_t mode,
                                        uint16_t position, SeriesHeader* header) {
    // This test comes before the null test, so an empty request returns 0 even without a header.
    if (count <= 0) return 0;
    if (!header) return 1;
    static constexpr GroupTexts texts{
        " addSomeSelectedSubsetToSeriesHeader ", "Подмножества не помещаются в заказанные строки!",
        "Нет памяти для lpSeriesHeader->selectedSubsetSize!", "Нет памяти для lpSeriesHeader->selectedSubsetList!"};
    // For 3 rows of 4 this is 15 entries: 3 lengths and 12 numbers. A negative argument would wrap
    // to a huge size here, but storeGroups refuses it before using the result.
    const std::size_t blockEntries = static_cast<std::size_t>(rows) * (static_cast<std::size_t>(rowLength) + 1);
    const int32_t k = storeGroups<int16_t>(messages, sizes, lists, count, rows, rowLength, current, blockEntries, texts,
                                           {header->wReservedSubsets, header->wSubsets, header->wReservedSubsetLength,
                                            header->selectedSubsetSize, header->selectedSubsetList, nullptr});
    if (k < 0) return 0;
    // Copies from the caller's list; the stored row keeps its full length even when lpSubset is
    // cut.
    storeCurrentSubset(lists[k], sizes[k], mode, position, *header);
    return 1;
}

int addSelectedAlphabetsToSeriesHeader(Messages& messages, const int32_t* sizes, const int32_t* const* lists,
                                       int32_t count, int32_t rows, int32_t rowLength, int32_t current,
                                       SeriesHeader* header) {
    if (count <= 0) return 0;
    if (!header) return 1;
    static constexpr GroupTexts texts{
        " addSelectedAlphabetsToSeriesHeader ", "Алфавиты не помещаются в заказанные строки!",
        "Нет памяти для lpSeriesHeader->selectedAlphabetSize!", "Нет памяти для lpSeriesHeader->selectedAlphabetList!"};
    const std::size_t blockEntries = (static_cast<std::size_t>(rows) + 1) * (static_cast<std::size_t>(rowLength) + 1);
    const int32_t k =
        storeGroups<uint16_t>(messages, sizes, lists, count, rows, rowLength, current, blockEntries, texts,
                              {header->wReservedAlphabets, header->wAlphabets, header->wReservedAlphabetLength,
                               header->selectedAlphabetSize, header->selectedAlphabetList, &header->wAlphabetNumber});
    if (k < 0) return 0;
    // Converts the index back to a 1-based number. A request that does not fit leaves the earlier
    // alphabets and their number in place, but a failure after the old blocks were dropped leaves
    // the number 0.
    header->wAlphabetNumber = static_cast<uint16_t>(k + 1);
    return 1;
}
