/*
 * Paints the whole main window into a headless frame and checks single pixels, button pictures and
 * blank areas. Each test sets the view, task or series type in the state, calls paintAll, and then
 * reads the frame together with the rectangles that painting left in state.layout. The order
 * matters: the layout belongs to the last paint, so a test that changes the state paints again
 * before it looks. Storage for the selection panels is made during painting and released by the
 * fixture.
 */
#include <gtest/gtest.h>

#include "draw/paint_dispatch.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"
#include "platform/raster/raster_surface.h"
#include "platform/raster/region_painter.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

namespace {

constexpr Color kWhite = rgb(255, 255, 255);

// A state with made-up etalons of constant samples, the pictures loaded, and a headless
// window of 1000 × 700.
struct PaintFixture : ::testing::Test {
    void SetUp() override {
        initAppState(state);
        for (int k = 0; k < kEtalonSetSize; ++k) {
            // A constant sample gives a flat curve, so its height can be checked at a single
            // column.
            for (int16_t& sample : samples[k]) sample = 64;
            // The header points into the fixture's own sample array, which therefore has to live
            // as long as the state. Etalon numbers start at 1, so index k holds number k + 1.
            state.Etalons[k] = PulseHeader{20, 20, static_cast<uint16_t>(k + 1), samples[k]};
        }
        for (int k = 0; k < kButtonPictureCount; ++k)
            pictures.pictures[k] = loadButtonPicture(kButtonPictures[k].resourceId);
    }
    void TearDown() override {
        for (Bitmap& picture : pictures.pictures) freeBitmap(picture);
        // The panels are released even in tests that never open them; their storage appears only
        // when a panel view is painted.
        freeSelectionPanel(state.subsetPanel);
        freeSelectionPanel(state.alphabetPanel);
    }

    void paintAll() {
        // Marks the whole window for erasing, so nothing from an earlier paint in the same test is
        // left to be counted.
        host.invalidateAll(true);
        paintRegion(host.frame, host.pending,
                    [&](Surface& surface) { paintMainWindow(host, surface, pictures, state); });
    }
    Color at(int x, int y) const { return host.frame.colorAt(x, y); }
    // Compares every pixel of the picture with the frame, starting at the slot's top left corner.
    // The slot's right and bottom edges are not used; the picture's own size sets the range.
    bool showsPicture(int index, const InclusiveRect& slot) const {
        const Bitmap& picture = pictures.pictures[index];
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (at(slot.left + x, slot.top + y) != (picture.bits[y * picture.width + x] & ~kOpaquePixel))
                    return false;
        return true;
    }
    // Counts the pixels that differ from white. Both ends of the rectangle are included, so a
    // one-pixel area has equal left and right; 0 means that nothing but background is there.
    int paintedPixels(const InclusiveRect& area) const {
        int painted = 0;
        for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x) painted += at(x, y) != kWhite;
        return painted;
    }

    AppState state;
    int16_t samples[kEtalonSetSize][20];
    ButtonPictures pictures;
    HeadlessHost host;
};

}  // namespace

TEST_F(PaintFixture, SelectionButtonOffersSelectAllUpToHalfRequired) {
    state.wTaskCase = kTaskRecognition;
    state.dwViewMode = kViewEtalonSet;
    // Ten required etalons are the last count at which selecting all is still offered; the
    // eleventh, below, switches the button.
    for (int k = 0; k < 10; ++k) state.EtalonFlags[k] = kEtalonRequired;
    paintAll();
    EXPECT_EQ(state.layout.selectAllOffered, 1);
    EXPECT_TRUE(showsPicture(kSelectAllPicture, state.layout.selectAllButtonRect));

    state.EtalonFlags[10] = kEtalonRequired | kEtalonInAlphabet;  // bit 0 counts, whatever else
    paintAll();
    EXPECT_EQ(state.layout.selectAllOffered, 0);
    EXPECT_TRUE(showsPicture(kUnselectAllPicture, state.layout.unselectAllButtonRect));
    EXPECT_TRUE(showsPicture(kNextPicture, state.layout.nextButtonRect));
    EXPECT_TRUE(showsPicture(kExitPicture, state.layout.exitButtonRect));
}

TEST_F(PaintFixture, ResultViewAddsRestartInTheFreedSlotWhenNoSelectionButton) {
    state.wTaskCase = kTaskAlphabet;
    state.dwViewMode = kViewResult;
    state.dwTypeMoreDetails = 1;
    paintAll();
    // Restart's top is row 574, directly below the area checked at the end, whose last row is 573.
    EXPECT_EQ(state.layout.restartButtonRect.top, 700 - 126);
    EXPECT_TRUE(showsPicture(kRestartPicture, state.layout.restartButtonRect));
    // Painting the result view has cleared the request for more details that was set above.
    EXPECT_EQ(state.dwTypeMoreDetails, 0);
    // Nothing in the selection slot above Next but Restart itself.
    EXPECT_EQ(paintedPixels({846, 490, 989, 573}), 0);
}

TEST_F(PaintFixture, SeriesProcessingOnTuplesDrawsButtonsAndPanelsOnly) {
    state.wTaskCase = kTaskSeriesProcessing;
    state.wSeriesType = kSeriesFixedTuples;
    state.dwViewMode = kViewResult;
    paintAll();
    EXPECT_EQ(paintedPixels(state.layout.workAreaRect), 0);
    EXPECT_TRUE(showsPicture(kRestartPicture, state.layout.restartButtonRect));
    EXPECT_GT(paintedPixels(state.layout.seriesLengthPanelRect), 0);
}

TEST_F(PaintFixture, LostDataPanelDrawnForCutOffSeriesOnly) {
    // A fixed rectangle, so that the blank case does not depend on where the layout puts a panel
    // that is not drawn.
    const InclusiveRect lostArea{844, 180, 995, 280};
    state.wSeriesType = kSeriesFixedWhole;
    paintAll();
    EXPECT_EQ(paintedPixels(lostArea), 0);
    state.wSeriesType = kSeriesUnfixedCutOff;
    paintAll();
    EXPECT_GT(paintedPixels(lostArea), 0);
    // The bottom left corner belongs to the panel's black border, so this also shows that the
    // layout rectangle matches what was drawn.
    EXPECT_EQ(at(state.layout.lostDataPanelRect.left, state.layout.lostDataPanelRect.bottom), rgb(0, 0, 0));
}

TEST_F(PaintFixture, EtalonSetViewMarksRequiredEtalons) {
    state.dwViewMode = kViewEtalonSet;
    state.EtalonFlags[0] = kEtalonRequired;                      // required: bright, triple grey frame
    state.EtalonFlags[1] = 0;                                    // not required
    state.EtalonFlags[2] = kEtalonRequired | kEtalonInAlphabet;  // counted, but drawn as not required
    paintAll();
    const WindowLayout& layout = state.layout;
    EXPECT_EQ(at(layout.workAreaRect.left, 300), rgb(0, 0, 0));
    // The right line of the frame falls one pixel outside the inclusive rectangle, as it does for
    // the cells below.
    EXPECT_EQ(at(layout.workAreaRect.right + 1, 300), rgb(0, 0, 0));

    struct Case {
        int cell;
        Color frame;
        bool triple;
        Color curve;
    };
    for (Case c :
         {Case{0, rgb(163, 163, 163), true, rgb(0, 0, 255)}, Case{1, rgb(127, 127, 127), false, rgb(0, 0, 127)},
          Case{2, rgb(127, 127, 127), false, rgb(0, 0, 127)}}) {
        SCOPED_TRACE(c.cell);
        const InclusiveRect& cell = layout.etalonCellRect[c.cell];
        const int middleY = (cell.top + cell.bottom) / 2;
        EXPECT_EQ(at(cell.left, middleY), c.frame);
        EXPECT_EQ(at(cell.left + 1, middleY), c.triple ? c.frame : kWhite);
        // A triple frame also colours the pixels on both sides of its middle line; a single one
        // leaves them white.
        EXPECT_EQ(at(cell.left - 1, middleY), c.triple ? c.frame : kWhite);
        EXPECT_EQ(at(cell.left + layout.cellWidth, middleY), c.frame);  // right line one outside

        // Samples 64 at amplitude 128: the curve runs at y + h - 192·h / 256.
        const int x = cell.left + 5;
        const int y = cell.top + 5 + layout.lineHeight;
        const int w = layout.cellInnerWidth;
        const int h = layout.cellInnerHeight - layout.lineHeight;
        // The axis spans -128 to 128, that is 256 steps. A sample of 64 stands 64 + 128 = 192
        // steps above the bottom, three quarters of the height.
        const int curveY = y + h - 192 * h / 256;
        // Twenty samples leave 19 intervals, so this column is about three intervals into the
        // curve. The curve is flat, so a rounding difference in the column does no harm.
        EXPECT_EQ(at(x + 3 * (w - 6) / 19, curveY), c.curve);
        EXPECT_EQ(at(x, y + 2), rgb(0, 0, 0));              // axis with the black pen
        EXPECT_EQ(at(x + w - 2, y + h / 2), rgb(0, 0, 0));  // middle line ends at x + w - 2
        EXPECT_EQ(at(x + w - 1, y + h / 2), kWhite);
    }
}

TEST_F(PaintFixture, PartialRepaintChangesOnlyTheInvalidatedRectangle) {
    state.dwViewMode = kViewEtalonSet;
    paintAll();
    // Kept from before the state changes, to prove that a pixel outside the invalidated rectangle
    // stays as it was.
    const PixelBuffer before = host.frame;
    state.EtalonFlags[0] = kEtalonRequired;
    state.dwSeriesLength = 600;  // the length panel's dot turns grey
    const InclusiveRect& cell = state.layout.etalonCellRect[0];
    // The rectangle reaches past the cell on all sides because the triple frame does: one pixel to
    // the left, and further on the right, where the line already stands outside the cell.
    host.invalidate({cell.left - 1, cell.top - 1, cell.right + 3, cell.bottom + 3}, false);
    paintRegion(host.frame, host.pending, [&](Surface& surface) { paintMainWindow(host, surface, pictures, state); });
    const InclusiveRect& dot = state.layout.seriesLengthItemRect[2];
    EXPECT_EQ(at(dot.left + 7, dot.top + 7), before.colorAt(dot.left + 7, dot.top + 7));  // not repainted
    EXPECT_EQ(at(cell.left + 1, (cell.top + cell.bottom) / 2), rgb(163, 163, 163));
    EXPECT_TRUE(host.pending.empty());
}

TEST_F(PaintFixture, PanelViewsPrepareTheirStorageOnceAndSurviveItsFailure) {
    state.dwViewMode = kViewAlphabetPanel;
    // Fails the first allocation of the coming paint, which is the one for the alphabet panel's
    // storage.
    failNthAllocation(1);
    paintAll();
    failNthAllocation(0);
    EXPECT_EQ(host.messages.size(), 1u);
    // A capacity of 0 marks the storage as not prepared, which lets the next paint try again.
    EXPECT_EQ(state.alphabetPanel.capacity, 0);
    EXPECT_TRUE(showsPicture(kExitPicture, state.layout.exitButtonRect));

    paintAll();
    EXPECT_EQ(state.alphabetPanel.capacity, 10);
    EXPECT_EQ(state.quickAlphabets, state.quickAlphabetsDefault);
    // Counted after the storage exists: a further paint must reuse it and leave the number of live
    // allocations unchanged.
    const long live = liveAllocationCount();
    paintAll();
    EXPECT_EQ(liveAllocationCount(), live);

    state.dwViewMode = kViewSubsetPanel;
    paintAll();
    // The subset panel has storage of its own, prepared when its view is first painted.
    EXPECT_EQ(state.subsetPanel.capacity, 10);
}
