#include <gtest/gtest.h>

#include <vector>

#include "detect/chains_header.h"
#include "draw/series_view_layout.h"
#include "model/series_header.h"
#include "resources/command_ids.h"
#include "shell/commands/panel_commands.h"
#include "shell/commands/repaint_commands.h"
#include "state/selection_panels.h"
#include "window_fixture.h"

namespace {

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kNoisyBlue = rgb(0, 0, 255);

int taskCommand(int task) {
    switch (task) {
        case 1:
            return kMenuTaskDetection;
        case 2:
            return kMenuTaskRecognition;
        case 4:
            return kMenuTaskJoint;
        case 64:
            return kMenuTaskSeriesProcessing;
        default:
            return 0;  // 48 is the start-up task
    }
}

int seriesTypeCommand(int type) {
    switch (type) {
        case 1:
            return kMenuSeriesFixedWhole;
        case 2:
            return kMenuSeriesFixedCutOff;
        case 4:
            return kMenuSeriesUnfixedWhole;
        case 8:
            return kMenuSeriesUnfixedCutOff;
        case 36:
            return kMenuSeriesFixedTuples;
        default:
            return kMenuSeriesUnfixedTuples;
    }
}

// The selections a task reads, assembled on the panels as a user would; the tuple tasks
// go on from the subset panel, the others from the etalon set or the alphabet panel.
void assembleSelections(OpenWindow& open, int task, int type) {
    AppState& state = open.state;
    if (type == 36 || type == 40) {
        open.show(kViewSubsetPanel);
        for (int etalon : {3, 5}) addEtalonToSelection(open.host, etalon, state.subsetPanel, state);
        acceptSelection(state.subsetPanel);
        clearSelection(open.host, state.subsetPanel, state);
        for (int etalon : {7, 8, 9}) addEtalonToSelection(open.host, etalon, state.subsetPanel, state);
        acceptSelection(state.subsetPanel);
    }
    if (task == 48) {
        open.show(kViewAlphabetPanel);
        for (int etalon : {1, 2}) addEtalonToSelection(open.host, etalon, state.alphabetPanel, state);
        acceptSelection(state.alphabetPanel);
        for (int etalon : {3, 4}) addEtalonToSelection(open.host, etalon, state.alphabetPanel, state);
        acceptSelection(state.alphabetPanel);
    } else if (computeTaskCase(state.wTaskType, state.wSeriesType) != kTaskCaseTupleDetection &&
               computeTaskCase(state.wTaskType, state.wSeriesType) != kTaskCaseTupleRecognition) {
        open.show(kViewEtalonSet);
    }
}

bool anyPixel(const PixelBuffer& frame, const InclusiveRect& area, Color colour) {
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (frame.colorAt(x, y) == colour) return true;
    return false;
}

}  // namespace

// Every task on every series type, from the menu commands through the selections to Next
// clicked twice: the state after each run, the repaint the run asked for, and what the
// result view drew where its layout puts the graphs.
TEST(InteractiveLoop, EveryTaskOnEverySeriesTypeByMenuAndNextClicks) {
    for (int task : {1, 2, 4, 64, 48}) {
        for (int type : {1, 2, 4, 8, 36, 40}) {
            SCOPED_TRACE(testing::Message() << "task " << task << ", series type " << type);
            OpenWindow open;
            AppState& state = open.state;
            open.command(seriesTypeCommand(type));
            if (taskCommand(task) != 0) open.command(taskCommand(task));
            assembleSelections(open, task, type);
            const uint16_t taskCase = computeTaskCase(state.wTaskType, state.wSeriesType);

            for (int run = 1; run <= 2; ++run) {
                const InclusiveRect workArea = state.layout.workAreaRect;
                const uint32_t sequenceState = state.dwSequenceRandomState;
                open.click(state.layout.nextButtonRect);
                ASSERT_EQ(state.dwViewMode, kViewResult) << "run " << run;
                EXPECT_NE(state.dwSequenceRandomState, sequenceState);
                const ChainsHeader& chains = *state.lpChainsHeader;
                EXPECT_EQ(chains.wDescribed, 2);
                EXPECT_EQ(chains.wTaskType, taskCase);
                EXPECT_EQ(chains.wSeriesType, type);
                EXPECT_EQ(state.wTaskCase, taskCase);
                EXPECT_TRUE(open.host.messages.empty());

                // The processing asked for its view to be redrawn, with the texts that run
                // on past the work area.
                const Rect expected = open.host.clientRect();
                bool viewAsked = false;
                for (const RecordedInvalidation& asked : open.host.invalidations)
                    viewAsked = viewAsked || asked.rect == expected;
                EXPECT_TRUE(viewAsked);

                const SeriesViewLayout v = layoutSeriesView(state.layout.workAreaRect, state.layout.lineHeight,
                                                            state.wRequiredNumber, taskCase == 48, false);
                const PixelBuffer& frame = open.host.frame;
                const InclusiveRect& noisy = v.graphs[1];
                if (taskCase == 64 && (type == 36 || type == 40)) {
                    // Series processing has no picture of tuple series.
                    EXPECT_EQ(frame.colorAt(v.graphs[0].left, v.graphs[0].top), kWhite);
                    EXPECT_FALSE(anyPixel(frame, noisy, kNoisyBlue));
                    continue;
                }
                EXPECT_EQ(frame.colorAt(v.graphs[0].left, v.graphs[0].top), kBlack);  // the axis
                EXPECT_TRUE(anyPixel(frame, noisy, kNoisyBlue));
                EXPECT_EQ(frame.colorAt(workArea.left, workArea.top + 3), kBlack);  // the frame
                if (task == 48) {
                    EXPECT_EQ(state.layout.alphabetLegendsLaidOut, 2);
                }
                if (taskCase == 40) {
                    EXPECT_EQ(state.layout.subsetLegendsLaidOut, 2);
                }
            }
        }
    }
}
