/*
 * Works the alphabet and subset panels through simulated clicks and checks the strip being
 * assembled, the stored rows, the repaint requests and the painted pixels. The PanelClicks tests
 * run once for each panel kind and branch on alphabets where the two differ: an alphabet takes an
 * etalon once and marks it as used, while a subset may repeat it. Clicks go to rectangles that the
 * last repaint laid out, and session.click repaints afterwards, so the frame can be examined
 * straight away. The tests after them open their own windows and cover Quick, drawing, and whole
 * runs from a panel to a processed series.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "detect/chains_header.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "resources/command_ids.h"
#include "window_fixture.h"

namespace {

// Rows are indexed from 0 here, while panel.currentRow counts from 1. Slots past the row's length
// are left out of the result.
std::vector<int32_t> storedRow(const SelectionPanel& panel, int row) {
    return std::vector<int32_t>(panel.rowEntries[row], panel.rowEntries[row] + panel.rowLengths[row]);
}

std::vector<int32_t> assembled(const SelectionPanel& panel) {
    return std::vector<int32_t>(panel.entries, panel.entries + panel.length);
}

// Etalons are numbered from 1 and their flags stored from index 0, hence the shift.
bool inAlphabet(const AppState& state, int etalon) {
    return (state.EtalonFlags[etalon - 1] & kEtalonInAlphabet) != 0;
}

// Both edges belong to the rectangle, so the loops run up to and including right and bottom.
int countColour(const OpenWindow& session, const InclusiveRect& rect, Color colour) {
    int n = 0;
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x) n += session.host.frame.colorAt(x, y) == colour;
    return n;
}

// Only these etalons required (bit 0), the list rebuilt, the panel shown again.
void requireOnly(OpenWindow& session, int count) {
    // The whole flag word is overwritten, so the alphabet bit goes too. Call this before etalons
    // are placed in an alphabet, or flags and rows would disagree.
    for (int k = 0; k < kEtalonSetSize; ++k) session.state.EtalonFlags[k] = k < count ? kEtalonRequired : 0;
    rebuildRequiredList(session.state);
    session.host.invalidateAll(true);
    repaintHeadless(session.host);
}

InclusiveRect alphabetButton(const OpenWindow& session, PanelButton button) {
    return session.state.alphabetPanel.buttonRects[button];
}

// Tuple recognition chosen from the menu, and its subset panel shown.
void showTupleRecognition(OpenWindow& session) {
    session.command(kMenuSeriesUnfixedTuples);
    session.command(kMenuTaskRecognition);
    session.command(kMenuSelectSetOfPulses);
}

// A session showing the panel of the test's kind in its form that keeps rows: the
// alphabet panel from start-up, the subset panel for tuple recognition.
class PanelClicks : public testing::TestWithParam<PanelKind> {
protected:
    // The members below are initialised before this body runs, so alphabets can already be tested.
    // A new window starts on the alphabet panel and needs no further setup.
    PanelClicks() {
        if (alphabets) return;
        showTupleRecognition(session);
    }

    InclusiveRect button(PanelButton which) const { return panel.buttonRects[which]; }
    void clickCell(int k) { session.click(panel.paletteRects[k]); }
    void clickSlot(int i) { session.click(panel.slotRects[i]); }
    void clickButton(PanelButton which) { session.click(button(which)); }
    // The rectangle after the row's slots, at index kPanelSlots, is the frame around the whole
    // row.
    void clickRow(int row) { session.click(panel.rowRects[row][kPanelSlots]); }

    // The order of these three matters: panel refers into session's state and is chosen by
    // alphabets, so both must be initialised before it.
    OpenWindow session;
    const bool alphabets = GetParam() == PanelKind::Alphabets;
    SelectionPanel& panel = alphabets ? session.state.alphabetPanel : session.state.subsetPanel;
};

// Gives the two runs readable suffixes, so a failure shows which panel it came from. The names
// have to be unique and free of spaces, as GoogleTest requires.
std::string kindName(const testing::TestParamInfo<PanelKind>& info) {
    return info.param == PanelKind::Subsets ? "Subsets" : "Alphabets";
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PanelClicks, testing::Values(PanelKind::Subsets, PanelKind::Alphabets), kindName);

}  // namespace

TEST_P(PanelClicks, ACellAppendsItsEtalonOnceWhereEtalonsAreTakenOnce) {
    ASSERT_EQ(session.state.dwViewMode, alphabets ? kViewAlphabetPanel : kViewSubsetPanel);
    clickCell(4);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{5}));
    EXPECT_TRUE(session.invalidated(session.state.panelBoxRect));
    // A subset may take the etalon again, so its cell is not dimmed and needs no repaint.
    EXPECT_EQ(session.invalidated(panel.paletteRects[4]), alphabets) << "the dimmed cell is repainted";

    // The alphabet ignores the repeated click altogether, without even a repaint request. The
    // subset becomes {5, 5}.
    clickCell(4);
    if (alphabets) {
        EXPECT_EQ(assembled(panel), (std::vector<int32_t>{5}));
        EXPECT_TRUE(session.host.invalidations.empty());
    } else {
        EXPECT_EQ(assembled(panel), (std::vector<int32_t>{5, 5})) << "an etalon may repeat in a subset";
    }
}

TEST_P(PanelClicks, TheStripMarksOneEntryAndDeleteRemovesTheMarkedOnes) {
    for (int k : {0, 1, 2}) clickCell(k);
    clickSlot(1);
    EXPECT_EQ(panel.marks[1], 1);
    EXPECT_TRUE(session.invalidated(session.state.panelBoxRect)) << "a click on the strip repaints it";
    clickSlot(0);
    EXPECT_EQ(panel.marks[0], 1);
    EXPECT_EQ(panel.marks[1], 0) << "one marked entry at a time";
    // A click on the strip off every entry clears the marks.
    session.clickAt({panel.slotRects[5].left, panel.slotRects[5].top});
    EXPECT_EQ(panel.marks[0], 0);
    // No entry is marked any more, so Delete must leave all three in place.
    clickButton(kDeleteButton);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{1, 2, 3}));

    // Slot 2 holds etalon 3. Deleting it must also clear its alphabet flag and repaint its cell,
    // or the cell would stay dimmed and refuse the click at the end.
    clickSlot(2);
    clickButton(kDeleteButton);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(session.invalidated(session.state.panelBoxRect));
    if (alphabets) {
        EXPECT_FALSE(inAlphabet(session.state, 3));
        EXPECT_TRUE(session.invalidated(panel.paletteRects[2]));
    }
    clickCell(2);
    EXPECT_EQ(assembled(panel), (std::vector<int32_t>{1, 2, 3})) << "a deleted etalon takes clicks again";
}

TEST_P(PanelClicks, DeleteAllEmptiesTheStripAndFreesItsEtalons) {
    clickCell(0);
    clickCell(7);
    clickButton(kDeleteAllButton);
    EXPECT_EQ(panel.length, 0);
    // The slot that held etalon 8 is zeroed as well; setting the length to 0 alone would not pass.
    EXPECT_EQ(panel.entries[1], 0);
    EXPECT_TRUE(session.invalidated(session.state.panelBoxRect));
    EXPECT_FALSE(inAlphabet(session.state, 1));
    EXPECT_FALSE(inAlphabet(session.state, 8));
}

TEST_P(PanelClicks, AcceptStoresARowWhoseFrameThenChoosesTheCurrentRow) {
    clickCell(0);
    clickCell(1);
    clickButton(kAcceptButton);
    EXPECT_EQ(panel.rows, 1);
    EXPECT_EQ(storedRow(panel, 0), (std::vector<int32_t>{1, 2}));
    // Row 9 is still empty, yet its frame has to be among those repainted.
    EXPECT_TRUE(session.invalidated(panel.rowRects[9][kPanelSlots])) << "every row frame is repainted";
    if (alphabets) {
        EXPECT_EQ(panel.length, 0);
    } else {
        // Accepting a subset leaves its entries in the strip. They are removed by hand here, or
        // the next click would give {1, 2, 3} instead of {3}.
        EXPECT_EQ(panel.marks[0], 1) << "the accepted entries are drawn marked";
        clickButton(kDeleteAllButton);
    }
    clickCell(2);
    clickButton(kAcceptButton);
    EXPECT_EQ(panel.rows, 2);
    EXPECT_EQ(panel.currentRow, 2);
    // Row index 0 is current row 1. Accepting had made the newest row, 2, the current one.
    clickRow(0);
    EXPECT_EQ(panel.currentRow, 1);
    EXPECT_TRUE(session.invalidated(panel.rowRects[0][kPanelSlots]));
    // A row frame beyond the stored rows is no row selector.
    clickRow(2);
    EXPECT_EQ(panel.currentRow, 1);
}

TEST_P(PanelClicks, ClearAllDropsTheStoredRowsAndFreesTheirEtalons) {
    clickCell(0);
    clickCell(1);
    clickButton(kAcceptButton);
    // Empties the strip for both kinds, so that etalon 6 stands alone in it, assembled but not
    // accepted, when Clear All comes.
    clickButton(kDeleteAllButton);
    clickCell(5);
    clickButton(kClearAllButton);
    EXPECT_EQ(panel.rows, 0);
    EXPECT_TRUE(session.invalidated(panel.rowRects[0][kPanelSlots]));
    if (alphabets) {
        EXPECT_EQ(panel.length, 0) << "the alphabet being assembled goes with them";
        // Etalons 1 and 2 were in the stored row and 6 was in the strip, so this covers both
        // places an etalon can be released from.
        for (int etalon : {1, 2, 6}) EXPECT_FALSE(inAlphabet(session.state, etalon)) << etalon;
        EXPECT_TRUE(session.invalidated(panel.paletteRects[5]));
        clickCell(5);
        EXPECT_EQ(assembled(panel), (std::vector<int32_t>{6})) << "a released etalon takes clicks again";
    } else {
        // For subsets Clear All touches the stored rows and leaves the strip alone.
        EXPECT_EQ(assembled(panel), (std::vector<int32_t>{6}));
    }
}

TEST_P(PanelClicks, CurrentRowOnRed) {
    for (int row = 0; row < 3; ++row) {
        // Needed for subsets, where Accept keeps the entries and each row would otherwise grow by
        // one.
        clickButton(kDeleteAllButton);
        clickCell(row);
        clickButton(kAcceptButton);
    }
    const auto reds = [&](int row) { return countColour(session, panel.rowRects[row][kPanelSlots], rgb(255, 0, 0)); };
    // The last accepted row is current, so row 2 starts out red. The threshold asks for a drawn
    // area of red and not a few stray pixels.
    EXPECT_GT(reds(2), 100);
    EXPECT_EQ(reds(0), 0);
    clickRow(0);
    EXPECT_GT(reds(0), 100);
    EXPECT_EQ(reds(2), 0);
}

TEST_P(PanelClicks, ButtonsInTwoGroupsAndTheCaptionAboveTheStrip) {
    const InclusiveRect* b = panel.buttonRects;
    const InclusiveRect strip = session.state.panelBoxRect;
    // The alphabet panel has the Quick button in addition to the six that both kinds share.
    EXPECT_EQ(panel.laidOut.buttons, alphabets ? 7 : 6);
    EXPECT_EQ(b[kDeleteAllButton].left, strip.left);
    EXPECT_LT(b[kDeleteAllButton].right, b[kDeleteButton].left);
    EXPECT_LT(b[kDeleteButton].right, b[kAcceptButton].left);
    EXPECT_LT(b[kAcceptButton].right, b[kClearAllButton].left);
    // The last button of the left group depends on the kind. The right group must start beyond it
    // and end flush with the strip.
    const PanelButton lastOnLeft = alphabets ? kQuickButton : kClearAllButton;
    if (alphabets) {
        EXPECT_LT(b[kClearAllButton].right, b[kQuickButton].left);
    }
    EXPECT_LT(b[lastOnLeft].right, b[kCancelButton].left);
    EXPECT_LT(b[kCancelButton].right, b[kOkButton].left);
    EXPECT_EQ(b[kOkButton].right, strip.right);
    EXPECT_GT(b[kDeleteAllButton].top, strip.bottom);

    // The caption's text is in the line between the palette box and the strip.
    int ink = 0;
    for (int y = strip.top - session.state.layout.lineHeight; y < strip.top; ++y)
        for (int x = strip.left; x < strip.left + 150; ++x) ink += session.host.frame.colorAt(x, y) == rgb(0, 0, 0);
    EXPECT_GT(ink, 30);
}

TEST_P(PanelClicks, ButtonEdgesAreInsideAndOnePixelBeyondIsNot) {
    const InclusiveRect deleteAll = button(kDeleteAllButton);
    const struct {
        Point at;
        bool hit;
    } cases[] = {
        {{deleteAll.left, deleteAll.top}, true},
        {{deleteAll.right, deleteAll.bottom}, true},
        {{deleteAll.right + 1, deleteAll.bottom}, false},
        {{deleteAll.left, deleteAll.bottom + 1}, false},
    };
    // Each round adds a different etalon, because an alphabet would refuse a repeated one. A hit
    // on Delete All empties the strip; the two misses leave it with {3} and then {3, 4}.
    for (int k = 0; k < 4; ++k) {
        clickCell(k);
        session.clickAt(cases[k].at);
        EXPECT_EQ(panel.length == 0, cases[k].hit) << cases[k].at.x << "," << cases[k].at.y;
    }
}

TEST_P(PanelClicks, NothingOfAPanelThatIsNotShownTakesClicks) {
    const InclusiveRect cell = panel.paletteRects[0];
    // The view changes without a repaint yet: the old panel's cells are not there.
    session.state.dwViewMode = alphabets ? kViewSubsetPanel : kViewAlphabetPanel;
    // The press goes straight to the window. session.click would bring in a repaint of its own,
    // and the test is about the moment before one.
    session.window.buttonDown(session.host, middleOf(cell).x, middleOf(cell).y, kMouseLeftButton);
    EXPECT_EQ(session.state.subsetPanel.length, 0);
    EXPECT_EQ(session.state.alphabetPanel.length, 0);
}

TEST_P(PanelClicks, FailedButtonStorageDrawsNothingAndTheNextRepaintRecovers) {
    // Copied because the panel's rectangles are freed on the next line, and the same spot is
    // clicked twice later.
    const InclusiveRect cell = panel.paletteRects[0];
    // With its storage gone, the panel has to be allocated afresh by the next repaint, which is
    // where the failure is injected.
    freeSelectionPanel(panel);
    session.host.invalidateAll(true);
    failNthAllocation(8);  // the seven blocks of the preparation, then the buttons
    repaintHeadless(session.host);
    // Switches the injected failure off again. Left on, it could strike the recovery below or a
    // later test.
    failNthAllocation(0);
    ASSERT_EQ(session.host.messages.size(), 1u);
    EXPECT_EQ(session.host.messages[0].text, alphabets ? "Нет памяти для ButtonsWhileSelectedAlphabetRect!"
                                                       : "Нет памяти для ButtonsWhileSelectedSubsetRect!");
    // Zero buttons laid out marks the panel as not ready, and the click that follows must be
    // ignored although the cell was valid before.
    EXPECT_EQ(panel.laidOut.buttons, 0);
    session.click(cell);
    EXPECT_EQ(panel.length, 0);

    session.host.invalidateAll(true);
    repaintHeadless(session.host);
    session.click(cell);
    EXPECT_EQ(panel.length, 1);
}

TEST_P(PanelClicks, OkWithNothingStoredKeepsThePanelOtherwiseTheNextSeriesIsProcessed) {
    const int32_t panelView = session.state.dwViewMode;
    // These two are assembled but not accepted, and OK does not store them by itself, so the first
    // OK has nothing to process.
    clickCell(2);
    clickCell(3);
    clickButton(kOkButton);
    EXPECT_EQ(session.state.dwViewMode, panelView) << "nothing stored yet";
    EXPECT_TRUE(session.invalidated(panel.rowRects[0][kPanelSlots]));
    clickButton(kAcceptButton);
    clickButton(kOkButton);
    EXPECT_EQ(session.state.dwViewMode, kViewResult);
    EXPECT_TRUE(session.host.messages.empty());
    EXPECT_EQ(session.state.lpChainsHeader->wDescribed, 2);
}

TEST_P(PanelClicks, CancelDropsTheSubsetsButActsAsOkOnTheAlphabets) {
    clickCell(0);
    clickCell(1);
    clickButton(kAcceptButton);
    // With the row {1, 2} stored, Cancel on the alphabets keeps it and processes a series. On the
    // subsets it drops the row and the strip, so nothing is left to process.
    clickButton(kCancelButton);
    if (alphabets) {
        EXPECT_EQ(session.state.dwViewMode, kViewResult);
        EXPECT_EQ(panel.rows, 1);
        EXPECT_EQ(session.state.lpSeriesHeader->wAlphabets, 1);
        EXPECT_EQ(session.state.lpChainsHeader->wDescribed, 2);
    } else {
        EXPECT_EQ(panel.rows, 0);
        EXPECT_EQ(panel.length, 0);
        EXPECT_EQ(session.state.lpSeriesHeader->wSubsets, 0);
        EXPECT_EQ(session.state.lpChainsHeader->wDescribed, 0);
        EXPECT_EQ(session.state.dwViewMode, kViewSubsetPanel) << "with no subset left the panel asks again";
    }
}

TEST(AlphabetPanelClicks, QuickWithTheWholeListStoresFiveAlphabetsAndMakesTheFifthCurrent) {
    OpenWindow session;
    ASSERT_TRUE(session.started);
    ASSERT_EQ(session.state.dwViewMode, kViewAlphabetPanel);
    session.click(alphabetButton(session, kQuickButton));

    const SelectionPanel& panel = session.state.alphabetPanel;
    ASSERT_EQ(panel.rows, 5);
    // Quick deals the required list out in pairs, one pair to each alphabet in turn, and goes
    // round again while entries remain. Row 0 gets 1, 2 in the first round and 11, 12 in the
    // second; row 4 gets 9, 10 and then 19, 20.
    const std::vector<int32_t> expected[] = {
        {1, 2, 11, 12}, {3, 4, 13, 14}, {5, 6, 15, 16}, {7, 8, 17, 18}, {9, 10, 19, 20}};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(storedRow(panel, row), expected[row]) << row;
    EXPECT_EQ(panel.currentRow, 5);
    EXPECT_EQ(panel.length, 0);
    for (int etalon = 1; etalon <= 20; ++etalon) EXPECT_TRUE(inAlphabet(session.state, etalon)) << etalon;
    // Every palette cell and every row frame is asked to be repainted.
    for (int k = 0; k < 20; ++k) EXPECT_TRUE(session.invalidated(panel.paletteRects[k])) << k;
    for (int row = 0; row < 10; ++row) EXPECT_TRUE(session.invalidated(panel.rowRects[row][10]));
}

TEST(AlphabetPanelClicks, QuickStaysInsideTheRequiredListAndTheAlphabet) {
    // With 7 required and 5 alphabets the pairs are 1-2, 3-4, 5-6 and then 7 alone. The fifth
    // alphabet would get nothing and is not stored, so four rows are expected.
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
        OpenWindow session;
        requireOnly(session, c.required);
        session.state.quickAlphabets = c.quick;
        session.click(alphabetButton(session, kQuickButton));
        const SelectionPanel& panel = session.state.alphabetPanel;
        // The loop indexes the expected rows by the panel's count, so the test stops if the two
        // differ.
        ASSERT_EQ(panel.rows, static_cast<int32_t>(c.alphabets.size())) << c.required << "/" << c.quick;
        std::set<int32_t> placed;
        for (int row = 0; row < panel.rows; ++row) {
            EXPECT_EQ(storedRow(panel, row), c.alphabets[row]) << c.required << "/" << c.quick;
            placed.insert(c.alphabets[row].begin(), c.alphabets[row].end());
        }
        EXPECT_EQ(panel.currentRow, panel.rows);
        // Checked both ways: a placed etalon must carry the flag, and one left over, such as 11 to
        // 20 in the third case, must not.
        for (int etalon = 1; etalon <= 20; ++etalon)
            EXPECT_EQ(inAlphabet(session.state, etalon), placed.count(etalon) == 1) << etalon;
    }
}

TEST(AlphabetPanelDrawing, PaletteCellOfAnAssembledEtalonIsDimmed) {
    OpenWindow session;
    const SelectionPanel& panel = session.state.alphabetPanel;
    const InclusiveRect cell = panel.paletteRects[2];
    // Taken before the click, so the grey found afterwards can only come from the dimming.
    EXPECT_EQ(countColour(session, cell, rgb(203, 203, 203)), 0);
    EXPECT_GT(countColour(session, cell, rgb(0, 0, 0)), 0);
    session.click(cell);
    EXPECT_GT(countColour(session, cell, rgb(203, 203, 203)), 100);
    EXPECT_GT(countColour(session, cell, rgb(63, 63, 63)), 0);
    // The neighbouring cell keeps its normal colours, which shows that the dimming stops at the
    // clicked one.
    EXPECT_GT(countColour(session, panel.paletteRects[3], rgb(0, 0, 0)), 0);
    EXPECT_EQ(countColour(session, panel.paletteRects[3], rgb(203, 203, 203)), 0);
}

TEST(SubsetPanelDrawing, PlainFormSlotsFollowTheSeriesTupleFormHasTen) {
    OpenWindow session;
    session.command(kMenuSeriesFixedTuples);
    session.command(kMenuTaskDetection);  // tuple detection: the plain form
    // Set before the panel is shown, because the plain strip takes its number of slots from the
    // series at that point.
    session.state.lpSeriesHeader->wMaxPulses = 6;
    session.command(kMenuSelectSetOfPulses);
    const SelectionPanel& panel = session.state.subsetPanel;
    EXPECT_EQ(panel.laidOut.stripSlots, 6);
    EXPECT_EQ(panel.laidOut.buttons, 4);
    EXPECT_EQ(panel.laidOut.listRows, 0);
    const Color grey = rgb(160, 160, 160);
    EXPECT_EQ(session.host.frame.colorAt(panel.slotRects[5].left, panel.slotRects[5].top + 5), grey);
    // Looks past the sixth slot, where a seventh would begin, and must not find the outline's grey
    // there.
    const int seventhLeft = panel.slotRects[5].right + 10;
    EXPECT_NE(session.host.frame.colorAt(seventhLeft + 1, panel.slotRects[5].top + 5), grey);
    const InclusiveRect* b = panel.buttonRects;
    EXPECT_LT(b[kDeleteButton].right, b[kCancelButton].left) << "the plain row runs from the left in order";
    EXPECT_LT(b[kCancelButton].right, b[kOkButton].left);

    // The same window now changes to the form that keeps rows. panel is a reference, so it shows
    // the new layout: ten slots and the two extra buttons.
    session.command(kMenuTaskRecognition);
    session.command(kMenuSelectSetOfPulses);
    EXPECT_EQ(panel.laidOut.stripSlots, 10);
    EXPECT_EQ(panel.laidOut.buttons, 6);
    EXPECT_EQ(session.host.frame.colorAt(panel.slotRects[9].left, panel.slotRects[9].top + 5), grey);
}

TEST(OpenWindows, FromStartUpQuickAndNextProcessAnAlphabetRecognition) {
    OpenWindow session;
    session.click(alphabetButton(session, kQuickButton));
    session.click(session.state.layout.nextButtonRect);

    const AppState& state = session.state;
    EXPECT_EQ(state.dwViewMode, kViewResult);
    EXPECT_TRUE(session.host.messages.empty());
    const SeriesHeader& series = *state.lpSeriesHeader;
    EXPECT_EQ(series.wAlphabets, 5);
    EXPECT_EQ(series.wAlphabetNumber, 5);
    ASSERT_GT(series.wImpulseQuantity, 0);
    // Quick leaves the fifth alphabet current, and that one is {9, 10, 19, 20}. A pulse with
    // another etalon would mean the wrong alphabet was used.
    for (int i = 0; i < series.wImpulseQuantity; ++i)
        EXPECT_TRUE(std::set<int>({9, 10, 19, 20}).count(series.lpEtalonNumbers[i])) << i;
    EXPECT_EQ(state.lpChainsHeader->wDescribed, 2);
    EXPECT_EQ(state.lpChainsHeader->wTaskType, kTaskAlphabet);
    EXPECT_GT(state.lpChainsHeader->wPretenders, 0);
}

TEST(OpenWindows, NextWithoutAnyAlphabetKeepsThePanel) {
    OpenWindow session;
    session.click(session.state.layout.nextButtonRect);
    EXPECT_EQ(session.state.dwViewMode, kViewAlphabetPanel);
    EXPECT_EQ(session.state.lpChainsHeader->wDescribed, 0);
}

TEST(OpenWindows, ByClicksOnTheSubsetPanelATupleRecognitionIsProcessed) {
    OpenWindow session;
    showTupleRecognition(session);
    ASSERT_EQ(session.state.dwViewMode, kViewSubsetPanel);
    SelectionPanel& panel = session.state.subsetPanel;
    for (int k : {0, 1, 2}) session.click(panel.paletteRects[k]);
    session.click(panel.buttonRects[kAcceptButton]);
    // Accept leaves the subset in the strip, so without this the second row would be {1, 2, 3, 4,
    // 5}.
    session.click(panel.buttonRects[kDeleteAllButton]);
    for (int k : {3, 4}) session.click(panel.paletteRects[k]);
    session.click(panel.buttonRects[kAcceptButton]);
    session.click(panel.buttonRects[kOkButton]);

    const AppState& state = session.state;
    EXPECT_EQ(state.dwViewMode, kViewResult);
    EXPECT_TRUE(session.host.messages.empty());
    const SeriesHeader& series = *state.lpSeriesHeader;
    // Two subsets were stored, {1, 2, 3} and {4, 5}. The last accepted is current, so the series
    // has subset size 2 and begins with etalon 4.
    EXPECT_EQ(series.wSubsets, 2);
    EXPECT_EQ(series.wSubsetSize, 2);
    EXPECT_EQ(series.lpSubset[0], 4);
    EXPECT_EQ(state.lpChainsHeader->wDescribed, 2);
    EXPECT_EQ(state.lpChainsHeader->wSeriesType, kSeriesUnfixedTuples);
}

TEST(EtalonSetClicks, NextToTheSubsetPanelRepaintsAtOnce) {
    OpenWindow session;
    session.command(kMenuTaskDetection);
    session.command(kMenuSeriesFixedTuples);
    session.state.dwViewMode = kViewEtalonSet;
    session.host.invalidateAll(true);
    repaintHeadless(session.host);
    // Forgets the requests made by the setup, so the check after the press sees what the press
    // itself asked for.
    session.host.invalidations.clear();
    // Sent directly to the window so that the repaint request can be examined before the repaint
    // happens. The repaint after it is then the one that lays out the subset panel.
    session.window.buttonDown(session.host, middleOf(session.state.layout.nextButtonRect).x,
                              middleOf(session.state.layout.nextButtonRect).y, kMouseLeftButton);
    EXPECT_EQ(session.state.dwViewMode, kViewSubsetPanel);
    EXPECT_TRUE(session.invalidated(session.state.layout.workAreaRect));
    repaintHeadless(session.host);
    EXPECT_EQ(session.state.subsetPanel.laidOut.stripSlots, 10);
}
