/*
 * Places the buttons, the etalon grid and the value panels of the main window from the client size
 * and font metrics. The buttons stack upwards from the bottom right corner, the grid takes the
 * space to the left of their column, and the panels go down the right side from the top. The order
 * matters: the panels need the line height and the right edge of the finished grid. Two predicates
 * decide on the optional parts, and flags in the layout record what was placed.
 */
#include "state/window_layout.h"

#include <cstdint>

#include "state/app_state.h"

namespace {

// A 16-bit cell size; a client too small for the grid gets the least size instead of a
// wrapped-around huge one.
uint16_t cellSize(int32_t size, int32_t least) {
    if (size < least) return static_cast<uint16_t>(least);
    if (size > UINT16_MAX) return UINT16_MAX;
    return static_cast<uint16_t>(size);
}

// Edges are inclusive, so the slot is 144 pixels wide and leaves 10 free at the right: in a client
// 900 wide it covers 746 to 889.
InclusiveRect buttonSlot(int width, int top) {
    return {width - 154, top, width - 11, top + kPictureButtonHeight - 1};
}

}  // namespace

bool selectionButtonHasSlot(uint16_t taskCase) {
    return taskCase != kTaskDetection && taskCase != kTaskCaseTupleDetection && taskCase != kTaskCaseTupleRecognition &&
           taskCase != kTaskAlphabet;
}

bool lostDataPanelShown(uint16_t seriesType) {
    return seriesType == kSeriesFixedCutOff || seriesType == kSeriesUnfixedCutOff;
}

void layoutMainWindow(int width, int height, const TextMetrics& metrics, AppState& state) {
    WindowLayout& layout = state.layout;
    layout.lineHeight = metrics.height + metrics.externalLeading - 1;
    layout.averageCharWidth = metrics.averageCharWidth;
    layout.laidOut = true;
    layout.alphabetLegendsLaidOut = 0;
    layout.subsetLegendsLaidOut = 0;

    // Buttons from the bottom up, 42 pixels apart.
    layout.exitButtonRect = buttonSlot(width, height - 42);
    layout.nextButtonRect = buttonSlot(width, height - 84);
    // The slot above Next goes to the selection button if it has one, otherwise to Restart. At
    // height 560 Restart's top is thus 392 or 434.
    int top = height - 126;
    layout.selectionButtonLaidOut = selectionButtonHasSlot(state.wTaskCase);
    if (layout.selectionButtonLaidOut) {
        layout.selectAllButtonRect = buttonSlot(width, top);
        layout.unselectAllButtonRect = layout.selectAllButtonRect;
        top -= 42;
    }
    layout.restartButtonRect = buttonSlot(width, top);
    // Reaches from one slot above Restart down to the last pixel row of the slot above Next.
    layout.upperButtonsRect = {width - 154, top - 42, width - 11, height - 95};

    // Etalon grid: the least i with i(i + 1) >= n gives i + 1 columns and i rows.
    const int32_t n = state.wEtalonsNumber;
    // Starting at 1 keeps the divisors below nonzero even for n = 0. For n = 7, 2 rows hold only
    // 6, so the grid becomes 3 rows of 4 columns.
    int32_t rows = 1;
    while (rows * (rows + 1) < n) ++rows;
    const int32_t columns = rows + 1;
    const int32_t availableWidth = (width - 154 - 10) - 10 + 1;
    const int32_t availableHeight = (height - 10) - 10 + 1;
    layout.cellWidth = cellSize((availableWidth - 10 * (columns + 1)) / columns, 1);
    layout.cellHeight = cellSize((availableHeight - 10 * (rows + 1)) / rows, 1);
    // The test keeps the unsigned size from wrapping when a cell is no larger than the 10 pixels
    // taken off.
    layout.cellInnerWidth = layout.cellWidth > 10 ? static_cast<uint16_t>(layout.cellWidth - 10) : 0;
    layout.cellInnerHeight = layout.cellHeight > 10 ? static_cast<uint16_t>(layout.cellHeight - 10) : 0;
    // Recomputed from the rounded cells so that the frame fits them: at width 900 with 5 columns,
    // 727 pixels are available, cells are 133 wide and the grid takes 725.
    const int32_t gridWidth = layout.cellWidth * columns + 10 * (columns + 1);
    const int32_t gridHeight = layout.cellHeight * rows + 10 * (rows + 1);
    layout.workAreaRect = {10, 10, 10 + gridWidth - 1, 10 + gridHeight - 1};
    // Cells fill row by row. The second bound protects the fixed array; the grid itself is still
    // sized for the full n.
    for (int32_t k = 0; k < n && k < kLayoutEtalonCells; ++k) {
        const int32_t left = 20 + (k % columns) * (layout.cellWidth + 10);
        const int32_t cellTop = 20 + (k / columns) * (layout.cellHeight + 10);
        layout.etalonCellRect[k] = {left, cellTop, left + layout.cellWidth - 1, cellTop + layout.cellHeight - 1};
    }

    // Value panels, 6 lines high each, one line apart.
    const int32_t panelLeft = layout.workAreaRect.right + 10;
    const int32_t panelRight = width - 10;
    const int32_t panelHeight = 6 * layout.lineHeight;
    layout.seriesLengthPanelRect = {panelLeft, 10, panelRight, 10 + panelHeight - 1};
    // The bottom edge is inclusive: with a line height of 16 the first panel covers 10 to 105 and
    // the next starts at 121.
    const int32_t noiseTop = layout.seriesLengthPanelRect.bottom + layout.lineHeight;
    layout.noiseLevelPanelRect = {panelLeft, noiseTop, panelRight, noiseTop + panelHeight - 1};
    layout.lostDataPanelLaidOut = lostDataPanelShown(state.wSeriesType);
    if (layout.lostDataPanelLaidOut) {
        const int32_t lostTop = layout.noiseLevelPanelRect.bottom + layout.lineHeight;
        layout.lostDataPanelRect = {panelLeft, lostTop, panelRight, lostTop + panelHeight - 1};
    }
}
