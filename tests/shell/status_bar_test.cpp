// The status bar's line, the tooltips and the values under the mouse, on the running
// window of a headless host (which keeps the status bar's last line).
#include <gtest/gtest.h>

#include <string>

#include "draw/series_graphs.h"
#include "draw/series_view.h"
#include "model/series_header.h"
#include "resources/command_ids.h"
#include "shell/input/tool_tips.h"
#include "shell/window/status_line.h"
#include "state/params_header.h"
#include "state/selection_panels.h"
#include "window_fixture.h"

namespace {

// Letters stand for etalon numbers, a for 1 up to t for 20.
constexpr const char* kAllRequired = "required: a b c d e f g h i j k l m n o p q r s t";

// Takes etalon numbers counted from 1: {2, 4} sets EtalonFlags[1] and EtalonFlags[3], shown as b
// and d. The flags are written first because the list is rebuilt from them. Nothing is repainted
// and no status line is sent, so a caller that needs either must cause it.
void requireOnly(AppState& state, std::initializer_list<int> etalons) {
    for (uint16_t& flags : state.EtalonFlags) flags = 0;
    for (int e : etalons) state.EtalonFlags[e - 1] = kEtalonRequired;
    rebuildRequiredList(state);
}

// The window in the result view of a processed series of joint detection and
// identification, all etalons required.
struct ProcessedWindow : OpenWindow {
    // The base class has already started and painted the window. The etalon set is shown before
    // the click because the click aims at the rectangle of the Next button in the latest layout.
    ProcessedWindow() {
        command(kMenuTaskJoint);
        show(kViewEtalonSet);
        click(state.layout.nextButtonRect);
    }
    // Sends the bare mouse move without a repaint, so a test can see in the host's invalidations
    // whether the move asked for one.
    void move(Point at) { window.mouseMove(host, at.x, at.y, 0); }
};

}  // namespace

TEST(StatusBar, TellsTaskSeriesTypeRequiredEtalonsLengthAndNoiseAfterEveryChange) {
    OpenWindow open;
    EXPECT_EQ(open.host.statusText, std::string("Alphabet Recognition  |  known number of whole pulses  |  ") +
                                        kAllRequired + "  |  length 1200  |  noise 20");
    // The rows run in order on one window, so each builds on the state left by the one before.
    // Detection cuts the required list down to a, and it stays a when the task changes to joint;
    // the cut-off type chosen in the second row likewise still shows in the third.
    const struct {
        int command;
        const char* line;
    } cases[] = {
        {kMenuTaskDetection, "Detection  |  known number of whole pulses  |  required: a  |  length 1200  |  noise 20"},
        {kMenuSeriesUnfixedCutOff,
         "Detection  |  unknown number of cut-off pulses  |  required: a  |  length 1200  |  noise 20"},
        {kMenuTaskJoint,
         "Joint Detection and Identification  |  unknown number of cut-off pulses  |  required: a  |  length 1200  |  "
         "noise 20"},
        {kMenuSeriesFixedTuples,
         "Joint Detection and Identification  |  known number of whole pulses tuples  |  required: a  |  length 1200  "
         "|  noise 20"},
        {kMenuTaskSeriesProcessing,
         "Series Processing  |  known number of whole pulses tuples  |  required: a  |  length 1200  |  noise 20"},
    };
    for (const auto& c : cases) {
        open.command(c.command);
        EXPECT_EQ(open.host.statusText, c.line) << c.command;
    }
}

TEST(StatusBar, FollowsTheRequiredEtalonsAndTheValuesTheNextSeriesTakes) {
    OpenWindow open;
    open.command(kMenuTaskRecognition);
    open.show(kViewEtalonSet);
    requireOnly(open.state, {2, 4});
    // Cell 1 belongs to etalon 2, so this click drops b from b and d. The click on cell 3 below
    // drops d, and the empty list then reads "none".
    open.click(open.state.layout.etalonCellRect[1]);
    EXPECT_NE(open.host.statusText.find("  |  required: d  |  "), std::string::npos) << open.host.statusText;
    open.click(open.state.layout.etalonCellRect[3]);
    EXPECT_NE(open.host.statusText.find("  |  required: none  |  "), std::string::npos) << open.host.statusText;

    // Values requested for the next series follow the current ones in brackets.
    open.state.dwSeriesLengthRequested = 600;
    // These fields are written directly, without a window event, so the host's last line would be
    // out of date. The line is therefore asked for afresh below.
    open.state.wNoiseLevelRequested = 50;
    EXPECT_TRUE(statusLine(open.state).ends_with("  |  length 1200 (next 600)  |  noise 20 (next 50)"))
        << statusLine(open.state);
}

TEST(StatusBar, AValuePanelClickMakesTheSeriesWithItsValue) {
    ProcessedWindow open;
    ASSERT_EQ(open.state.dwViewMode, kViewResult);
    // Item 1 stands for length 600 and item 2 of the noise panel for 50. The second rectangle is
    // read after the first click has repainted, so it comes from the new layout.
    open.click(open.state.layout.seriesLengthItemRect[1]);
    open.click(open.state.layout.noiseLevelItemRect[2]);
    // The line ending without a "(next ...)" part shows that the values were taken by a series and
    // are not still waiting.
    EXPECT_TRUE(open.host.statusText.ends_with("  |  length 600  |  noise 50")) << open.host.statusText;
}

TEST(StatusBar, ASeriesOfATypedSequenceIsNamedAfterItsKind) {
    OpenWindow open;
    for (const auto& [type, name] :
         {std::pair{kSeriesFixedUserSequence, "known number of whole pulses, typed sequence"},
          std::pair{kSeriesUnfixedUserSequence, "unknown number of whole pulses, typed sequence"}}) {
        open.state.wSeriesType = type;
        // The separators on both sides make the name fill its whole field. Without the leading
        // one, "known number of whole pulses, typed sequence" would also be found inside the
        // "unknown number" text.
        EXPECT_NE(statusLine(open.state).find(std::string("  |  ") + name + "  |  "), std::string::npos) << type;
    }
}

TEST(ToolTips, NameTheControlUnderThePointAndWhatAClickDoes) {
    OpenWindow open;
    // A reference to the live state, so the rectangles read through it follow the later commands
    // and repaints.
    const AppState& s = open.state;
    // The alphabet panel of the start.
    const SelectionPanel& panel = s.alphabetPanel;
    // Guards the button rectangles used below, which mean something once the panel has been laid
    // out with those buttons.
    ASSERT_GE(panel.laidOut.buttons, 7);
    EXPECT_EQ(toolTipAt(s, middleOf(panel.paletteRects[2])), "Etalon c: add it to the selection");
    EXPECT_EQ(toolTipAt(s, middleOf(panel.buttonRects[kQuickButton])),
              "Quick: make alphabets of the required etalons (Q)");
    EXPECT_EQ(toolTipAt(s, middleOf(panel.buttonRects[kDeleteButton])), "Delete: remove the marked entries (Del)");
    // Taking etalon c changes the tip at the very same point, from an offer to add it to a note
    // that it is taken.
    open.click(panel.paletteRects[2]);
    EXPECT_EQ(toolTipAt(s, middleOf(panel.paletteRects[2])), "Etalon c: taken already");
    EXPECT_EQ(toolTipAt(s, middleOf(s.layout.nextButtonRect)), "Next: make and process the next series (Enter)");

    // The etalon set of recognition and of detection.
    open.command(kMenuTaskRecognition);
    open.show(kViewEtalonSet);
    requireOnly(open.state, {1, 2});
    open.repaintAll();
    // The points are computed when this array is built, so the repaint has to come before it. The
    // last two rows expect no tip: one point lies in the corner of the work area, the other
    // outside the window.
    const struct {
        Point at;
        const char* tip;
    } cases[] = {
        {middleOf(s.layout.etalonCellRect[1]), "Etalon b, required: click to leave it out"},
        {middleOf(s.layout.etalonCellRect[4]), "Etalon e: click to require it"},
        {middleOf(s.layout.selectAllButtonRect), "Select All: require every etalon"},
        {middleOf(s.layout.seriesLengthItemRect[1]), "Series length 600: make and process a series of this length"},
        {middleOf(s.layout.noiseLevelItemRect[0]), "Noise level 20: make and process a series with this noise"},
        {middleOf(s.layout.exitButtonRect), "Exit"},
        {{s.layout.workAreaRect.right - 5, s.layout.workAreaRect.bottom - 5}, ""},
        {{-5, -5}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(toolTipAt(s, c.at), c.tip) << c.at.x << "," << c.at.y;
    // Etalons a and b were required until here; under detection one etalon remains, so a is named
    // as the one detected and a click on another would replace it.
    open.command(kMenuTaskDetection);
    open.repaintAll();
    EXPECT_EQ(toolTipAt(s, middleOf(s.layout.etalonCellRect[0])), "Etalon a: the etalon detected");
    EXPECT_EQ(toolTipAt(s, middleOf(s.layout.etalonCellRect[6])), "Etalon g: click to detect this etalon alone");
    // The window answers with the same text, and asking changes nothing.
    open.host.invalidations.clear();
    EXPECT_EQ(
        open.window.toolTip(open.host, middleOf(s.layout.etalonCellRect[6]).x, middleOf(s.layout.etalonCellRect[6]).y),
        "Etalon g: click to detect this etalon alone");
    // The list was emptied just before the question, so any entry here would come from asking for
    // the tip.
    EXPECT_TRUE(open.host.invalidations.empty());
}

TEST(ToolTips, TheLostDataPanelAnswersOnlyForCutOffSeries) {
    OpenWindow open;
    open.command(kMenuTaskRecognition);
    open.command(kMenuSeriesFixedCutOff);
    open.show(kViewEtalonSet);
    // The item rectangle below is usable once the panel has been laid out, hence the stop here if
    // it was not.
    ASSERT_TRUE(open.state.layout.lostDataPanelLaidOut);
    // Copied as a point, so that the same spot can be asked again after the series type changes.
    // Back on whole pulses it must give no tip, whatever the layout still holds there.
    const Point item = middleOf(open.state.layout.lostDataItemRect[2]);
    EXPECT_EQ(toolTipAt(open.state, item), "Lost data level 50%: cut-off pulses keep 50% of their energy");
    open.command(kMenuSeriesFixedWhole);
    EXPECT_EQ(toolTipAt(open.state, item), "");
}

TEST(ToolTips, TheParameterPanelsMarksTellTheirValues) {
    ProcessedWindow open;
    open.command(kMenuViewSeriesParameters);
    ASSERT_EQ(open.state.dwViewMode, kViewParamsPanel);
    const ParamsHeader& h = *open.state.lpParamsHeader;
    // The last area is indexed with wAreas - 1 below, which needs at least one area.
    ASSERT_GT(h.wAreas, 0);
    EXPECT_EQ(toolTipAt(open.state, middleOf(h.aPlusHandle)),
              "a+ = " + std::to_string(h.aPlus) + ": latest start of the first pulse; drag to change");
    EXPECT_EQ(toolTipAt(open.state, middleOf(h.bMinusHandle)),
              "b- = " + std::to_string(h.bMinus) + ": earliest start of the last pulse; drag to change");
    // Area 0 stands for wMinPulses, so the last stands for wMinPulses + wAreas - 1: a minimum of 6
    // with 25 areas would end at 30.
    const int32_t pulses = h.wMinPulses + h.wAreas - 1;
    EXPECT_EQ(toolTipAt(open.state, middleOf(h.pulsesSelectedAreas[h.wAreas - 1])),
              std::to_string(pulses) + " pulses: click to choose");
    EXPECT_EQ(toolTipAt(open.state, middleOf(h.paramsOkRect)), "OK: make the next series with these values");
    EXPECT_EQ(toolTipAt(open.state, middleOf(h.paramsCancelRect)), "Cancel: back to the series, nothing changed");
}

TEST(Readout, OverTheSeriesGraphsTheSampleAndItsValues) {
    ProcessedWindow open;
    ASSERT_EQ(open.state.dwViewMode, kViewResult);
    const SeriesHeader& series = *open.state.lpSeriesHeader;
    // The expected text includes the restored value, so the restored graph must be on show.
    ASSERT_TRUE(restoredGraphShown(series));
    const SeriesViewLayout v = *seriesViewLayout(open.state);
    const uint32_t last = series.dwSeriesSize - 1;
    // Taken before the mouse moves: the readout is appended to this line, and leaving the graphs
    // must bring it back unchanged.
    const std::string line = statusLine(open.state);
    const auto values = [&](uint32_t i) {
        return line + "  |  sample " + std::to_string(i) + ": true " + std::to_string(series.lpPureData[i]) +
               ", noisy " + std::to_string(series.lpNoisyData[i]) + ", restored " +
               std::to_string(restoredSample(series, i));
    };
    // The bounds are inclusive, so one pixel left of or below the middle graph is already outside.
    // The first two rows check that the corners themselves still count: the top left gives sample
    // 0, the bottom right of the third graph gives the last sample, and both tell all three
    // values.
    const InclusiveRect& g = v.graphs[1];
    const struct {
        Point at;
        std::string status;
    } cases[] = {
        {{v.graphs[0].left, v.graphs[0].top}, values(0)},
        {{v.graphs[2].right, v.graphs[2].bottom}, values(last)},
        {{g.left - 1, g.top}, line},
        {{g.left, g.bottom + 1}, line},
    };
    open.host.invalidations.clear();
    for (const auto& c : cases) {
        open.move(c.at);
        EXPECT_EQ(open.host.statusText, c.status) << c.at.x << "," << c.at.y;
    }
    // Moving changes nothing on screen.
    EXPECT_TRUE(open.host.invalidations.empty());
}

TEST(Readout, NoneOverTheViewsWithoutGraphs) {
    OpenWindow open;
    // The start view shows no graphs, so a point well inside the window must leave the plain line.
    open.window.mouseMove(open.host, 300, 300, 0);
    EXPECT_EQ(open.host.statusText, statusLine(open.state));
}
