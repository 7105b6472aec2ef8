#include "draw/simulation_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/graph_energy.h"
#include "draw/text_layout.h"
#include "platform/allocation.h"
#include "recording_surface.h"
#include "series_maker.h"
#include "stats/rest_error_header.h"

namespace {

// A completed-looking table of three pulse counts (6, 7, 8) and four noise levels (0, 5,
// 10, 15) over 100 repeats of a detection run, drawn in the work area of a 1000 × 700
// window with a line height of 13.
struct SimulationGraphTest : ::testing::Test {
    void SetUp() override {
        SeriesRecipe recipe;
        recipe.length = 1200;
        series = maker.make(7, recipe);
        table = getRestErrHeader(host, 3, 4, 100, nullptr);
        ASSERT_EQ(initRestErrHeader(host, 3, 6, 1, 4, 0, 5, 100, table), 1);
        ASSERT_EQ(addInitRestErrHeader(host, 1, 1, 100, 100, table), 1);
        table->ifComplete = 1;
        view.workArea = {10, 10, 834, 687};
        view.lineHeight = 13;
        view.amplitude = 128;
        view.requiredNumber = 3;
        view.requiredList = required;
        view.drawThumbnail = [this](Surface&, const PulseHeader& etalon, int16_t, const InclusiveRect&) {
            thumbnails.push_back(etalon.wNumber);
        };
    }
    void TearDown() override {
        freeRestErrHeader(host, table);
        freeSeriesHeader(host, series);
    }

    void fill(int32_t** rows, int32_t value) {
        for (int k = 0; k < table->wNoiseLevels; ++k)
            for (int j = 0; j < table->wVariousPulses; ++j) rows[k][j] = value;
    }
    int draw(RecordingSurface& surface) { return DrawDetectionArrayZ(host, surface, view, *table, *series); }

    // The value axis labels, bottom to top.
    static std::vector<std::string> valueLabels(const RecordingSurface& surface) {
        std::vector<std::string> labels;
        for (const DrawnText& t : surface.texts)
            if (t.text.size() >= 4 && t.text[0] == '0' && t.text[1] == '.') labels.push_back(t.text);
        return labels;
    }

    SeriesMaker maker;
    HeadlessHost host;
    SeriesHeader* series = nullptr;
    RestErrorHeader* table = nullptr;
    uint16_t required[3] = {1, 2, 3};
    SimulationGraphView view;
    std::vector<int> thumbnails;
};

TEST_F(SimulationGraphTest, TitleAndValueAxisFollowTheGraphModeAndItsScale) {
    // A restoring error that makes the largest value 0.240 of the normaliser.
    const GraphEnergy energy = graphEnergy(*table, *series, 3, required);
    const uint64_t N0 = 2 * uint64_t(series->wMaxPulses) * uint64_t(energy.etEnergy - energy.Rmin);
    const int32_t restoring240 = int32_t((240 * N0 + 999) / 1000);
    const struct {
        int32_t mode;
        int32_t restoring;
        bool fixed;
        double bound;
        const char* title;
        const char* top;
    } cases[] = {
        {0, restoring240, false, 0, " restored error, componentwise case", "0.25"},
        {0, restoring240, true, 0.02, " restored error, componentwise case", "0.020"},
        {0, 0, false, 0, " restored error, componentwise case", "0.05"},
        {1, 0, false, 0, " restored error, agregate form", "0.50"},
        {2, 0, false, 0, " detection error, componentwise case", "0.50"},
        {3, 0, false, 0, " detection error, agregate form", "0.25"},
        {4, 0, false, 0, " recognition error, componentwise case", "0.50"},
        {5, 0, true, 0.25, " recognition error, agregate form", "0.25"},
        {12, 0, false, 0, " recognition error, componentwise case", "0.50"},
        {13, 0, false, 0, " recognition error, agregate form", "0.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        fill(table->lpErrors, c.restoring);
        view.graphMode = c.mode;
        view.fixedUpperBound = c.fixed;
        view.upperBound = c.bound;
        RecordingSurface surface;
        ASSERT_EQ(draw(surface), 1);
        ASSERT_GE(surface.texts.size(), 9u);
        EXPECT_EQ(surface.texts[7].text, c.title);
        const std::vector<std::string> labels = valueLabels(surface);
        ASSERT_EQ(labels.size(), 6u);
        EXPECT_EQ(labels.back(), c.top);
        EXPECT_EQ(labels.front(), std::string(c.top).size() == 5 ? "0.000" : "0.00");
    }
}

TEST_F(SimulationGraphTest, DescribesTheRunItsPulseCountsAndDuration) {
    view.simulationStart = 1000;
    view.simulationEnd = 1000 + 3725;
    RecordingSurface surface;
    ASSERT_EQ(draw(surface), 1);
    const char* lines[] = {" statistical simulation for detection in series with known number of whole pulses ",
                           " series length 1200, ",
                           nullptr,
                           " with length 20, amplitude 128",
                           " Tmin=40, Tmax=181,",
                           " number of 4 noise levels",
                           " from 0 to 15 with step 5",
                           nullptr,
                           " for volume of  100 repeats"};
    for (int i = 0; i < 9; ++i)
        if (lines[i]) {
            EXPECT_EQ(surface.texts[size_t(i)].text, lines[i]);
        }
    const std::string pulses = " involves  6, 7, 8 pulses from [" + std::to_string(series->wMinPulses) + "-" +
                               std::to_string(series->wMaxPulses) + "],";
    EXPECT_EQ(surface.texts[2].text, pulses);
    EXPECT_TRUE(surface.shows("elapsed time 1:02:05"));
    EXPECT_TRUE(surface.shows(" Alphabet, 3 items "));
    EXPECT_EQ(thumbnails, (std::vector<int>{1, 2, 3}));
    // Noise axis: with fewer than five levels every level, then the sigma.
    for (const char* level : {"0", "5", "10", "15", "σ"}) EXPECT_TRUE(surface.shows(level)) << level;
    // The pulse-count label of each componentwise curve, and the stock font back.
    view.graphMode = 4;
    RecordingSurface recognition;
    ASSERT_EQ(draw(recognition), 1);
    for (const char* count : {"6", "7", "8"}) EXPECT_TRUE(recognition.shows(count)) << count;
    EXPECT_EQ(recognition.font(), stockVariableFont());
}

TEST_F(SimulationGraphTest, OneRequiredEtalonReadsInTheSingular) {
    view.requiredNumber = 1;
    RecordingSurface surface;
    ASSERT_EQ(draw(surface), 1);
    EXPECT_TRUE(surface.shows(" Alphabet, 1 item "));
}

TEST_F(SimulationGraphTest, RecognitionGraphOfARunWithoutRecognitionStaysOnTheBaseline) {
    // Recognition figures stay 0 in a detection run: the summary curve ends on the
    // baseline, which is where the 0.00 label is centred.
    view.graphMode = 5;
    RecordingSurface surface;
    ASSERT_EQ(draw(surface), 1);
    const DrawnText* sigma = surface.find("Σ");
    const DrawnText* zero = surface.find("0.00");
    ASSERT_TRUE(sigma && zero);
    // The value labels are centred on their grid line: (line pitch 12 + 1) / 2 + 1 above
    // it; the curve's label stands at the line or, where the axis name is, right above it.
    const int baseline = zero->y + 7;
    EXPECT_LE(sigma->y, baseline);
    EXPECT_GT(sigma->y, baseline - 2 * 13);
    // A run whose every repeat was a recognition error reaches the top of a 0.5 scale
    // (the curve's end is labelled 10·ystep above the baseline, 1.0 on a 0.5 scale is
    // twice the box height).
    fill(table->lpRecognitionErrors, 50);
    RecordingSurface half;
    ASSERT_EQ(draw(half), 1);
    const DrawnText* top = half.find("0.50");
    ASSERT_TRUE(top && half.find("Σ"));
    EXPECT_EQ(half.find("Σ")->y, top->y + 7);
}

// The box a recorded text takes on the recording surface (7 × 13 pixels a character).
Rect boxOf(const DrawnText& t) {
    return Rect{t.x, t.y, t.x + 7 * int(t.text.size()), t.y + 13};
}

TEST_F(SimulationGraphTest, LabelsNeverCoverEachOtherAndCurvesStayInTheirFrame) {
    struct Case {
        const char* what;
        int noiseLevels, noiseStep;
        int32_t mode;
        double upperBound;  // 0: fitted to the data
        InclusiveRect workArea;
    };
    const Case cases[] = {
        {"many levels, wide labels", 29, 5, 0, 0, {10, 10, 834, 687}},
        {"hundreds of levels", 200, 50, 2, 0, {10, 10, 834, 687}},
        {"three levels", 3, 20, 0, 0, {10, 10, 834, 687}},
        {"tiny fixed upper bound", 29, 5, 0, 0.001, {10, 10, 834, 687}},
        {"tiny bound, recognition bounds", 12, 10, 12, 0.02, {10, 10, 834, 687}},
        {"short graph", 29, 5, 4, 0.02, {10, 10, 834, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freeRestErrHeader(host, table);
        table = getRestErrHeader(host, 5, uint16_t(c.noiseLevels), 100, nullptr);
        ASSERT_EQ(initRestErrHeader(host, 5, 6, 1, uint16_t(c.noiseLevels), 0, int16_t(c.noiseStep), 100, table), 1);
        ASSERT_EQ(addInitRestErrHeader(host, 1, 1, 100, 100, table), 1);
        table->ifComplete = 1;
        // Every curve ends at the same, large figure: their labels all want one place.
        fill(table->lpErrors, 40000);
        fill(table->lpDetectionErrors, 40000);
        fill(table->lpRecognitionErrors, 90);
        view.graphMode = c.mode;
        view.fixedUpperBound = c.upperBound > 0;
        view.upperBound = c.upperBound;
        view.workArea = c.workArea;
        RecordingSurface surface;
        ASSERT_EQ(draw(surface), 1);

        for (size_t a = 0; a < surface.texts.size(); ++a)
            for (size_t b = a + 1; b < surface.texts.size(); ++b)
                EXPECT_FALSE(boxesOverlap(boxOf(surface.texts[a]), boxOf(surface.texts[b])))
                    << "'" << surface.texts[a].text << "' and '" << surface.texts[b].text << "'";
        // Every label of a pulse count is drawn.
        if (c.mode == 0 || c.mode == 2 || c.mode == 4) {
            for (const char* count : {"6", "7", "8", "9", "10"}) EXPECT_TRUE(surface.shows(count)) << count;
        }
        const InclusiveRect& w = c.workArea;
        for (const DrawnLine& l : surface.lines) {
            for (const Point p : {Point{l.x0, l.y0}, Point{l.x1, l.y1}}) {
                EXPECT_TRUE(p.x >= w.left && p.x <= w.right + 1 && p.y >= w.top && p.y <= w.bottom + 1)
                    << p.x << "," << p.y;
            }
        }
    }
}

TEST_F(SimulationGraphTest, TheNearestPointTellsItsPulseCountNoiseLevelAndError) {
    // Recognition errors of 10, 25 and 40 in 100 repeats for 6, 7 and 8 pulses at every
    // noise level: three level curves, 8 pulses on top.
    for (int k = 0; k < table->wNoiseLevels; ++k)
        for (int j = 0; j < table->wVariousPulses; ++j) table->lpRecognitionErrors[k][j] = 10 + 15 * j;
    view.graphMode = kGraphRecognition;
    const InclusiveRect& w = view.workArea;
    // Along a row through the graph, left to right: the noise levels in order.
    std::vector<int> levels;
    int rightmost = 0;
    for (int x = w.left; x <= w.right; ++x) {
        const auto point = nearestGraphPoint(view, *table, *series, {x, (w.top + w.bottom) / 3});
        if (!point) continue;
        if (levels.empty() || levels.back() != point->noiseLevel) levels.push_back(point->noiseLevel);
        rightmost = x;
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 5, 10, 15}));
    // Down the last column: 8, 7, 6 pulses with their errors.
    std::vector<std::pair<int, double>> curves;
    for (int y = w.top; y <= w.bottom; ++y) {
        const auto point = nearestGraphPoint(view, *table, *series, {rightmost - 2, y});
        if (!point) continue;
        EXPECT_EQ(point->noiseLevel, 15);
        if (curves.empty() || curves.back().first != point->pulses) curves.emplace_back(point->pulses, point->error);
    }
    EXPECT_EQ(curves, (std::vector<std::pair<int, double>>{{8, 0.40}, {7, 0.25}, {6, 0.10}}));
    // Far from the graph: none.
    EXPECT_FALSE(nearestGraphPoint(view, *table, *series, {w.left + 1, w.top + 1}));

    // The summed curve counts no single pulse count.
    view.graphMode = kGraphRecognitionSummary;
    const auto summed = nearestGraphPoint(view, *table, *series, {rightmost - 2, (w.top + w.bottom) / 3});
    ASSERT_TRUE(summed);
    EXPECT_EQ(summed->pulses, 0);
    EXPECT_DOUBLE_EQ(summed->error, 0.25);
}

TEST_F(SimulationGraphTest, MissingMemoryForTheNormalisersIsReported) {
    RecordingSurface surface;
    failNthAllocation(1);
    EXPECT_EQ(draw(surface), 0);
    failNthAllocation(0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "No memory to RestoredErrorNormalizer");
    EXPECT_EQ(host.messages[0].caption, " ERROR in DrawDetectionArrayZ ");
    EXPECT_TRUE(surface.texts.empty());
}

}  // namespace
