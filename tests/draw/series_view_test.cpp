/*
 * Checks the series result view from its arithmetic up to the finished window. The first tests
 * call the scale, layout, text and legend functions directly with made-up pulses. The later ones
 * open a window, choose tasks by command or click, and compare the processed series in the state
 * with what was drawn or can be read back. Alphabet, etalon and pulse group numbers count from 1,
 * while the arrays behind them start at 0, hence the many steps of one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detect/chains_header.h"
#include "draw/series_graphs.h"
#include "draw/series_legends.h"
#include "draw/series_texts.h"
#include "draw/series_view.h"
#include "draw/series_view_layout.h"
#include "draw/text_layout.h"
#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/pixel_buffer.h"
#include "platform/raster/raster_surface.h"
#include "resources/command_ids.h"
#include "shell/commands/panel_commands.h"
#include "shell/commands/processing_chain.h"
#include "state/selection_panels.h"
#include "window_fixture.h"

namespace {

// A raster surface that also keeps every text drawn, in order.
struct RecordingSurface : RasterSurface {
    // Holds the buffer through the base class, so texts are measured and drawn with the raster
    // fonts while they are being recorded.
    explicit RecordingSurface(PixelBuffer& buffer) : RasterSurface(buffer) {}
    struct Text {
        int x, y;
        std::string text;
    };
    std::vector<Text> texts;
    void textOut(int x, int y, std::string_view text) override {
        texts.push_back({x, y, std::string(text)});
        RasterSurface::textOut(x, y, text);
    }
    const Text* find(std::string_view prefix) const {
        // rfind with start position 0 can match only at the beginning, which makes this a test for
        // the prefix.
        for (const Text& t : texts)
            if (t.text.rfind(prefix, 0) == 0) return &t;
        return nullptr;
    }
};

// Pulses with positions 40, 80, ..., etalon numbers 1, 2, 3, ... and kept parts 0..19.
struct PulseArrays {
    std::vector<int16_t> etalons, positions, begins, ends;
    explicit PulseArrays(int count) {
        for (int p = 0; p < count; ++p) {
            // The numbers wrap after 20: the 21st pulse has etalon 1 again.
            etalons.push_back(static_cast<int16_t>(p % 20 + 1));
            positions.push_back(static_cast<int16_t>(40 * (p + 1)));
            begins.push_back(0);
            ends.push_back(19);
        }
    }
    // The list only points into the vectors, so the arrays must outlive it. A temporary
    // PulseArrays lasts until the end of the full expression, long enough for a call that takes
    // its list as an argument.
    PulseList list() const {
        return {static_cast<int32_t>(etalons.size()), etalons.data(), positions.data(), begins.data(), ends.data()};
    }
};

}  // namespace

TEST(SeriesViewScale, LeavesRoomAboveTheAmplitudeOrTheNoise) {
    struct Case {
        int16_t amplitude, noise, S, R;
    };
    for (const Case c :
         {Case{0, 40, 128, 144}, Case{0, 300, 512, 900}, Case{128, 60, 128, 180}, Case{128, 20, 128, 144}}) {
        const VerticalScale scale = seriesScale(c.amplitude, c.noise);
        EXPECT_EQ(scale.S, c.S) << c.amplitude << " " << c.noise;
        EXPECT_EQ(scale.R, c.R) << c.amplitude << " " << c.noise;
    }
    // Noise beyond what 16 bits scale: no endless doubling, and a usable positive scale.
    const VerticalScale huge = seriesScale(0, 32767);
    // One more doubling would give 32768, which a signed 16-bit value cannot hold, so S stops here
    // although the noise is larger. R is likewise held at the 16-bit maximum.
    EXPECT_EQ(huge.S, 16384);
    EXPECT_EQ(huge.R, 32767);
}

TEST(SeriesViewLayout, GraphHeightIsEvenAndTheSpecialSizeIsFixed) {
    // lh 15: 330·(637 − 270)/1000 = 121, made even.
    const InclusiveRect area{10, 10, 1000, 646};
    const SeriesViewLayout v = layoutSeriesView(area, 15, 20, false, false);
    EXPECT_EQ(v.gh, 122);
    EXPECT_EQ(v.gw, 792);
    // The first graph starts four text lines and one pixel below the area's top, at row 71. Its
    // right and bottom edges are the left and top plus gw and gh.
    EXPECT_EQ(v.graphs[0], (InclusiveRect{v.x0, 10 + 60 + 1, v.x0 + 792, 71 + 122}));
    EXPECT_EQ(v.graphs[1].top, v.graphs[0].bottom + 15);
    EXPECT_EQ(v.graphs[2].top, v.graphs[1].bottom + 15);
    // The texts follow a whole line and half a line (15 / 2 = 7) below the last graph.
    EXPECT_EQ(v.textTop, v.graphs[2].bottom + 15 + 7);

    const SeriesViewLayout special = layoutSeriesView(area, 15, 20, false, true);
    EXPECT_EQ(special.gw, 618);
    EXPECT_EQ(special.gh, 112);
    // Only the graphs take the special size; the band keeps the width of the normal graphs.
    EXPECT_EQ(special.bandWidth, 792);

    // The alphabet band pushes the graphs down by its height and a line.
    const SeriesViewLayout band = layoutSeriesView(area, 15, 20, true, false);
    EXPECT_EQ(band.graphs[0].top, band.bandTop + band.bandHeight + 15);
    // The band holds two rows of thumbnails, so the height of one row counts twice.
    EXPECT_EQ(band.bandHeight, (band.th + band.tm2 + 15 + 11) * 2 + band.tm / 2 + 2);
}

TEST(SeriesViewTexts, PulseListsStopAfterNineteenEntries) {
    const PulseArrays many(25);
    const std::string caption = captionPulsesLine(many.list(), true, false);
    // The first flag adds the etalon's letter to each position (1 is a, 2 is b), and the second
    // adds the kept part in brackets.
    EXPECT_EQ(caption.rfind(" pulses: 40a 80b 120c", 0), 0u) << caption;
    EXPECT_NE(caption.find(" 760s..."), std::string::npos) << caption;  // the 19th, then the ellipsis
    // 800 is the position of the 20th pulse, the first one left out.
    EXPECT_EQ(caption.find("800"), std::string::npos);
    EXPECT_EQ(captionPulsesLine(PulseArrays(2).list(), false, true), " pulses: 40[0..19]  80[0..19] ");

    const std::string row = chainPositionsText(many.list(), false, false);
    EXPECT_EQ(row.substr(row.size() - 10), "  760 ... ");
    EXPECT_EQ(chainPositionsText(PulseArrays(1).list(), true, true), "  40a [0..19] ");
    // The value is right-aligned in ten columns. With a letter of 0, as in the next case, the
    // letter and the blanks before it are left out.
    EXPECT_EQ(chainRowHeading(3, 'b', -1234), " 3.  b     -1234");
    EXPECT_EQ(chainRowHeading(0, 0, 55), " 0.        55");
}

TEST(SeriesViewTexts, DetectedLineCountsInSingularOrPluralWithTheTrueCountWhenItDiffers) {
    PulseArrays found(25);
    SeriesHeader series{};
    // The series borrows the arrays of found, so found has to stay alive and unchanged in size
    // while the series is used.
    series.lpFoundEtalons = found.etalons.data();
    series.lpFoundPositions = found.positions.data();
    series.lpFoundBegins = found.begins.data();
    series.lpFoundEnds = found.ends.data();
    struct Case {
        uint16_t found, quantity, runTask;
        bool letters, cutOff;
        const char* expected;
    };
    // The true count appears in brackets only when it differs from the found one. Zero takes the
    // plural, and only the first wFoundPulses entries are listed although the arrays hold 25.
    for (const Case c : {Case{1, 1, 4, true, false, "Detected 1 pulse:  40a"},
                         Case{7, 8, 1, false, false, "Detected 7 (8) pulses:  40 80 120 160 200 240 280"},
                         Case{2, 2, 4, false, true, "Detected 2 pulses:  40[0..19] 80[0..19]"},
                         Case{0, 3, 4, false, false, "Detected 0 (3) pulses: "}}) {
        series.wFoundPulses = c.found;
        series.wImpulseQuantity = c.quantity;
        EXPECT_EQ(detectedLine(series, c.runTask, c.letters, c.cutOff), c.expected);
    }
    series.wFoundPulses = 25;
    series.wImpulseQuantity = 25;
    const std::string many = detectedLine(series, 4, false, false);
    // 760 = 19 · 40, so this list stops after the 19th pulse as well.
    EXPECT_EQ(many.substr(many.size() - 9), " 760 ... ") << many;

    series.wFoundPulses = 2;
    series.wImpulseQuantity = 2;
    // Alphabet 3 is shown as C, but only for run task 48: the value stays set for the last call
    // below, whose text has no alphabet.
    series.wFoundAlphabet = 3;
    EXPECT_EQ(detectedLine(series, 48, true, false), "Detected 2 pulses from alphabet C:  40a 80b");

    // Tuples in braces, each closed where its last space was.
    int16_t first[] = {1, 3};
    int16_t last[] = {2, 3};
    series.wFoundPulses = 3;
    series.wImpulseQuantity = 3;
    series.wTupleGroups = 2;
    series.lpTupleGroupFirst = first;
    series.lpTupleGroupLast = last;
    EXPECT_EQ(detectedLine(series, 40, true, false), "Detected 3 pulses:  {40a 80b}  {120c} ");
}

TEST(SeriesViewTexts, RequiredGridCaptionNamesItsCount) {
    struct Case {
        int32_t count;
        bool alphabetTask;
        int32_t width;
        const char* expected;
    };
    // One pixel is enough, because the surface only measures texts here.
    PixelBuffer buffer(1, 1);
    const RasterSurface surface(buffer);
    for (const Case c :
         {Case{20, false, 150, " Alphabet, 20 items "}, Case{1, false, 150, " Alphabet, 1 item "},
          Case{1, true, 200, " United alphabet, 1 item "}, Case{5, true, 200, " United alphabet, 5 items "},
          Case{1, false, 99, " Alph: 1 "}, Case{12, true, 99, " Alph: 12 "},
          // Wide enough for the short caption only (the narrowest window's grid).
          Case{20, true, 115, " Alph: 20 "}}) {
        SeriesViewLayout v;
        // The grid width is the only layout field set. It decides between the long caption and the
        // short one, after the texts have been measured.
        v.gridWidth = c.width;
        EXPECT_EQ(requiredGridCaption(surface, c.count, c.alphabetTask, v), c.expected) << c.width;
    }
}

TEST(SeriesViewLegends, AlphabetBandSplitsItsRowsByTheSizes) {
    struct Case {
        std::vector<int16_t> sizes;
        int32_t firstRow;
    };
    // The first row takes alphabets until it holds at least half of all etalons: for 4, 3, 3, 2, 1
    // the total is 13, 4 is too few, and 4 + 3 = 7 is enough, so two.
    for (const Case& c : {Case{{2, 2, 3, 3, 4}, 3}, Case{{4, 3, 3, 2, 1}, 2}, Case{{3, 3, 3, 3}, 2}, Case{{5}, 1},
                          Case{{2, 2, 2}, 2}}) {
        EXPECT_EQ(alphabetsInFirstRow(c.sizes.data(), static_cast<int32_t>(c.sizes.size())), c.firstRow);
    }
}

TEST(SeriesView, AlphabetBandMarksTheAlphabetMadeFromInRedAndTheRecognisedInGrey) {
    OpenWindow open;  // alphabet recognition, on the alphabet panel
    AppState& state = open.state;
    const std::vector<std::vector<int>> alphabets = {{1, 2}, {3, 4}, {5, 6, 7}, {8, 9, 10}, {11, 12, 13, 14}};
    for (const auto& alphabet : alphabets) {
        // Etalons are collected in the panel's current selection; acceptSelection then turns them
        // into one alphabet, so each alphabet has to be accepted before the next is begun.
        for (int etalon : alphabet) addEtalonToSelection(open.host, etalon, state.alphabetPanel, state);
        acceptSelection(state.alphabetPanel);
    }
    // Rows count from 1, so this picks the alphabet {3, 4}, whose legend is legends[1].
    state.alphabetPanel.currentRow = 2;
    open.click(state.layout.nextButtonRect);
    ASSERT_EQ(state.dwViewMode, kViewResult);
    const SeriesHeader& series = *state.lpSeriesHeader;
    ASSERT_EQ(series.wAlphabetNumber, 2);
    // The legend rectangles are filled in by the paint after the click, so their count is checked
    // before they are read.
    ASSERT_EQ(state.layout.alphabetLegendsLaidOut, 5);
    const InclusiveRect* legends = state.alphabetPanel.legendRects;
    // 2, 2, 3 in the first row (4 is not more than 7), 3, 4 in the second.
    EXPECT_EQ(legends[0].top, legends[2].top);
    EXPECT_GT(legends[3].top, legends[2].top);
    EXPECT_EQ(legends[3].left, legends[0].left);
    EXPECT_EQ(legends[3].top, legends[4].top);

    // A thumbnail's block starts three pixels left of its curve area, one row into it.
    const auto blockColour = [&](int k) {
        const InclusiveRect& box = legends[k];
        const int lm = 12 * (state.layout.workAreaRect.right - state.layout.workAreaRect.left + 1) / 1000;
        const int lh = state.layout.lineHeight;
        // The block begins at lm / 2 - 3, so this point lies one pixel inside its left edge.
        return open.host.frame.colorAt(box.left + lm / 2 - 2, box.top + 1 + lh + lh / 4 + 2);
    };
    // Recognition may name another alphabet than the one the series was made from, so both
    // outcomes are allowed. When they are the same, grey is expected in place of red.
    const Color made = series.wFoundAlphabet == 2 ? rgb(163, 163, 163) : rgb(255, 0, 0);
    EXPECT_EQ(blockColour(1), made);
    if (series.wFoundAlphabet != 2) {
        EXPECT_EQ(blockColour(series.wFoundAlphabet - 1), rgb(163, 163, 163));
    }
    for (int k = 0; k < 5; ++k) {
        // The index k stands for alphabet k + 1; alphabets neither used nor recognised must show
        // the plain background.
        if (k + 1 != 2 && k + 1 != series.wFoundAlphabet) {
            EXPECT_EQ(blockColour(k), rgb(255, 255, 255)) << k;
        }
    }

    // A click on a legend makes that alphabet current and processes a series from it.
    open.click(legends[4]);
    EXPECT_EQ(state.alphabetPanel.currentRow, 5);
    // Read through the state again, because the click has processed a new series.
    EXPECT_EQ(state.lpSeriesHeader->wAlphabetNumber, 5);
    for (int p = 0; p < state.lpSeriesHeader->wImpulseQuantity; ++p) {
        // Alphabet 5 is {11, 12, 13, 14}, so every pulse of the new series has to come from that
        // range.
        EXPECT_GE(state.lpSeriesHeader->lpEtalonNumbers[p], 11);
        EXPECT_LE(state.lpSeriesHeader->lpEtalonNumbers[p], 14);
    }
}

namespace {

// A text that starts in a box is the box's own: its caption, the letters of its cells.
bool startsIn(const Rect& text, const Rect& box) {
    return box.contains(Point{text.left, text.top});
}

}  // namespace

TEST(SeriesView, CrowdedTextsNeverCoverEachOtherTheGridOrThePatternTuples) {
    struct Case {
        const char* what;
        int seriesType, task;
        std::vector<std::vector<int>> subsets;  // stored for tuple recognition
    };
    const Case cases[] = {
        {"cut-off pulses with their kept parts", kMenuSeriesFixedCutOff, kMenuTaskRecognition, {}},
        {"tuples with three stored subsets",
         kMenuSeriesFixedTuples,
         kMenuTaskRecognition,
         {{1, 2}, {3, 4, 5}, {6, 7, 8, 9}}},
        {"alphabet recognition without an alphabet", 0, kMenuTaskAlphabet, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWindow open;
        AppState& state = open.state;
        // A series type of 0 means that no command is sent and the type from start-up stays.
        if (c.seriesType != 0) open.command(c.seriesType);
        open.command(c.task);
        if (!c.subsets.empty()) {
            // The panel needs its storage before etalons can be added; no subset panel view has
            // been painted here to prepare it.
            ASSERT_EQ(prepareSelectionPanel(open.host, state.subsetPanel, state), 1);
            for (const auto& subset : c.subsets) {
                for (int etalon : subset) addEtalonToSelection(open.host, etalon, state.subsetPanel, state);
                acceptSelection(state.subsetPanel);
            }
            storeAllSubsets(open.host, state);
        }
        // The data are processed first, then the view is switched and the window repainted, so
        // that the layout is up to date when it is used for the separate surface below.
        processNextData(open.host, state);
        state.dwViewMode = kViewResult;
        open.repaintAll();  // lays the window out

        PixelBuffer buffer(1280, 1024);
        // The view is drawn a second time onto this surface, because the host's frame keeps pixels
        // only, not the texts and their places.
        RecordingSurface surface(buffer);
        surface.selectFont(stockVariableFont());
        drawSeriesView(surface, state);
        // Worked out again from the same state values, so that the boxes below match the places
        // the drawing used.
        const SeriesViewLayout v =
            layoutSeriesView(state.layout.workAreaRect, state.layout.lineHeight, state.wRequiredNumber,
                             state.lpChainsHeader->wTaskType == 48, state.dwSpecialGraphSize != 0);
        // The box starts three quarters of a line above the grid to take in its caption. The added
        // 1 on the right and bottom brings the last line of the grid inside.
        const Rect grid{v.gridLeft, v.gridTop - (3 * v.lh) / 4, v.gridLeft + v.gridWidth + 1,
                        v.gridTop + v.gridHeight + 1};
        std::vector<Rect> boxes{grid};
        if (const auto tuples = patternTuplesArea(surface, state.layout.workAreaRect, v,
                                                  state.lpChainsHeader->wTaskType, *state.lpSeriesHeader))
            boxes.push_back(*tuples);
        // Makes sure there is something to compare; with no texts the loops below would pass
        // without checking anything.
        ASSERT_GT(surface.texts.size(), 10u);
        for (size_t a = 0; a < surface.texts.size(); ++a) {
            // Lines are a line height apart: that is the height a text takes.
            const auto boxOf = [&](const auto& text) {
                return Rect{text.x, text.y, text.x + surface.textExtent(text.text).cx, text.y + v.lh};
            };
            const Rect box = boxOf(surface.texts[a]);
            // A text is the box's own or clear of it.
            for (const Rect& legend : boxes) {
                if (!startsIn(box, legend)) {
                    EXPECT_FALSE(boxesOverlap(box, legend)) << "'" << surface.texts[a].text << "'";
                }
            }
            // Starting at a + 1 compares each pair once and never a text with itself.
            for (size_t b = a + 1; b < surface.texts.size(); ++b)
                EXPECT_FALSE(boxesOverlap(box, boxOf(surface.texts[b])))
                    << "'" << surface.texts[a].text << "' and '" << surface.texts[b].text << "'";
            EXPECT_EQ(surface.texts[a].text.find('@'), std::string::npos) << surface.texts[a].text;
            // glibc's printf family writes "(null)" for a null string pointer, so finding it would
            // mean that a text was formatted without its argument.
            EXPECT_EQ(surface.texts[a].text.find("(null)"), std::string::npos) << surface.texts[a].text;
        }
    }
}

TEST(SeriesGraphs, TheSampleUnderAColumnIsTheOneDrawnNearestToIt) {
    const InclusiveRect graph{100, 10, 199, 60};  // 99 columns wide
    const struct {
        int32_t x;
        uint32_t n;
        int64_t sample;
    } cases[] = {
        {100, 1200, 0}, {199, 1200, 1199}, {40, 1200, 0}, {400, 1200, 1199},
        {100, 2, 0},    {149, 2, 0},       {150, 2, 1},   {150, 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(sampleAtColumn(graph, c.x, c.n), c.sample) << c.x << " of " << c.n;
    // Every sample's column leads back to a sample drawn in that column.
    for (uint32_t n : {7u, 99u, 100u, 1200u}) {
        // Sample i is drawn at left + i · 99 / (n - 1), rounded down. The division needs at least
        // two samples, so n = 1 is covered only in the table above.
        const auto column = [&](int64_t i) { return int32_t(graph.left + i * (graph.right - graph.left) / (n - 1)); };
        for (uint32_t i = 0; i < n; ++i)
            EXPECT_EQ(column(sampleAtColumn(graph, column(i), n)), column(i)) << i << " of " << n;
    }
}

TEST(SeriesGraphs, TheRestoredSeriesIsTheFoundPulsesEtalons) {
    OpenWindow open;
    open.command(kMenuTaskJoint);
    open.show(kViewEtalonSet);
    open.click(open.state.layout.nextButtonRect);
    const SeriesHeader& series = *open.state.lpSeriesHeader;
    // Both the pulse checked and the gap before it need a second found pulse.
    ASSERT_GT(series.wFoundPulses, 1);
    const int16_t start = series.lpFoundPositions[1];
    // Etalon numbers count from 1 and the list of pulses from 0.
    const PulseHeader& etalon = *series.lpPulsesList[series.lpFoundEtalons[1] - 1];
    for (int j = 0; j < etalon.wSize; ++j) EXPECT_EQ(restoredSample(series, start + j), etalon.lpData[j]) << j;
    // Between the first two found pulses, when they leave a gap, nothing is restored.
    const int64_t firstEnd = series.lpFoundPositions[0] + series.lpPulsesList[series.lpFoundEtalons[0] - 1]->wSize;
    // When the second pulse starts at or before the end of the first, firstEnd is not below start
    // and the loop does not run.
    for (int64_t i = firstEnd; i < start; ++i) EXPECT_EQ(restoredSample(series, i), 0) << i;
    // A position before the series also reads as 0.
    EXPECT_EQ(restoredSample(series, -1), 0);
}
