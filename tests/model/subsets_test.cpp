/*
 * Checks how subsets and alphabets are stored in a series header, and how the list of consecutive
 * numbers is remade. Storing copies the caller's 32-bit rows into 16-bit blocks owned by the
 * header. For subsets, one of them also becomes the current subset, which is kept apart in the
 * header's own array. Capacity is given separately from the number of rows, so the tests look at
 * reuse, at regrowth and at rows that do not fit. Failure paths check both the message and the
 * state left in the header.
 */
#include <gtest/gtest.h>

#include <vector>

#include "allocation_failure_loop.h"
#include "model/required_list.h"
#include "model/series_header.h"
#include "model/subsets.h"
#include "platform/headless/headless_host.h"

namespace {
// Three stored subsets as the subset panel hands them over: 32-bit lengths and rows.
struct StoredRows {
    // The rows have lengths 2, 3 and 1, so a mix-up of rows or sizes is visible in the results.
    std::vector<std::vector<int32_t>> rows = {{1, 2}, {3, 4, 5}, {6}};
    std::vector<int32_t> sizes;
    // These pointers refer to the buffers inside rows of the same object. A copied StoredRows
    // would still point into the original, so it is built in place in each test.
    std::vector<const int32_t*> lists;
    StoredRows() {
        for (const auto& row : rows) {
            sizes.push_back(static_cast<int32_t>(row.size()));
            lists.push_back(row.data());
        }
    }
};

struct HeaderRig {
    HeadlessHost host;
    // The host must be declared above the header, because members are initialised in that order
    // and the header is made through the host. This geometry admits 30 pulses, which is also the
    // longest current subset.
    SeriesHeader* header = getExtSeriesHeader(host, 20, 20, 40, 181, 1200, nullptr);
    ~HeaderRig() { freeSeriesHeader(host, header); }
};

std::vector<int16_t> currentSubset(const SeriesHeader& header) {
    return std::vector<int16_t>(header.lpSubset, header.lpSubset + header.wSubsetSize);
}
}  // namespace

TEST(Subsets, TheSingleSubsetIsCutToTheMaximumAndKeepsTheLowSixteenBits) {
    HeaderRig rig;
    // 40 entries exceed the 30 the header has room for, so the last ten are dropped without an
    // error.
    std::vector<int32_t> list(40, 2);
    // 0x10003 loses its upper half when narrowed to 16 bits and is stored as 3.
    list[0] = 0x10003;
    EXPECT_EQ(setSelectedSubset(rig.host, list.data(), 40, 3, 7, rig.header), 1);
    EXPECT_EQ(rig.header->wSubsetSize, 30);
    EXPECT_EQ(rig.header->lpSubset[0], 3);
    EXPECT_EQ(rig.header->lpSubset[29], 2);
    EXPECT_EQ(rig.header->wSubsetMode, 3);
    EXPECT_EQ(rig.header->wSubsetPosition, 7);
}

TEST(Subsets, StoredSubsetsAndTheCurrentOne) {
    struct Case {
        int32_t current;
        std::vector<int16_t> expected;
    };
    // The current number counts from 1. Anything outside 1 to 3, whether 0, 4 or -1, selects the
    // last stored subset, {6}.
    for (const Case& c : {Case{2, {3, 4, 5}}, Case{1, {1, 2}}, Case{0, {6}}, Case{4, {6}}, Case{-1, {6}}}) {
        HeaderRig rig;
        StoredRows stored;
        ASSERT_EQ(addSomeSelectedSubsetToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), 3, 10, 10,
                                                      c.current, 5, 2, rig.header),
                  1);
        const SeriesHeader& h = *rig.header;
        EXPECT_EQ(currentSubset(h), c.expected) << c.current;
        EXPECT_EQ(h.wSubsetMode, 5);
        EXPECT_EQ(h.wSubsetPosition, 2);
        EXPECT_EQ(h.wSubsets, 3);
        EXPECT_EQ(h.wReservedSubsets, 10);
        EXPECT_EQ(h.wReservedSubsetLength, 10);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(h.selectedSubsetSize[i], stored.sizes[i]);
            // Sizes and rows share one block: ten size entries come first, then rows of ten values
            // each. Row 1 therefore starts at 10 + 1 * 10 = 20, whatever the real length of row 0.
            EXPECT_EQ(h.selectedSubsetList[i], h.selectedSubsetSize + 10 + i * 10);
            for (int k = 0; k < stored.sizes[i]; ++k) EXPECT_EQ(h.selectedSubsetList[i][k], stored.rows[i][k]);
        }
    }
}

TEST(Subsets, AlphabetsSetTheCurrentNumberAndLeaveTheSubsetAlone) {
    struct Case {
        int32_t current;
        uint16_t expected;
    };
    // As with subsets, a number outside the range falls back to the last entry, 3, but here the
    // number itself is stored.
    for (const Case& c : {Case{2, 2}, Case{0, 3}, Case{9, 3}}) {
        HeaderRig rig;
        StoredRows stored;
        const int32_t subset[] = {7, 8};
        // A current subset is set beforehand so the test can show that storing alphabets does not
        // replace it.
        setSelectedSubset(rig.host, subset, 2, 4, 1, rig.header);
        ASSERT_EQ(addSelectedAlphabetsToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), 3, 10, 10,
                                                     c.current, rig.header),
                  1);
        const SeriesHeader& h = *rig.header;
        EXPECT_EQ(h.wAlphabetNumber, c.expected);
        EXPECT_EQ(h.wAlphabets, 3);
        EXPECT_EQ(currentSubset(h), (std::vector<int16_t>{7, 8}));
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(h.selectedAlphabetSize[i], stored.sizes[i]);
            for (int k = 0; k < stored.sizes[i]; ++k) EXPECT_EQ(h.selectedAlphabetList[i][k], stored.rows[i][k]);
        }
    }
}

TEST(Subsets, ALargerCapacityRemakesTheBlocksASmallerOneKeepsThem) {
    HeaderRig rig;
    StoredRows stored;
    SeriesHeader& h = *rig.header;
    // Capacity for three rows of five values, with all three rows in use.
    ASSERT_EQ(addSomeSelectedSubsetToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), 3, 3, 5, 1, 4, 1,
                                                  rig.header),
              1);
    int16_t* block = h.selectedSubsetSize;
    int16_t** rows = h.selectedSubsetList;
    // Two rows of four fit into the reserved three by five, so both blocks stay and only the
    // number of subsets in use changes.
    ASSERT_EQ(addSomeSelectedSubsetToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), 2, 2, 4, 1, 4, 1,
                                                  rig.header),
              1);
    EXPECT_EQ(h.selectedSubsetSize, block);
    EXPECT_EQ(h.selectedSubsetList, rows);
    EXPECT_EQ(h.wReservedSubsets, 3);
    EXPECT_EQ(h.wReservedSubsetLength, 5);
    EXPECT_EQ(h.wSubsets, 2);
    // A row length of 6 exceeds the reserved 5, so the blocks are remade at exactly the requested
    // size. The reserve of rows drops from 3 to 2 as a result.
    ASSERT_EQ(addSomeSelectedSubsetToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), 2, 2, 6, 1, 4, 1,
                                                  rig.header),
              1);
    EXPECT_EQ(h.wReservedSubsets, 2);
    EXPECT_EQ(h.wReservedSubsetLength, 6);
    // Two size entries and one row of six come before row 1, which puts it at offset 8.
    EXPECT_EQ(h.selectedSubsetList[1], h.selectedSubsetSize + 2 + 6);
    EXPECT_EQ(h.selectedSubsetList[1][2], 5);
}

TEST(Subsets, NullHeaderStoresNothingButAnEmptyListIsStillRefused) {
    HeadlessHost host;
    StoredRows stored;
    // With no header there is nowhere to store, yet the calls report success and stay silent.
    EXPECT_EQ(setSelectedSubset(host, stored.rows[0].data(), 2, 4, 1, nullptr), 1);
    EXPECT_EQ(
        addSomeSelectedSubsetToSeriesHeader(host, stored.sizes.data(), stored.lists.data(), 3, 3, 5, 1, 4, 1, nullptr),
        1);
    EXPECT_EQ(addSelectedAlphabetsToSeriesHeader(host, stored.sizes.data(), stored.lists.data(), 3, 3, 5, 1, nullptr),
              1);
    // The count is checked before the header, so 0 or a negative number gives 0 even when the
    // header is null, again without a message.
    EXPECT_EQ(
        addSomeSelectedSubsetToSeriesHeader(host, stored.sizes.data(), stored.lists.data(), 0, 3, 5, 1, 4, 1, nullptr),
        0);
    EXPECT_EQ(addSelectedAlphabetsToSeriesHeader(host, stored.sizes.data(), stored.lists.data(), -1, 3, 5, 1, nullptr),
              0);
    EXPECT_TRUE(host.messages.empty());
}

TEST(Subsets, RowsThatDoNotFitTheCapacityAreRefused) {
    struct Case {
        int32_t count, rows, rowLength;
    };
    // More subsets than rows; a subset longer than a row.
    for (const Case& c : {Case{3, 2, 5}, Case{3, 3, 2}}) {
        HeaderRig rig;
        StoredRows stored;
        const long live = liveAllocationCount();
        EXPECT_EQ(addSomeSelectedSubsetToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), c.count,
                                                      c.rows, c.rowLength, 1, 4, 1, rig.header),
                  0);
        EXPECT_EQ(addSelectedAlphabetsToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), c.count,
                                                     c.rows, c.rowLength, 1, rig.header),
                  0);
        // Everything is checked before the first allocation or write, so a refusal leaves neither
        // blocks nor a half-copied set.
        EXPECT_EQ(liveAllocationCount(), live);
        ASSERT_EQ(rig.host.messages.size(), 2u);
        EXPECT_EQ(rig.host.messages[0].text, "Подмножества не помещаются в заказанные строки!");
        EXPECT_EQ(rig.host.messages[0].caption, " addSomeSelectedSubsetToSeriesHeader ");
        EXPECT_EQ(rig.host.messages[1].text, "Алфавиты не помещаются в заказанные строки!");
        EXPECT_EQ(rig.host.messages[1].caption, " addSelectedAlphabetsToSeriesHeader ");
        EXPECT_EQ(rig.header->wSubsetSize, 0);
        EXPECT_EQ(rig.header->wSubsets, 0);
        EXPECT_EQ(rig.header->wAlphabets, 0);
    }
}

TEST(Subsets, AllocationFailuresLeaveNoBlocksAndNoCountsBehind) {
    // One body serves both functions; the flag picks the call and the set of fields to inspect.
    // The two texts are in the order of allocation, the sizes with their rows first, then the list
    // of row pointers.
    struct Kind {
        bool alphabets;
        const char* caption;
        const char* texts[2];
    };
    const Kind kinds[] = {
        {false,
         " addSomeSelectedSubsetToSeriesHeader ",
         {"Нет памяти для lpSeriesHeader->selectedSubsetSize!", "Нет памяти для lpSeriesHeader->selectedSubsetList!"}},
        {true,
         " addSelectedAlphabetsToSeriesHeader ",
         {"Нет памяти для lpSeriesHeader->selectedAlphabetSize!",
          "Нет памяти для lpSeriesHeader->selectedAlphabetList!"}}};
    for (const Kind& kind : kinds) {
        forEachAllocationFailure(2, [&](long n) {
            HeaderRig rig;
            StoredRows stored;
            auto store = [&](int32_t rowLength) {
                return kind.alphabets
                           ? addSelectedAlphabetsToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), 3,
                                                                3, rowLength, 2, rig.header)
                           : addSomeSelectedSubsetToSeriesHeader(rig.host, stored.sizes.data(), stored.lists.data(), 3,
                                                                 3, rowLength, 2, 4, 1, rig.header);
            };
            // The first store must succeed so that there are old blocks to lose when the second
            // one fails.
            ASSERT_EQ(store(5), 1);
            failNthAllocation(n);
            const int stored8 = store(8);  // a larger row re-makes both blocks
            const SeriesHeader& h = *rig.header;
            if (n > 2) {
                EXPECT_EQ(stored8, 1);
                // Returning from the lambda ends only this round, not the whole test.
                return;
            }
            EXPECT_EQ(stored8, 0);
            ASSERT_EQ(rig.host.messages.size(), 1u);
            EXPECT_EQ(rig.host.messages[0].text, kind.texts[n - 1]);
            EXPECT_EQ(rig.host.messages[0].caption, kind.caption);
            EXPECT_EQ(rig.host.messages[0].icon, MessageIcon::None);
            if (kind.alphabets) {
                // Both pointers are cleared whichever of the two allocations failed, so a size
                // block can never be left without its list.
                EXPECT_EQ(h.selectedAlphabetSize, nullptr);
                EXPECT_EQ(h.selectedAlphabetList, nullptr);
                EXPECT_EQ(h.wAlphabets, 0);
                // Numbers count from 1, so 0 says that no alphabet is chosen.
                EXPECT_EQ(h.wAlphabetNumber, 0);
            } else {
                EXPECT_EQ(h.selectedSubsetSize, nullptr);
                EXPECT_EQ(h.selectedSubsetList, nullptr);
                EXPECT_EQ(h.wSubsets, 0);
                // The current subset was copied into the header's sample block by the first store,
                // so losing the stored rows does not touch it.
                EXPECT_EQ(currentSubset(h), (std::vector<int16_t>{3, 4, 5}));  // the current subset stays
            }
        });
    }
}

TEST(RequiredList, HoldsOneToCountAndReleasesTheOldList) {
    HeadlessHost host;
    const long live = liveAllocationCount();
    uint16_t* list = getRequiredList(host, 5, nullptr);
    list = getRequiredList(host, 20, list);
    ASSERT_NE(list, nullptr);
    // Two lists were made but only one block remains, which shows that the second call released
    // the first list.
    EXPECT_EQ(liveAllocationCount(), live + 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(list[i], i + 1);
    releaseBlock(list);
}

TEST(RequiredList, AllocationFailureStillReleasesTheOldList) {
    HeadlessHost host;
    const long live = liveAllocationCount();
    uint16_t* old = getRequiredList(host, 20, nullptr);
    failNthAllocation(1);
    // The old list is gone even though no new one was made, so the caller must not use or release
    // the pointer it passed in.
    EXPECT_EQ(getRequiredList(host, 20, old), nullptr);
    EXPECT_EQ(liveAllocationCount(), live);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Нет памяти для newList!");
    EXPECT_EQ(host.messages[0].caption, " getRequiredList ");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::None);
}
