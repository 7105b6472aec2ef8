/*
 * Checks the parameter header and the panel that edits it, first by calling the header's functions
 * directly, then by driving a window on a headless host with pointer moves, clicks and typed text.
 * getParamsHeader derives bounds, pulse limits and selection areas from a series; the panel draws
 * them and the pointer changes that same header. Edits stay there until OK takes the Tmin and the
 * number of pulses into the application state and makes a series, or Cancel drops them. The tests
 * repaint after a change before they read changed pixels or drawn lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"
#include "resources/command_ids.h"
#include "shell/commands/repaint_commands.h"
#include "state/params_header.h"
#include "window_fixture.h"

namespace {

// Fills in five numbers and builds no pulse or sample arrays, so the result suits getParamsHeader
// but not code that walks the pulses.
SeriesHeader seriesOf(uint32_t length, uint16_t n, uint16_t tmin, uint16_t tmax, uint16_t pulses) {
    SeriesHeader series{};
    series.dwSeriesSize = length;
    series.wImpulseSize = n;
    series.wTmin = tmin;
    series.wTmax = tmax;
    series.wImpulseQuantity = pulses;
    return series;
}

// The running window with the parameter panel open and drawn.
struct PanelWindow : OpenWindow {
    PanelWindow() : OpenWindow({0, 0, 1000, 700}) {
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor cannot
        // do that; a window that did not start is reported and the test goes on.
        EXPECT_TRUE(started);
        state.wTaskType = kTaskJoint;  // the next series needs no alphabet
        command(kMenuViewSeriesParameters);
    }

    void repaint() { repaintHeadless(host); }
    ParamsHeader& header() { return *state.lpParamsHeader; }
    // Reports no button even in the middle of a drag, so in these tests a drag has to go on
    // without the move saying that the button is held.
    void move(int x, int y) { window.mouseMove(host, x, y, 0); }
    void down(int x, int y) { window.buttonDown(host, x, y, kMouseLeftButton); }
    void up(int x, int y) { window.buttonUp(host, x, y, 0); }
    Color at(int x, int y) const { return host.frame.colorAt(x, y); }
};

// A point on the line as drawn, away from the handles (which are tried first).
Point onTheLine(const ParamsLine& line, const ParamsHeader& h) {
    // Used as a divisor below, so the two ends of the line must differ in x.
    const int d = line.x2 - line.x1;
    for (int eighth = 1; eighth < 8; ++eighth) {
        const int x = line.x1 + d * eighth / 8;
        // Adding d before dividing by 2 * d rounds to the nearest pixel. For a line from (0, 100)
        // to (80, 60), x = 10 gives 60 + (80 + 2 * 70 * 40) / 160 = 60 + 35 = 95.
        const Point p{x, line.y2 + (d + 2 * (line.x2 - x) * (line.y1 - line.y2)) / (2 * d)};
        if (!h.aPlusHandle.contains(p) && !h.bMinusHandle.contains(p)) return p;
    }
    // Marks the test as failed without stopping it; the caller goes on with the empty point
    // returned below.
    ADD_FAILURE() << "the line runs along the handles";
    return {};
}

}  // namespace

TEST(ParamsHeader, TakesTheSeriesConstraints) {
    HeadlessHost host;
    const SeriesHeader series = seriesOf(1200, 20, 40, 181, 18);
    const long before = liveAllocationCount();
    ParamsHeader* header = getParamsHeader(host, &series, nullptr);
    ASSERT_NE(header, nullptr);
    // With n = 20, b = 1200 - 20 = 1180, aPlus = 181 - 20 = 161 and bMinus = 1180 - 161 = 1019. At
    // Tmin at most 1180 / 40 + 1 = 30 pulses fit; at Tmax at least (1019 - 161 + 180) / 181 + 1 =
    // 6 are needed. One area for each number from 6 to 30 makes 25.
    EXPECT_EQ(header->wMinPulses, 6);
    EXPECT_EQ(header->wMaxPulses, 30);
    EXPECT_EQ(header->wAreas, 25);
    EXPECT_EQ(header->a, 0);
    EXPECT_EQ(header->aPlus, 161);
    EXPECT_EQ(header->bMinus, 1019);
    EXPECT_EQ(header->b, 1180);
    EXPECT_EQ(header->wPulses, 18);
    EXPECT_EQ(header->saved.wTmin, 40);

    // Refreshed from a shorter series: the areas are reused, the edits replaced.
    header->aPlus = 5;
    const SeriesHeader shorter = seriesOf(600, 20, 40, 181, 9);
    EXPECT_EQ(getParamsHeader(host, &shorter, header), header);
    // For 600 samples the most is 580 / 40 + 1 = 15 and the bounds are 161 and 419, so the least
    // is (258 + 180) / 181 + 1 = 3. The 13 areas fit in the block reserved for 25: wAreas counts
    // those in use, wReservedAreas the capacity.
    EXPECT_EQ(header->wAreas, 15 - 3 + 1);
    EXPECT_EQ(header->wReservedAreas, 25);
    EXPECT_EQ(header->aPlus, 161);
    EXPECT_EQ(getParamsHeader(host, nullptr, header), header);  // no series: kept
    freeParamsHeader(header);
    EXPECT_EQ(liveAllocationCount(), before);
    EXPECT_TRUE(host.messages.empty());
}

TEST(ParamsHeader, AFailedAllocationIsReportedAndLeavesNothing) {
    const SeriesHeader series = seriesOf(1200, 20, 40, 181, 18);
    const long before = liveAllocationCount();
    const char* const expected[] = {"Нет памяти для newParamsHeader!",
                                    "Нет памяти для newParamsHeader->pulsesSelectedAreas!"};
    // The first allocation is the header, the second its areas. When the second fails the header
    // already exists and has to be freed again, or the count would not return to its earlier
    // value.
    for (int n = 1; n <= 2; ++n) {
        HeadlessHost host;
        failNthAllocation(n);
        EXPECT_EQ(getParamsHeader(host, &series, nullptr), nullptr);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, expected[n - 1]);
        EXPECT_EQ(host.messages[0].caption, " getParamsHeader ");
        EXPECT_EQ(liveAllocationCount(), before);
    }
    // Switches the injected failure off, so that it cannot reach a later test.
    failNthAllocation(0);
}

TEST(ParamsHeader, DistancesMustFitTheEtalonTheOtherDistanceAndThePulses) {
    HeadlessHost host;
    const SeriesHeader series = seriesOf(1200, 20, 40, 181, 18);
    ParamsHeader* h = getParamsHeader(host, &series, nullptr);
    // Tmin: at least n, at most Tmax, and 18 pulses must fit: 1180 / t + 1 >= 18.
    // Tmax: above Tmin, and 18 pulses must reach bMinus from aPlus: (858 + t - 1) / t + 1 <= 18.
    const struct {
        int t;
        bool tmin;
        bool tmax;
    } cases[] = {{19, false, false}, {20, true, false},   {40, true, false},   {41, true, false},
                 {50, true, false},  {51, true, true},    {69, true, true},    {70, false, true},
                 {181, false, true}, {1019, false, true}, {1020, false, false}};
    // The edges by the formulas above: 1180 / 69 + 1 = 18 pulses fit, but 1180 / 70 + 1 = 17 do
    // not suffice, so Tmin ends at 69. (858 + 49) / 50 + 1 = 19 is too many, (858 + 50) / 51 + 1 =
    // 18 is not, so Tmax starts at 51.
    for (const auto& c : cases) {
        EXPECT_EQ(isValidTmin(c.t, *h), c.tmin) << c.t;
        EXPECT_EQ(isValidTmax(c.t, *h), c.tmax) << c.t;
    }
    // With the bounds dragged apart the pulses must cover the whole series.
    h->bMinus = 1180;
    h->aPlus = 0;
    // The span is now 1180 in place of 858: (1180 + 68) / 69 + 1 = 19 pulses would be needed, but
    // (1180 + 69) / 70 + 1 = 18.
    EXPECT_FALSE(isValidTmax(69, *h));
    EXPECT_TRUE(isValidTmax(70, *h));
    freeParamsHeader(h);
}

TEST(ParamsPanel, EqualDistancesPutTheLinesWithinHalfAPulseAfterTheLast) {
    PanelWindow w;
    ParamsHeader& h = w.header();
    h.wTmax = h.wTmin;
    // wTmax was set directly and not through the pointer, so the repaint has to be asked for here;
    // the lines checked below are those of the new drawing.
    invalidateWorkArea(w.host, false);
    w.repaint();
    const int64_t pl = h.plotRect.left, width = h.plotRect.right - pl + 1, S = h.wMaxPulses - 1;
    // k counts half pulses: k = 2 is pulse 1 at the left edge, k = 2 * M is pulse M, and 2 * M + 1
    // lies half a pulse further. S is half the divisor, so adding it rounds to the nearest pixel.
    auto X = [&](int64_t k) { return static_cast<int>(pl + ((k - 2) * width + S) / (2 * S)); };
    const int M = h.wPulses;
    const ParamsLine* lines = h.drawn.constraintLines;
    EXPECT_EQ(lines[0].x2, X(2 * M + 1));  // the wTmax line
    EXPECT_EQ(lines[2].x2, X(2 * M + 1));  // earliest start from the first pulse
    EXPECT_EQ(lines[1].x1, X(2 * M));      // the wTmin line starts at pulse M
    EXPECT_EQ(lines[1].x2, X(2 * M + 1));
    EXPECT_EQ(lines[3].x1, X(2 * M));
    EXPECT_EQ(lines[3].x2, X(2 * M + 1));
}

TEST(ParamsPanel, ClickingMmaxRedrawsThePanelWholeWithoutTheOldPulseLine) {
    PanelWindow w;
    ParamsHeader& h = w.header();
    // Area i stands for wMinPulses + i pulses, so the last area, clicked below, is the one for
    // wMaxPulses.
    ASSERT_EQ(h.wAreas, h.wMaxPulses - h.wMinPulses + 1);
    const Point oldBottom = h.drawn.pulseLineBottom;
    const Point oldTop = h.drawn.pulseLineTop;
    const int probeY = oldBottom.y - (oldBottom.y - oldTop.y) / 3;
    ASSERT_EQ(w.at(oldBottom.x, probeY), rgb(0, 0, 0));

    // Forgets the requests made while opening, so that the single one counted below comes from the
    // click.
    w.host.invalidations.clear();
    w.down(middleOf(h.pulsesSelectedAreas[h.wAreas - 1]).x, middleOf(h.pulsesSelectedAreas[h.wAreas - 1]).y);
    EXPECT_EQ(h.wPulses, h.wMaxPulses);
    ASSERT_EQ(w.host.invalidations.size(), 1u);
    EXPECT_TRUE(w.host.invalidations[0].erase);
    // Taken before the repaint, two pixels beside the old line: the colour which the old line's
    // own pixel must have afterwards.
    const Color plot = w.at(oldBottom.x - 2, probeY);
    w.repaint();
    EXPECT_EQ(w.at(oldBottom.x, probeY), plot);
    EXPECT_EQ(w.at(h.drawn.pulseLineBottom.x, probeY), rgb(0, 0, 0));
    EXPECT_EQ(w.window.state.dwViewMode, kViewParamsPanel);
}

TEST(ParamsPanel, DraggingTheTminLineStopsAtTheLastAcceptedValue) {
    PanelWindow w;
    ParamsHeader& h = w.header();
    const Point on = onTheLine(h.tminLine, h);
    // The move comes before the press: it marks the line, captures the mouse and changes the
    // cursor, and the press then starts the drag.
    w.move(on.x, on.y);
    EXPECT_EQ(h.tminHover, 1);
    EXPECT_TRUE(w.host.captured);
    EXPECT_EQ(w.host.cursor, CursorShape::SizeNWSE);
    w.down(on.x, on.y);
    ASSERT_EQ(h.tminDrag, 1);

    // Downwards the slope grows: the first point that gives another valid wTmin.
    int y = on.y;
    while (y < h.plotRect.bottom && tminFromPoint(on.x, y, h) == h.wTmin) ++y;
    const int accepted = tminFromPoint(on.x, y, h);
    ASSERT_TRUE(isValidTmin(accepted, h));
    w.move(on.x, y);
    EXPECT_EQ(h.wTmin, accepted);
    w.repaint();
    // At the top of the plot the slope falls below the etalon length: the drag stops.
    EXPECT_FALSE(isValidTmin(tminFromPoint(on.x, h.plotRect.top, h), h));
    // A refused value does more than leave wTmin alone: it ends the drag, so the move back to a
    // valid point below must change nothing.
    w.move(on.x, h.plotRect.top);
    EXPECT_EQ(h.wTmin, accepted);
    EXPECT_EQ(h.tminDrag, 0);
    w.move(on.x, y);  // no longer dragged
    EXPECT_EQ(h.wTmin, accepted);
    w.up(on.x, y);
    EXPECT_EQ(h.wTmin, accepted);
    EXPECT_EQ(w.window.state.wTmin, 40);  // the panel's edits stay in the panel
}

TEST(ParamsPanel, HandlesFollowThePointerUntilTheButtonIsReleased) {
    PanelWindow w;
    ParamsHeader& h = w.header();
    const Point handle = middleOf(h.aPlusHandle);
    w.move(handle.x, handle.y);
    EXPECT_EQ(h.aPlusHover, 1);
    EXPECT_EQ(w.host.cursor, CursorShape::SizeNS);
    EXPECT_TRUE(w.host.captured);
    w.down(handle.x, handle.y);
    EXPECT_EQ(h.aPlusDrag, 1);
    w.move(handle.x, handle.y - 30);
    EXPECT_EQ(h.aPlus, valueFromY(handle.y - 30, h));
    w.repaint();
    // Released ten pixels above the last move, which shows that the release itself sets the value
    // before the drag ends.
    w.up(handle.x, handle.y - 40);
    EXPECT_EQ(h.aPlus, valueFromY(handle.y - 40, h));
    EXPECT_EQ(h.aPlusDrag, 0);
    w.repaint();
    // Away from every mark: the hover ends, the cursor and the mouse are given back.
    w.move(h.diagramRect.left + 1, h.plotRect.top);
    EXPECT_EQ(h.aPlusHover, 0);
    EXPECT_EQ(w.host.cursor, CursorShape::Arrow);
    EXPECT_FALSE(w.host.captured);
}

TEST(ParamsPanel, OpeningOffersTheSeriesTminToEditAgainEachTime) {
    PanelWindow w;
    EXPECT_EQ(w.host.edit, "40");
    w.host.edit = "abc";
    w.window.command(w.host, kMenuViewSeriesParameters);
    EXPECT_EQ(w.host.edit, "40");
}

TEST(ParamsPanel, OkTakesTheTypedTminForTheNextSeries) {
    PanelWindow w;
    const InclusiveRect ok = w.header().paramsOkRect;
    const struct {
        const char* text;
        bool taken;
    } cases[] = {{"abc", false}, {"0", false}, {"182", false}, {"-40", false}, {"  55x", true}};
    // The accepted text has to come last, because OK then leaves the panel and the later checks
    // need its result. 182 is one above the Tmax of 181; "  55x" counts as 55, with the leading
    // blanks skipped and the rest after the digits ignored.
    for (const auto& c : cases) {
        w.host.messages.clear();
        w.host.edit = c.text;
        w.down(middleOf(ok).x, middleOf(ok).y);
        if (!c.taken) {
            EXPECT_EQ(w.window.state.dwViewMode, kViewParamsPanel) << c.text;
            ASSERT_EQ(w.host.messages.size(), 1u) << c.text;
            EXPECT_EQ(w.window.state.wTmin, 40);
        }
    }
    EXPECT_EQ(w.window.state.wTmin, 55);
    EXPECT_EQ(w.window.state.lpSeriesHeader->wTmin, 55);
    EXPECT_EQ(w.window.state.dwViewMode, kViewResult);
    // The edit field is left without width or height at y = 1000, below the window of height 700;
    // Cancel leaves it at the origin instead.
    EXPECT_EQ(w.host.editRect, (Rect{0, 1000, 0, 1000}));
}

// The typed Tmin follows the rule of Create series' Min Length of Interval: a distance
// shorter than the pulse is taken there, and so here.
TEST(ParamsPanel, OkTakesATminBelowThePulseLengthAsCreateSeriesDoes) {
    PanelWindow w;
    const InclusiveRect ok = w.header().paramsOkRect;
    w.host.edit = "5";
    // The typed value is not held to the rule for dragging: isValidTmin refuses even 19 for a
    // pulse of 20 samples, yet 5 passes here.
    w.down(middleOf(ok).x, middleOf(ok).y);
    EXPECT_TRUE(w.host.messages.empty());
    EXPECT_EQ(w.window.state.wTmin, 5);
    EXPECT_EQ(w.window.state.dwViewMode, kViewResult);
}

// A dragged Tmin line types its value; OK makes the next series with it and with the
// number of pulses clicked.
TEST(ParamsPanel, OkMakesTheNextSeriesWithTheDraggedTminAndTheChosenNumberOfPulses) {
    PanelWindow w;
    ParamsHeader& h = w.header();
    const Point on = onTheLine(h.tminLine, h);
    w.move(on.x, on.y);
    w.down(on.x, on.y);
    int y = on.y;
    while (y < h.plotRect.bottom && tminFromPoint(on.x, y, h) == h.wTmin) ++y;
    w.move(on.x, y);
    w.up(on.x, y);
    // Copied out before OK, so that the final checks do not depend on the panel's header.
    const int32_t tmin = h.wTmin;
    ASSERT_NE(tmin, 40);
    EXPECT_EQ(w.host.edit, std::to_string(tmin));
    w.repaint();
    const int32_t pulses = h.wMinPulses;  // the least: it does not depend on Tmin
    w.down(middleOf(h.pulsesSelectedAreas[0]).x, middleOf(h.pulsesSelectedAreas[0]).y);
    w.repaint();
    w.down(middleOf(h.paramsOkRect).x, middleOf(h.paramsOkRect).y);
    EXPECT_TRUE(w.host.messages.empty());
    EXPECT_EQ(w.window.state.wTmin, tmin);
    EXPECT_EQ(w.window.state.wPulsesNumber, pulses);
    EXPECT_EQ(w.window.state.dwViewMode, kViewResult);
    ASSERT_NE(w.window.state.lpSeriesHeader, nullptr);
    EXPECT_EQ(w.window.state.lpSeriesHeader->wTmin, tmin);
    EXPECT_EQ(w.window.state.lpSeriesHeader->wImpulseQuantity, pulses);
}

TEST(ParamsPanel, CancelGoesBackToTheSeriesChangingNothing) {
    PanelWindow w;
    ParamsHeader& h = w.header();
    EXPECT_GT(w.host.editRect.width(), 0);
    const AppState& s = w.window.state;
    const uint16_t pulses = s.wPulsesNumber;
    // Drawing a new sequence would advance this state, so finding it unchanged shows that nothing
    // was drawn.
    const uint32_t sequence = s.dwSequenceRandomState;
    const uint16_t made = s.lpSeriesHeader->wImpulseQuantity;
    w.down(middleOf(h.pulsesSelectedAreas[0]).x, middleOf(h.pulsesSelectedAreas[0]).y);
    w.repaint();
    // A value that OK would accept, so only Cancel can be the reason that wTmin stays 40.
    w.host.edit = "55";
    w.down(middleOf(h.paramsCancelRect).x, middleOf(h.paramsCancelRect).y);
    EXPECT_TRUE(w.host.messages.empty());
    EXPECT_EQ(s.wTmin, 40);
    EXPECT_EQ(s.wTmax, 181);
    EXPECT_EQ(s.wPulsesNumber, pulses);
    EXPECT_EQ(s.dwSequenceRandomState, sequence) << "no new series";
    EXPECT_EQ(s.lpSeriesHeader->wImpulseQuantity, made);
    EXPECT_EQ(w.host.editRect, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(s.dwViewMode, kViewResult);
}

TEST(ParamsPanel, ASeriesWithoutValueScalesDrawsNoPlotAndCatchesNothing) {
    const struct {
        uint32_t length;
        uint16_t tmin;
        uint16_t tmax;
    } cases[] = {{30, 20, 25}, {20, 20, 20}};  // Mmax 1; b = a
    // In the first case (30 - 20) / 20 + 1 = 1 pulse at most, which leaves the pulse scale no
    // span; in the second b = 20 - 20 = 0 equals a, which leaves the value scale none.
    for (const auto& c : cases) {
        PanelWindow w;
        const SeriesHeader series = seriesOf(c.length, 20, c.tmin, c.tmax, 1);
        // The window's present header is handed in to be refreshed, and the result goes back into
        // the state that holds it.
        w.window.state.lpParamsHeader = getParamsHeader(w.host, &series, w.window.state.lpParamsHeader);
        w.host.invalidateAll(true);
        w.repaint();
        ParamsHeader& h = w.header();
        EXPECT_FALSE(paramsScalesValid(h));
        for (int y = h.diagramRect.top; y < h.diagramRect.bottom; y += 3) {
            w.move(h.plotRect.left + 5, y);
            w.down(h.plotRect.left + 5, y);
            w.up(h.plotRect.left + 5, y);
        }
        EXPECT_EQ(h.aPlusDrag + h.bMinusDrag + h.tminDrag + h.tmaxDrag, 0);
        // Without scales the conversions return fixed values, 0 for a distance and a for a height,
        // in place of dividing by an empty span.
        EXPECT_EQ(tmaxFromPoint(h.plotRect.left + 5, h.plotRect.top, h), 0);
        EXPECT_EQ(valueFromY(0, h), h.a);
        EXPECT_EQ(w.window.state.dwViewMode, kViewParamsPanel);
    }
}
