#include <gtest/gtest.h>

#include <vector>

#include "allocation_failure_loop.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "shell/panel_commands.h"
#include "shell_fixture.h"
#include "state/selection_panels.h"

namespace {

std::vector<int32_t> assembledAlphabet(const AlphabetPanel& panel) {
    return std::vector<int32_t>(panel.selectedAlphabet, panel.selectedAlphabet + panel.alphabetLength);
}

std::vector<int16_t> seriesSubset(const SeriesHeader& series) {
    return std::vector<int16_t>(series.lpSubset, series.lpSubset + series.wSubsetSize);
}

}  // namespace

TEST(SelectionPanels, PreparationFailuresAreReportedLeakNothingAndAreRetried) {
    for (const auto prepare : {&prepareSubsetPanel, &prepareAlphabetPanel}) {
        forEachAllocationFailure(7, [&](long n) {  // the panel's seven blocks
            StartedShell shell;
            const long before = liveAllocationCount();
            failNthAllocation(n);
            const int prepared = prepare(shell.host, shell.state);
            const bool fired = !injectedFailurePending();
            failNthAllocation(0);
            if (!fired) {
                EXPECT_EQ(prepared, 1);
                return;
            }
            EXPECT_EQ(prepared, 0) << n;
            EXPECT_EQ(liveAllocationCount(), before) << n;
            ASSERT_EQ(shell.host.messages.size(), 1u) << n;
            EXPECT_FALSE(shell.host.messages[0].caption.has_value());
            EXPECT_EQ(prepare(shell.host, shell.state), 1) << "the next preparation tries again";
        });
    }
}

TEST(SelectionPanels, PreparedPanelsHoldTenSlotsAndTenRows) {
    StartedShell shell;
    ASSERT_EQ(prepareSubsetPanel(shell.host, shell.state), 1);
    ASSERT_EQ(prepareAlphabetPanel(shell.host, shell.state), 1);
    EXPECT_EQ(shell.state.subsetPanel.subsetCapacity, 10);
    EXPECT_EQ(shell.state.subsetPanel.subsetRowCapacity, 10);
    EXPECT_EQ(shell.state.alphabetPanel.alphabetCapacity, 10);
    EXPECT_EQ(shell.state.alphabetPanel.alphabetRowCapacity, 10);
    EXPECT_EQ(shell.state.quickAlphabets, 5);
    const long live = liveAllocationCount();
    EXPECT_EQ(prepareSubsetPanel(shell.host, shell.state), 1);
    EXPECT_EQ(liveAllocationCount(), live) << "a prepared panel keeps its storage";
}

TEST(SelectionPanels, AnEtalonAlreadyInTheAlphabetIgnoresTheClick) {
    StartedShell shell;
    AppState& s = shell.state;
    ASSERT_EQ(prepareAlphabetPanel(shell.host, s), 1);
    EXPECT_TRUE(addEtalonToAlphabet(shell.host, 4, s));
    EXPECT_TRUE(addEtalonToAlphabet(shell.host, 9, s));
    EXPECT_FALSE(addEtalonToAlphabet(shell.host, 4, s));
    EXPECT_EQ(assembledAlphabet(s.alphabetPanel), (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(s.EtalonFlags[3], kEtalonRequired | kEtalonInAlphabet);
    // A marked entry goes with the next click, and its etalon is free again.
    s.alphabetPanel.alphabetMarks[0] = 1;
    EXPECT_TRUE(addEtalonToAlphabet(shell.host, 12, s));
    EXPECT_EQ(assembledAlphabet(s.alphabetPanel), (std::vector<int32_t>{9, 12}));
    EXPECT_EQ(s.EtalonFlags[3], kEtalonRequired);
    EXPECT_TRUE(addEtalonToAlphabet(shell.host, 4, s));
}

TEST(SelectionPanels, AcceptedAlphabetsAreStoredIntoTheSeries) {
    StartedShell shell;
    AppState& s = shell.state;
    ASSERT_EQ(prepareAlphabetPanel(shell.host, s), 1);
    for (int32_t etalon : {1, 2}) addEtalonToAlphabet(shell.host, etalon, s);
    acceptAlphabet(s);
    EXPECT_EQ(s.alphabetPanel.alphabetLength, 0);
    EXPECT_EQ(s.EtalonFlags[0] & kEtalonInAlphabet, kEtalonInAlphabet) << "accepted etalons keep bit 1";
    for (int32_t etalon : {5, 6, 7}) addEtalonToAlphabet(shell.host, etalon, s);
    acceptAlphabet(s);
    EXPECT_EQ(s.alphabetPanel.alphabetRows, 2);
    EXPECT_EQ(s.alphabetPanel.currentAlphabetRow, 2);
    EXPECT_EQ(s.alphabetPanel.alphabetRowsChanged, 1);
    ASSERT_EQ(storeAlphabets(shell.host, s), 1);
    const SeriesHeader& series = *s.lpSeriesHeader;
    EXPECT_EQ(series.wAlphabets, 2);
    EXPECT_EQ(series.wAlphabetNumber, 2);
    EXPECT_EQ(series.selectedAlphabetSize[1], 3);
    EXPECT_EQ(series.selectedAlphabetList[1][2], 7);
}

TEST(SelectionPanels, AcceptWithEveryRowStoredLeavesTheRows) {
    StartedShell shell;
    SubsetPanel& panel = shell.state.subsetPanel;
    ASSERT_EQ(prepareSubsetPanel(shell.host, shell.state), 1);
    for (int row = 0; row < 10; ++row) {
        clearSubset(panel);
        addEtalonToSubset(row + 1, panel);
        acceptSubset(panel);
    }
    clearSubset(panel);
    addEtalonToSubset(20, panel);
    acceptSubset(panel);
    EXPECT_EQ(panel.subsetRows, 10);
    EXPECT_EQ(panel.selectedSubsetArraySize[9], 1);
    EXPECT_EQ(panel.selectedSubsetArray[9][0], 10);
}

TEST(SelectionPanels, ASubsetHoldsTenEntriesAndStaysAssembledAfterAccept) {
    StartedShell shell;
    SubsetPanel& panel = shell.state.subsetPanel;
    ASSERT_EQ(prepareSubsetPanel(shell.host, shell.state), 1);
    for (int32_t etalon = 1; etalon <= 12; ++etalon) addEtalonToSubset(etalon, panel);
    EXPECT_EQ(panel.subsetLength, 10);
    acceptSubset(panel);
    EXPECT_EQ(panel.subsetLength, 10);
    EXPECT_EQ(panel.subsetRows, 1);
    EXPECT_EQ(panel.currentSubsetRow, 1);
}

TEST(SelectionPanels, SubsetSettingsStoreTheTupleListForTupleRecognitionOnly) {
    StartedShell shell;
    AppState& s = shell.state;
    SubsetPanel& panel = s.subsetPanel;
    ASSERT_EQ(prepareSubsetPanel(shell.host, s), 1);
    for (int32_t etalon : {3, 5}) addEtalonToSubset(etalon, panel);
    acceptSubset(panel);
    clearSubset(panel);
    for (int32_t etalon : {7, 8, 9}) addEtalonToSubset(etalon, panel);
    acceptSubset(panel);
    panel.currentSubsetRow = 1;
    s.wSubsetEmployment = 2;
    s.wSubsetInitPosition = 3;

    s.wTaskCase = 36;
    storeSubsetSelection(shell.host, s);
    EXPECT_EQ(seriesSubset(*s.lpSeriesHeader), (std::vector<int16_t>{7, 8, 9}));
    EXPECT_EQ(s.lpSeriesHeader->wSubsets, 0);
    EXPECT_EQ(s.lpSeriesHeader->wSubsetMode, 2);
    EXPECT_EQ(s.lpSeriesHeader->wSubsetPosition, 3);

    s.wTaskCase = 40;
    storeSubsetSelection(shell.host, s);
    EXPECT_EQ(s.lpSeriesHeader->wSubsets, 2);
    EXPECT_EQ(seriesSubset(*s.lpSeriesHeader), (std::vector<int16_t>{3, 5})) << "row 1 is the current one";
}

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
