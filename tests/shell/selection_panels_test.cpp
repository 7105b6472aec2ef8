/*
 * Checks the two selection panels, one for subsets and one for alphabets, from allocating their
 * storage to carrying accepted rows into the series header. A panel has to be prepared first; then
 * addEtalonToSelection fills the strip, acceptSelection stores the strip as the next row, and the
 * store calls copy the result into the series. The parameterized tests run once for each kind and
 * branch where the kinds differ: an alphabet takes an etalon once, while a subset may repeat it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "allocation_failure_loop.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "shell/commands/panel_commands.h"
#include "shell_fixture.h"
#include "state/selection_panels.h"

namespace {

std::vector<int32_t> assembled(const SelectionPanel& panel) {
    return std::vector<int32_t>(panel.entries, panel.entries + panel.length);
}

// Rows are indexed from 0 here, while currentRow counts from 1, so row 0 is the one that
// currentRow 1 selects.
std::vector<int32_t> storedRow(const SelectionPanel& panel, int row) {
    return std::vector<int32_t>(panel.rowEntries[row], panel.rowEntries[row] + panel.rowLengths[row]);
}

std::vector<int16_t> seriesSubset(const SeriesHeader& series) {
    return std::vector<int16_t>(series.lpSubset, series.lpSubset + series.wSubsetSize);
}

SelectionPanel& panelOf(PanelKind kind, AppState& state) {
    return kind == PanelKind::Subsets ? state.subsetPanel : state.alphabetPanel;
}

std::string kindName(const testing::TestParamInfo<PanelKind>& info) {
    return info.param == PanelKind::Subsets ? "Subsets" : "Alphabets";
}

class SelectionPanels : public testing::TestWithParam<PanelKind> {};

// The suffix from kindName becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothKinds, SelectionPanels, testing::Values(PanelKind::Subsets, PanelKind::Alphabets),
                         kindName);

}  // namespace

TEST_P(SelectionPanels, PreparationFailuresAreReportedLeakNothingAndAreRetried) {
    forEachAllocationFailure(7, [&](long n) {  // the panel's seven blocks
        StartedShell shell;
        SelectionPanel& panel = panelOf(GetParam(), shell.state);
        // The baseline is taken after the start, so the blocks owned by the shell itself do not
        // count as leaks.
        const long before = liveAllocationCount();
        failNthAllocation(n);
        const int prepared = prepareSelectionPanel(shell.host, panel, shell.state);
        // Asked before the next line disarms the injection. A failure still pending here means
        // that preparation made fewer than n allocations, so it must have succeeded.
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        if (!fired) {
            EXPECT_EQ(prepared, 1);
            return;
        }
        EXPECT_EQ(prepared, 0) << n;
        // Zero capacity is the state of a panel not yet prepared, and the retry at the end of the
        // round starts from it.
        EXPECT_EQ(panel.capacity, 0) << n;
        EXPECT_EQ(liveAllocationCount(), before) << n;
        ASSERT_EQ(shell.host.messages.size(), 1u) << n;
        EXPECT_FALSE(shell.host.messages[0].caption.has_value());
        EXPECT_EQ(prepareSelectionPanel(shell.host, panel, shell.state), 1) << "the next preparation tries again";
    });
}

// The failing number counts the allocations of one preparation from 1, so the pairs also pin their
// order: for subsets the third block is selectedSubsetArraySize and the seventh is selectedSubset.
TEST(SelectionPanelPreparation, MessagesNameTheKindsStorage) {
    const struct {
        PanelKind kind;
        long failing;
        const char* message;
    } cases[] = {
        {PanelKind::Subsets, 1, "Нет памяти для possibleSubsetRect!"},
        {PanelKind::Subsets, 3, "Нет памяти для selectedSubsetArraySize!"},
        {PanelKind::Subsets, 7, "Нет памяти для selectedSubset!"},
        {PanelKind::Alphabets, 2, "Нет памяти для selectedAlphabet!"},
        {PanelKind::Alphabets, 4, "Нет памяти для possibleAlphabetArrayRect!"},
        {PanelKind::Alphabets, 5, "Нет памяти для possibleAlphabetRect!"},
    };
    for (const auto& c : cases) {
        StartedShell shell;
        failNthAllocation(c.failing);
        prepareSelectionPanel(shell.host, panelOf(c.kind, shell.state), shell.state);
        failNthAllocation(0);
        ASSERT_EQ(shell.host.messages.size(), 1u) << c.message;
        EXPECT_EQ(shell.host.messages[0].text, c.message);
    }
}

TEST_P(SelectionPanels, PreparedPanelHoldsTenSlotsAndTenRowsAndKeepsItsStorage) {
    StartedShell shell;
    SelectionPanel& panel = panelOf(GetParam(), shell.state);
    ASSERT_EQ(prepareSelectionPanel(shell.host, panel, shell.state), 1);
    EXPECT_EQ(panel.capacity, 10);
    EXPECT_EQ(panel.rowCapacity, 10);
    EXPECT_EQ(shell.state.quickAlphabets, GetParam() == PanelKind::Alphabets ? 5 : 2);
    const long live = liveAllocationCount();
    EXPECT_EQ(prepareSelectionPanel(shell.host, panel, shell.state), 1);
    EXPECT_EQ(liveAllocationCount(), live) << "a prepared panel keeps its storage";
}

TEST_P(SelectionPanels, AnEtalonGoesInOnceOnlyWhereTheKindTakesEtalonsOnce) {
    StartedShell shell;
    AppState& s = shell.state;
    SelectionPanel& panel = panelOf(GetParam(), s);
    const bool once = GetParam() == PanelKind::Alphabets;
    EXPECT_FALSE(addEtalonToSelection(shell.host, 4, panel, s)) << "the panel is not prepared";
    ASSERT_EQ(prepareSelectionPanel(shell.host, panel, s), 1);
    EXPECT_TRUE(addEtalonToSelection(shell.host, 4, panel, s));
    EXPECT_TRUE(addEtalonToSelection(shell.host, 9, panel, s));
    // The strip already holds 4: an alphabet refuses the second one, while a subset takes it and
    // becomes 4, 9, 4.
    EXPECT_EQ(addEtalonToSelection(shell.host, 4, panel, s), !once);
    const std::vector<int32_t> expected = once ? std::vector<int32_t>{4, 9} : std::vector<int32_t>{4, 9, 4};
    EXPECT_EQ(assembled(panel), expected);
    // Flags are indexed from 0, so etalon 4 is at 3. The alphabet bit is added beside the required
    // bit, which must survive both adding and removing.
    EXPECT_EQ(s.EtalonFlags[3], once ? kEtalonRequired | kEtalonInAlphabet : kEtalonRequired);
    EXPECT_FALSE(addEtalonToSelection(shell.host, 21, panel, s)) << "no etalon 21";

    // The marked entries go with the next click, and their etalons are free again.
    panel.marks[0] = 1;
    // In the subset strip 4, 9, 4 both copies of 4 are marked; dropping them leaves 9, and 12 is
    // appended behind it.
    if (!once) panel.marks[2] = 1;
    EXPECT_TRUE(addEtalonToSelection(shell.host, 12, panel, s));
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{9, 12}));
    EXPECT_EQ(s.EtalonFlags[3], kEtalonRequired);
    EXPECT_TRUE(addEtalonToSelection(shell.host, 4, panel, s));
}

TEST_P(SelectionPanels, TenEntriesAtMostAndAcceptStoresThemAsTheNextRowMadeCurrent) {
    StartedShell shell;
    AppState& s = shell.state;
    SelectionPanel& panel = panelOf(GetParam(), s);
    const bool once = GetParam() == PanelKind::Alphabets;
    ASSERT_EQ(prepareSelectionPanel(shell.host, panel, s), 1);
    // Twelve are offered and the results ignored: 11 and 12 find the strip full, which leaves 1 to
    // 10.
    for (int32_t etalon = 1; etalon <= 12; ++etalon) addEtalonToSelection(shell.host, etalon, panel, s);
    EXPECT_EQ(panel.length, 10);
    acceptSelection(panel);
    EXPECT_EQ(panel.rows, 1);
    EXPECT_EQ(panel.currentRow, 1);
    EXPECT_EQ(panel.rowsChanged, 1);
    EXPECT_EQ(storedRow(panel, 0), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(panel.length, once ? 0 : 10) << "an accepted alphabet leaves the strip empty";
    if (once) {
        EXPECT_NE(s.EtalonFlags[0] & kEtalonInAlphabet, 0) << "its etalons stay taken";
    }
}

TEST_P(SelectionPanels, AcceptWithEveryRowStoredChangesNothingAndKeepsTheAssembly) {
    StartedShell shell;
    AppState& s = shell.state;
    SelectionPanel& panel = panelOf(GetParam(), s);
    ASSERT_EQ(prepareSelectionPanel(shell.host, panel, s), 1);
    for (int32_t etalon = 1; etalon <= 10; ++etalon) {
        // Clearing first gives each row a single etalon, so row 0 holds 1 and row 9 holds 10. The
        // subset strip needs this because an accept leaves its entries in place.
        clearSelection(shell.host, panel, s);
        addEtalonToSelection(shell.host, etalon, panel, s);
        acceptSelection(panel);
    }
    ASSERT_EQ(panel.rows, 10);
    // An accept that stores a row would change both values, so they show whether the eleventh one
    // did anything.
    panel.currentRow = 4;
    panel.rowsChanged = 0;
    clearSelection(shell.host, panel, s);
    addEtalonToSelection(shell.host, 11, panel, s);
    acceptSelection(panel);
    EXPECT_EQ(panel.rows, 10);
    EXPECT_EQ(storedRow(panel, 9), (std::vector<int32_t>{10}));
    EXPECT_EQ(panel.currentRow, 4);
    EXPECT_EQ(panel.rowsChanged, 0);
    // A stored alphabet would have left the strip empty, so the 11 still there shows that nothing
    // was taken from it.
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{11}));
}

TEST(SelectionPanels, AcceptedAlphabetsAreStoredIntoTheSeries) {
    StartedShell shell;
    AppState& s = shell.state;
    ASSERT_EQ(prepareSelectionPanel(shell.host, s.alphabetPanel, s), 1);
    for (int32_t etalon : {1, 2}) addEtalonToSelection(shell.host, etalon, s.alphabetPanel, s);
    acceptSelection(s.alphabetPanel);
    for (int32_t etalon : {5, 6, 7}) addEtalonToSelection(shell.host, etalon, s.alphabetPanel, s);
    acceptSelection(s.alphabetPanel);
    ASSERT_EQ(storeAlphabets(shell.host, s), 1);
    const SeriesHeader& series = *s.lpSeriesHeader;
    EXPECT_EQ(series.wAlphabets, 2);
    EXPECT_EQ(series.wAlphabetNumber, 2);
    // The second list lands at index 1: its size is 3, and its entry 2 is the 7 of 5, 6, 7.
    EXPECT_EQ(series.selectedAlphabetSize[1], 3);
    EXPECT_EQ(series.selectedAlphabetList[1][2], 7);
}

TEST(SelectionPanels, SubsetSettingsStoreTheTupleListForTupleRecognitionOnly) {
    StartedShell shell;
    AppState& s = shell.state;
    SelectionPanel& panel = s.subsetPanel;
    ASSERT_EQ(prepareSelectionPanel(shell.host, panel, s), 1);
    for (int32_t etalon : {3, 5}) addEtalonToSelection(shell.host, etalon, panel, s);
    acceptSelection(panel);
    clearSelection(shell.host, panel, s);
    for (int32_t etalon : {7, 8, 9}) addEtalonToSelection(shell.host, etalon, panel, s);
    acceptSelection(panel);
    // Going back to row 1 separates the current row, which holds 3 and 5, from the strip, which
    // still holds 7, 8 and 9 after the accept.
    panel.currentRow = 1;
    s.wSubsetEmployment = 2;
    s.wSubsetInitPosition = 3;

    // Case 36 gives the series 7, 8, 9 rather than the current row and stores no list of tuples,
    // but the employment and the initial position are still copied.
    s.wTaskCase = 36;
    storeSubsetSelection(shell.host, s);
    EXPECT_EQ(seriesSubset(*s.lpSeriesHeader), (std::vector<int16_t>{7, 8, 9}));
    EXPECT_EQ(s.lpSeriesHeader->wSubsets, 0);
    EXPECT_EQ(s.lpSeriesHeader->wSubsetMode, 2);
    EXPECT_EQ(s.lpSeriesHeader->wSubsetPosition, 3);

    // Case 40 stores both accepted rows and takes the series subset from the current row, so 7, 8,
    // 9 gives way to 3, 5.
    s.wTaskCase = 40;
    storeSubsetSelection(shell.host, s);
    EXPECT_EQ(s.lpSeriesHeader->wSubsets, 2);
    EXPECT_EQ(seriesSubset(*s.lpSeriesHeader), (std::vector<int16_t>{3, 5})) << "row 1 is the current one";
}

// The result is the new row count: with 0 of 2 rows used it is 1, with 1 used it is 2. With both
// used it stays 2 and nothing is written, so sizes[1] keeps the 1 from the second call.
TEST(SelectionPanels, StoreRowFillsTheNextRowWhileThereIsRoom) {
    int32_t block[2][3] = {};
    int32_t* rows[2] = {block[0], block[1]};
    int32_t sizes[2] = {};
    const int32_t entries[] = {4, 6};
    EXPECT_EQ(storeRow(entries, 2, sizes, rows, 0, 2), 1);
    EXPECT_EQ(storeRow(entries, 1, sizes, rows, 1, 2), 2);
    EXPECT_EQ(storeRow(entries, 2, sizes, rows, 2, 2), 2);
    EXPECT_EQ(sizes[0], 2);
    EXPECT_EQ(sizes[1], 1);
    EXPECT_EQ(block[0][1], 6);
    EXPECT_EQ(block[1][0], 4);
}
