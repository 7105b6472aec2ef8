/*
 * Checks layoutMainWindow against exact pixel rectangles, using made-up client sizes and text
 * metrics, so no real window is needed. Each case starts from a freshly initialised state, sets
 * the task case and series type, runs the layout and reads the result from state.layout. Rectangle
 * edges are inclusive: a width is right minus left plus one. The expected numbers are tied
 * together by gaps of 10 pixels, so changing that gap breaks several tests at once.
 */
#include <gtest/gtest.h>

#include "state/app_state.h"
#include "state/window_layout.h"

namespace {

// The layout's line height is the font height less one, so the height stored here is one more than
// the value asked for: 13 is stored as 14 and comes back as layout.lineHeight 13.
TextMetrics metricsForLine(int lineHeight) {
    TextMetrics metrics;
    metrics.height = lineHeight + 1;
    metrics.averageCharWidth = 6;
    return metrics;
}

AppState stateWithCase(uint16_t taskCase, uint16_t seriesType = kSeriesFixedWhole) {
    AppState state;
    initAppState(state);
    state.wTaskCase = taskCase;
    state.wSeriesType = seriesType;
    return state;
}

}  // namespace

TEST(WindowLayout, ThousandBySevenHundredClient) {
    AppState state = stateWithCase(kTaskAlphabet);
    layoutMainWindow(1000, 700, metricsForLine(13), state);
    const WindowLayout& layout = state.layout;
    EXPECT_EQ(layout.lineHeight, 13);
    EXPECT_EQ(layout.averageCharWidth, 6);
    EXPECT_EQ(layout.cellWidth, 153);   // (827 - 60) / 5
    EXPECT_EQ(layout.cellHeight, 157);  // (681 - 50) / 4
    EXPECT_EQ(layout.cellInnerWidth, 143);
    EXPECT_EQ(layout.cellInnerHeight, 147);
    // Five cells and six gaps take 5 * 153 + 60 = 825 pixels, hence 10..834; four rows and five
    // gaps take 4 * 157 + 50 = 678, hence 10..687.
    EXPECT_EQ(layout.workAreaRect, (InclusiveRect{10, 10, 834, 687}));
    EXPECT_EQ(layout.etalonCellRect[0], (InclusiveRect{20, 20, 172, 176}));
    // Cells repeat every 163 pixels across (153 plus the gap) and every 167 down (157 plus the
    // gap).
    EXPECT_EQ(layout.etalonCellRect[4], (InclusiveRect{20 + 4 * 163, 20, 20 + 4 * 163 + 152, 176}));
    EXPECT_EQ(layout.etalonCellRect[19], (InclusiveRect{20 + 4 * 163, 20 + 3 * 167, 824, 20 + 3 * 167 + 156}));
    EXPECT_EQ(layout.seriesLengthPanelRect, (InclusiveRect{844, 10, 990, 10 + 78 - 1}));
    EXPECT_EQ(layout.noiseLevelPanelRect, (InclusiveRect{844, 87 + 13, 990, 100 + 77}));
}

TEST(WindowLayout, ButtonSlotsWithAndWithoutTheSelectionButton) {
    struct Case {
        uint16_t taskCase;
        bool selectionSlot;
    };
    for (Case c : {Case{kTaskDetection, false}, Case{kTaskCaseTupleDetection, false},
                   Case{kTaskCaseTupleRecognition, false}, Case{kTaskAlphabet, false}, Case{kTaskRecognition, true},
                   Case{kTaskJoint, true}, Case{kTaskSeriesProcessing, true}}) {
        // A new state for each case matters: the layout leaves selectAllButtonRect alone when
        // there is no selection slot, so a reused state would show the rectangle of an earlier
        // case.
        AppState state = stateWithCase(c.taskCase);
        layoutMainWindow(1000, 700, metricsForLine(13), state);
        const WindowLayout& layout = state.layout;
        SCOPED_TRACE(c.taskCase);
        EXPECT_EQ(layout.exitButtonRect, (InclusiveRect{846, 658, 989, 689}));
        EXPECT_EQ(layout.nextButtonRect, (InclusiveRect{846, 616, 989, 647}));
        if (c.selectionSlot) {
            EXPECT_EQ(layout.selectAllButtonRect, (InclusiveRect{846, 574, 989, 605}));
            EXPECT_EQ(layout.unselectAllButtonRect, layout.selectAllButtonRect);
            EXPECT_EQ(layout.restartButtonRect, (InclusiveRect{846, 532, 989, 563}));
            // Buttons are 32 high and stacked upwards every 42 pixels. The selection slot pushes
            // the restart button from 574 up to 532, and this rectangle then spans three slots (3
            // * 32 + 2 * 10 = 116 rows) instead of two.
            EXPECT_EQ(layout.upperButtonsRect, (InclusiveRect{846, 490, 989, 605}));
        } else {
            EXPECT_EQ(layout.selectAllButtonRect, InclusiveRect{});  // left as it was
            EXPECT_EQ(layout.restartButtonRect, (InclusiveRect{846, 574, 989, 605}));
            EXPECT_EQ(layout.upperButtonsRect, (InclusiveRect{846, 532, 989, 605}));
        }
    }
}

TEST(WindowLayout, LostDataPanelOnlyForCutOffSeries) {
    for (uint16_t type : {kSeriesFixedWhole, kSeriesUnfixedWhole, kSeriesFixedTuples}) {
        AppState state = stateWithCase(kTaskAlphabet, type);
        layoutMainWindow(1000, 700, metricsForLine(13), state);
        EXPECT_EQ(state.layout.lostDataPanelRect, InclusiveRect{}) << type;
    }
    for (uint16_t type : {kSeriesFixedCutOff, kSeriesUnfixedCutOff}) {
        AppState state = stateWithCase(kTaskAlphabet, type);
        layoutMainWindow(1000, 700, metricsForLine(13), state);
        EXPECT_EQ(state.layout.lostDataPanelRect, (InclusiveRect{844, 190, 990, 267})) << type;
    }
}

TEST(WindowLayout, ClientTooSmallForTheGridGetsLeastCellsInsteadOfWrappedOnes) {
    AppState state = stateWithCase(kTaskAlphabet);
    layoutMainWindow(200, 60, metricsForLine(13), state);
    EXPECT_EQ(state.layout.cellWidth, 1);
    EXPECT_EQ(state.layout.cellHeight, 1);
    EXPECT_EQ(state.layout.cellInnerWidth, 0);
    EXPECT_EQ(state.layout.cellInnerHeight, 0);
    // With cells held at 1 pixel, the work area is just the gaps plus the cells: 5 + 60 = 65 wide
    // and 4 + 50 = 54 high, which may exceed the client.
    EXPECT_EQ(state.layout.workAreaRect, (InclusiveRect{10, 10, 10 + 65 - 1, 10 + 54 - 1}));
}
