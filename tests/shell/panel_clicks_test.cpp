#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "detect/chains_header.h"
#include "model/series_header.h"
#include "panel_session.h"
#include "platform/allocation.h"
#include "resources/command_ids.h"

namespace {

std::vector<int32_t> storedAlphabet(const AlphabetPanel& panel, int row) {
    return std::vector<int32_t>(panel.selectedAlphabetArray[row],
                                panel.selectedAlphabetArray[row] + panel.selectedAlphabetsSize[row]);
}

std::vector<int32_t> assembled(const AlphabetPanel& panel) {
    return std::vector<int32_t>(panel.selectedAlphabet, panel.selectedAlphabet + panel.alphabetLength);
}

std::vector<int32_t> assembled(const SubsetPanel& panel) {
    return std::vector<int32_t>(panel.selectedSubset, panel.selectedSubset + panel.subsetLength);
}

bool inAlphabet(const AppState& state, int etalon) {
    return (state.EtalonFlags[etalon - 1] & kEtalonInAlphabet) != 0;
}

// Only these etalons required (bit 0), the list rebuilt, the panel shown again.
void requireOnly(PanelSession& session, int count) {
    for (int k = 0; k < kEtalonSetSize; ++k) session.state.EtalonFlags[k] = k < count ? kEtalonRequired : 0;
    rebuildRequiredList(session.state);
    session.host.invalidateAll(true);
    repaintHeadless(session.host);
}

InclusiveRect alphabetButton(const PanelSession& session, PanelButton button) {
    return session.state.alphabetPanel.ButtonsWhileSelectedAlphabetRect[button];
}

InclusiveRect subsetButton(const PanelSession& session, PanelButton button) {
    return session.state.subsetPanel.ButtonsWhileSelectedSubsetRect[button];
}

// Tuple recognition chosen from the menu, and its subset panel shown.
void showTupleRecognition(PanelSession& session) {
    session.command(kMenuSeriesUnfixedTuples);
    session.command(kMenuTaskRecognition);
    session.command(kMenuSelectSetOfPulses);
}

}  // namespace

TEST(AlphabetPanelClicks, QuickWithTheWholeListStoresFiveAlphabetsAndMakesTheFifthCurrent) {
    PanelSession session;
    ASSERT_TRUE(session.started);
    ASSERT_EQ(session.state.dwViewMode, kViewAlphabetPanel);
    session.click(alphabetButton(session, kQuickButton));

    const AlphabetPanel& panel = session.state.alphabetPanel;
    ASSERT_EQ(panel.alphabetRows, 5);
    const std::vector<int32_t> expected[] = {
        {1, 2, 11, 12}, {3, 4, 13, 14}, {5, 6, 15, 16}, {7, 8, 17, 18}, {9, 10, 19, 20}};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(storedAlphabet(panel, row), expected[row]) << row;
    EXPECT_EQ(panel.currentAlphabetRow, 5);
    EXPECT_EQ(panel.alphabetLength, 0);
    for (int etalon = 1; etalon <= 20; ++etalon) EXPECT_TRUE(inAlphabet(session.state, etalon)) << etalon;
    // Every palette cell and every row frame is asked to be repainted.
    for (int k = 0; k < 20; ++k) EXPECT_TRUE(session.invalidated(panel.alphabetEtalonRect[k])) << k;
    for (int row = 0; row < 10; ++row) EXPECT_TRUE(session.invalidated(panel.possibleAlphabetArrayRect[row][10]));
}

TEST(AlphabetPanelClicks, QuickStaysInsideTheRequiredListAndTheAlphabet) {
    const struct {
        int required;
        int quick;
        std::vector<std::vector<int32_t>> alphabets;
    } cases[] = {
        {7, 5, {{1, 2}, {3, 4}, {5, 6}, {7}}},  // odd count: the last entry alone, no empty alphabet
        {3, 2, {{1, 2}, {3}}},
        {20, 1, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}},  // ten slots: the rest stay free
        {1, 5, {{1}}},
    };
    for (const auto& c : cases) {
        PanelSession session;
        requireOnly(session, c.required);
        session.state.quickAlphabets = c.quick;
        session.click(alphabetButton(session, kQuickButton));
        const AlphabetPanel& panel = session.state.alphabetPanel;
        ASSERT_EQ(panel.alphabetRows, static_cast<int32_t>(c.alphabets.size())) << c.required << "/" << c.quick;
        std::set<int32_t> placed;
        for (int row = 0; row < panel.alphabetRows; ++row) {
            EXPECT_EQ(storedAlphabet(panel, row), c.alphabets[row]) << c.required << "/" << c.quick;
            placed.insert(c.alphabets[row].begin(), c.alphabets[row].end());
        }
        EXPECT_EQ(panel.currentAlphabetRow, panel.alphabetRows);
        for (int etalon = 1; etalon <= 20; ++etalon)
            EXPECT_EQ(inAlphabet(session.state, etalon), placed.count(etalon) == 1) << etalon;
    }
}

TEST(AlphabetPanelClicks, ACellAlreadyInTheAlphabetIgnoresTheClick) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    session.click(panel.alphabetEtalonRect[4]);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{5}));
    EXPECT_TRUE(session.invalidated(panel.alphabetEtalonRect[4]));
    EXPECT_TRUE(session.invalidated(session.state.panelBoxRect));

    session.click(panel.alphabetEtalonRect[4]);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{5}));
    EXPECT_TRUE(session.host.invalidations.empty());
}

TEST(AlphabetPanelClicks, PaletteCellOfAnAssembledEtalonIsDimmed) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    const auto countColour = [&](const InclusiveRect& cell, Color colour) {
        int n = 0;
        for (int y = cell.top; y <= cell.bottom; ++y)
            for (int x = cell.left; x <= cell.right; ++x) n += session.host.frame.colorAt(x, y) == colour;
        return n;
    };
    const InclusiveRect cell = panel.alphabetEtalonRect[2];
    EXPECT_EQ(countColour(cell, rgb(203, 203, 203)), 0);
    EXPECT_GT(countColour(cell, rgb(0, 0, 0)), 0);
    session.click(cell);
    EXPECT_GT(countColour(cell, rgb(203, 203, 203)), 100);
    EXPECT_GT(countColour(cell, rgb(63, 63, 63)), 0);
    EXPECT_GT(countColour(panel.alphabetEtalonRect[3], rgb(0, 0, 0)), 0);
    EXPECT_EQ(countColour(panel.alphabetEtalonRect[3], rgb(203, 203, 203)), 0);
}

TEST(AlphabetPanelClicks, DeleteRemovesTheMarkedSlotAndFreesItsEtalon) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    for (int k : {0, 1, 2}) session.click(panel.alphabetEtalonRect[k]);
    session.click(panel.possibleAlphabetRect[1]);
    EXPECT_EQ(panel.alphabetMarks[1], 1);
    session.click(panel.possibleAlphabetRect[0]);
    EXPECT_EQ(panel.alphabetMarks[0], 1);
    EXPECT_EQ(panel.alphabetMarks[1], 0) << "one marked entry at a time";
    session.click(panel.possibleAlphabetRect[2]);

    session.click(alphabetButton(session, kDeleteButton));
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(inAlphabet(session.state, 3));
    EXPECT_TRUE(session.invalidated(panel.alphabetEtalonRect[2]));
    session.click(panel.alphabetEtalonRect[2]);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{1, 2, 3}));
}

TEST(SubsetPanelClicks, DeleteRemovesTheMarkedSlot) {
    PanelSession session;
    showTupleRecognition(session);
    const SubsetPanel& panel = session.state.subsetPanel;
    for (int k : {6, 7, 6}) session.click(panel.subsetEtalonRect[k]);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{7, 8, 7})) << "an etalon may repeat in a subset";
    session.click(panel.possibleSubsetRect[0]);
    session.click(subsetButton(session, kDeleteButton));
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{8, 7}));
    // A click on the strip off every entry clears the marks.
    session.click(panel.possibleSubsetRect[1]);
    session.clickAt({panel.possibleSubsetRect[5].left, panel.possibleSubsetRect[5].top});
    session.click(subsetButton(session, kDeleteButton));
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{8, 7}));
}

TEST(AlphabetPanelClicks, AcceptWithEveryRowStoredChangesNothing) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    for (int k = 0; k < 10; ++k) {
        session.click(panel.alphabetEtalonRect[k]);
        session.click(alphabetButton(session, kAcceptButton));
    }
    ASSERT_EQ(panel.alphabetRows, 10);
    session.click(panel.possibleAlphabetArrayRect[3][10]);
    ASSERT_EQ(panel.currentAlphabetRow, 4);

    session.click(panel.alphabetEtalonRect[10]);
    session.click(alphabetButton(session, kAcceptButton));
    EXPECT_EQ(panel.alphabetRows, 10);
    EXPECT_EQ(storedAlphabet(panel, 9), (std::vector<int32_t>{10}));
    EXPECT_EQ(panel.currentAlphabetRow, 4);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{11})) << "the assembled alphabet is kept";
}

TEST(AlphabetPanelClicks, ClearAllReleasesStoredAndAssembledEtalons) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    session.click(panel.alphabetEtalonRect[0]);
    session.click(panel.alphabetEtalonRect[1]);
    session.click(alphabetButton(session, kAcceptButton));
    session.click(panel.alphabetEtalonRect[5]);
    session.click(alphabetButton(session, kClearAllButton));
    EXPECT_EQ(panel.alphabetRows, 0);
    EXPECT_EQ(panel.alphabetLength, 0);
    for (int etalon : {1, 2, 6}) EXPECT_FALSE(inAlphabet(session.state, etalon)) << etalon;
    EXPECT_TRUE(session.invalidated(panel.alphabetEtalonRect[5]));
    session.click(panel.alphabetEtalonRect[5]);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{6})) << "a released etalon takes clicks again";
}

TEST(AlphabetPanelClicks, DeleteAllReleasesTheAssembledEtalons) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    session.click(panel.alphabetEtalonRect[0]);
    session.click(panel.alphabetEtalonRect[7]);
    session.click(alphabetButton(session, kDeleteAllButton));
    EXPECT_EQ(panel.alphabetLength, 0);
    EXPECT_FALSE(inAlphabet(session.state, 1));
    EXPECT_FALSE(inAlphabet(session.state, 8));
}

TEST(AlphabetPanelClicks, ButtonEdgesAreInsideAndOnePixelBeyondIsNot) {
    const InclusiveRect quick = PanelSession().state.alphabetPanel.ButtonsWhileSelectedAlphabetRect[kQuickButton];
    for (const Point corner : {Point{quick.left, quick.top}, Point{quick.right, quick.bottom}}) {
        PanelSession session;
        session.clickAt(corner);
        EXPECT_EQ(session.state.alphabetPanel.alphabetRows, 5);
    }
    for (const Point beyond : {Point{quick.right + 1, quick.bottom}, Point{quick.left, quick.bottom + 1}}) {
        PanelSession session;
        session.clickAt(beyond);
        EXPECT_EQ(session.state.alphabetPanel.alphabetRows, 0);
    }
}

TEST(AlphabetPanelClicks, NothingOfAPanelThatIsNotShownTakesClicks) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    const InclusiveRect cell = panel.alphabetEtalonRect[0];
    // The view changes without a repaint yet: the old panel's cells are not there.
    session.state.dwViewMode = kViewSubsetPanel;
    session.window.buttonDown(session.host, middleOf(cell).x, middleOf(cell).y, kMouseLeftButton);
    EXPECT_EQ(session.state.subsetPanel.subsetCapacity, 0);
    EXPECT_EQ(panel.alphabetLength, 0);
}

TEST(AlphabetPanelClicks, FailedButtonStorageDrawsNothingAndTheNextRepaintRecovers) {
    PanelSession session;
    AlphabetPanel& panel = session.state.alphabetPanel;
    const InclusiveRect quick = panel.ButtonsWhileSelectedAlphabetRect[kQuickButton];
    freeAlphabetPanel(panel);
    session.host.invalidateAll(true);
    failNthAllocation(8);  // the seven blocks of the preparation, then the buttons
    repaintHeadless(session.host);
    failNthAllocation(0);
    ASSERT_EQ(session.host.messages.size(), 1u);
    EXPECT_EQ(session.host.messages[0].text, "Нет памяти для ButtonsWhileSelectedAlphabetRect!");
    EXPECT_EQ(panel.alphabetButtonCount, 0);
    session.clickAt(middleOf(quick));
    EXPECT_EQ(panel.alphabetRows, 0);

    session.host.invalidateAll(true);
    repaintHeadless(session.host);
    session.clickAt(middleOf(quick));
    EXPECT_EQ(panel.alphabetRows, 5);
}

TEST(AlphabetPanelDrawing, SevenButtonsInTwoGroupsAndTheCaptionAboveTheStrip) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    const InclusiveRect* b = panel.ButtonsWhileSelectedAlphabetRect;
    const InclusiveRect strip = session.state.panelBoxRect;
    EXPECT_EQ(b[kDeleteAllButton].left, strip.left);
    EXPECT_LT(b[kDeleteAllButton].right, b[kDeleteButton].left);
    EXPECT_LT(b[kDeleteButton].right, b[kAcceptButton].left);
    EXPECT_LT(b[kAcceptButton].right, b[kClearAllButton].left);
    EXPECT_LT(b[kClearAllButton].right, b[kQuickButton].left);
    EXPECT_LT(b[kQuickButton].right, b[kCancelButton].left);
    EXPECT_EQ(b[kOkButton].right, strip.right);
    EXPECT_GT(b[kDeleteAllButton].top, strip.bottom);

    // The caption's text is in the line between the palette box and the strip.
    int ink = 0;
    for (int y = strip.top - session.state.layout.lineHeight; y < strip.top; ++y)
        for (int x = strip.left; x < strip.left + 150; ++x) ink += session.host.frame.colorAt(x, y) == rgb(0, 0, 0);
    EXPECT_GT(ink, 30);
}

TEST(AlphabetPanelDrawing, CurrentRowOnRedAcceptedEntriesGrey) {
    PanelSession session;
    const AlphabetPanel& panel = session.state.alphabetPanel;
    session.click(alphabetButton(session, kQuickButton));
    const auto reds = [&](int row) {
        const InclusiveRect frame = panel.possibleAlphabetArrayRect[row][10];
        int n = 0;
        for (int y = frame.top; y <= frame.bottom; ++y)
            for (int x = frame.left; x <= frame.right; ++x) n += session.host.frame.colorAt(x, y) == rgb(255, 0, 0);
        return n;
    };
    EXPECT_GT(reds(4), 100);
    EXPECT_EQ(reds(0), 0);
    session.click(panel.possibleAlphabetArrayRect[0][10]);
    EXPECT_EQ(panel.currentAlphabetRow, 1);
    EXPECT_GT(reds(0), 100);
    EXPECT_EQ(reds(4), 0);
}

TEST(SubsetPanelDrawing, PlainFormSlotsFollowTheSeriesTupleFormHasTen) {
    PanelSession session;
    session.command(kMenuSeriesFixedTuples);
    session.command(kMenuTaskDetection);  // tuple detection: the plain form
    session.state.lpSeriesHeader->wMaxPulses = 6;
    session.command(kMenuSelectSetOfPulses);
    const SubsetPanel& panel = session.state.subsetPanel;
    EXPECT_EQ(panel.laidOut.stripSlots, 6);
    EXPECT_EQ(panel.subsetButtonCount, 4);
    const Color grey = rgb(160, 160, 160);
    EXPECT_EQ(session.host.frame.colorAt(panel.possibleSubsetRect[5].left, panel.possibleSubsetRect[5].top + 5), grey);
    const int seventhLeft = panel.possibleSubsetRect[5].right + session.state.alphabetPanel.alphabetCapacity;
    EXPECT_NE(session.host.frame.colorAt(seventhLeft + 1, panel.possibleSubsetRect[5].top + 5), grey);

    session.command(kMenuTaskRecognition);
    session.command(kMenuSelectSetOfPulses);
    EXPECT_EQ(panel.laidOut.stripSlots, 10);
    EXPECT_EQ(panel.subsetButtonCount, 6);
    EXPECT_EQ(session.host.frame.colorAt(panel.possibleSubsetRect[9].left, panel.possibleSubsetRect[9].top + 5), grey);
}

TEST(SubsetPanelClicks, TupleRowsAcceptSelectAndClear) {
    PanelSession session;
    showTupleRecognition(session);
    SubsetPanel& panel = session.state.subsetPanel;
    session.click(panel.subsetEtalonRect[0]);
    session.click(panel.subsetEtalonRect[1]);
    session.click(subsetButton(session, kAcceptButton));
    EXPECT_EQ(panel.subsetRows, 1);
    EXPECT_EQ(panel.subsetMarks[0], 1) << "the accepted entries are drawn marked";
    session.click(subsetButton(session, kDeleteAllButton));
    session.click(panel.subsetEtalonRect[2]);
    session.click(subsetButton(session, kAcceptButton));
    EXPECT_EQ(panel.subsetRows, 2);
    EXPECT_EQ(panel.currentSubsetRow, 2);
    session.click(panel.possibleSubsetArrayRect[0][10]);
    EXPECT_EQ(panel.currentSubsetRow, 1);
    // A row frame beyond the stored rows is no row selector.
    session.click(panel.possibleSubsetArrayRect[2][10]);
    EXPECT_EQ(panel.currentSubsetRow, 1);
    session.click(subsetButton(session, kClearAllButton));
    EXPECT_EQ(panel.subsetRows, 0);
}

TEST(PanelSessions, FromStartUpQuickAndNextProcessAnAlphabetRecognition) {
    PanelSession session;
    session.click(alphabetButton(session, kQuickButton));
    session.click(session.state.layout.nextButtonRect);

    const AppState& state = session.state;
    EXPECT_EQ(state.dwViewMode, kViewResult);
    EXPECT_TRUE(session.host.messages.empty());
    const SeriesHeader& series = *state.lpSeriesHeader;
    EXPECT_EQ(series.wAlphabets, 5);
    EXPECT_EQ(series.wAlphabetNumber, 5);
    ASSERT_GT(series.wImpulseQuantity, 0);
    for (int i = 0; i < series.wImpulseQuantity; ++i)
        EXPECT_TRUE(std::set<int>({9, 10, 19, 20}).count(series.lpEtalonNumbers[i])) << i;
    EXPECT_EQ(state.lpChainsHeader->wDescribed, 2);
    EXPECT_EQ(state.lpChainsHeader->wTaskType, kTaskAlphabet);
    EXPECT_GT(state.lpChainsHeader->wPretenders, 0);
}

TEST(PanelSessions, NextWithoutAnyAlphabetKeepsThePanel) {
    PanelSession session;
    session.click(session.state.layout.nextButtonRect);
    EXPECT_EQ(session.state.dwViewMode, kViewAlphabetPanel);
    EXPECT_EQ(session.state.lpChainsHeader->wDescribed, 0);
}

TEST(PanelSessions, ByClicksOnTheSubsetPanelATupleRecognitionIsProcessed) {
    PanelSession session;
    showTupleRecognition(session);
    ASSERT_EQ(session.state.dwViewMode, kViewSubsetPanel);
    SubsetPanel& panel = session.state.subsetPanel;
    for (int k : {0, 1, 2}) session.click(panel.subsetEtalonRect[k]);
    session.click(subsetButton(session, kAcceptButton));
    session.click(subsetButton(session, kDeleteAllButton));
    for (int k : {3, 4}) session.click(panel.subsetEtalonRect[k]);
    session.click(subsetButton(session, kAcceptButton));
    session.click(subsetButton(session, kOkButton));

    const AppState& state = session.state;
    EXPECT_EQ(state.dwViewMode, kViewResult);
    EXPECT_TRUE(session.host.messages.empty());
    const SeriesHeader& series = *state.lpSeriesHeader;
    EXPECT_EQ(series.wSubsets, 2);
    EXPECT_EQ(series.wSubsetSize, 2);
    EXPECT_EQ(series.lpSubset[0], 4);
    EXPECT_EQ(state.lpChainsHeader->wDescribed, 2);
    EXPECT_EQ(state.lpChainsHeader->wSeriesType, kSeriesUnfixedTuples);
}

TEST(EtalonSetClicks, NextToTheSubsetPanelRepaintsAtOnce) {
    PanelSession session;
    session.command(kMenuTaskDetection);
    session.command(kMenuSeriesFixedTuples);
    session.state.dwViewMode = kViewEtalonSet;
    session.host.invalidateAll(true);
    repaintHeadless(session.host);
    session.host.invalidations.clear();
    session.window.buttonDown(session.host, middleOf(session.state.layout.nextButtonRect).x,
                              middleOf(session.state.layout.nextButtonRect).y, kMouseLeftButton);
    EXPECT_EQ(session.state.dwViewMode, kViewSubsetPanel);
    EXPECT_TRUE(session.invalidated(session.state.layout.workAreaRect));
    repaintHeadless(session.host);
    EXPECT_EQ(session.state.subsetPanel.laidOut.stripSlots, 10);
}
