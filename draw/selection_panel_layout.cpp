/*
 * Turns the work area, the text measures and the panel's capacities into sizes and origins, from
 * which the smaller functions work out single rectangles. layoutSelectionPanel comes first and
 * works downwards through palette, strip, buttons and list. The top of each block below the
 * palette follows from the bottom of the one above, so a taller palette cell also moves the
 * buttons down and leaves less height for the stored rows.
 */
#include "draw/selection_panel_layout.h"

namespace {

// The cell width formula allows for eleven gaps, one more than this count, so the two numbers must
// change together.
constexpr int32_t kPaletteColumns = 10;

}  // namespace

SelectionPanelLayout layoutSelectionPanel(const InclusiveRect& workArea, int32_t lineHeight, int32_t averageCharWidth,
                                          int32_t reservedEtalons, int32_t widestCaption, int32_t rowCapacity) {
    SelectionPanelLayout layout;
    const int32_t width = workArea.right - workArea.left + 1;
    const int32_t height = workArea.bottom - workArea.top + 1;
    const int32_t lh = lineHeight;
    layout.lineHeight = lh;
    layout.averageCharWidth = averageCharWidth;
    layout.ux = width / 170;
    layout.uy = height / 131;
    const int32_t ux = layout.ux;
    const int32_t uy = layout.uy;
    const int32_t pl = workArea.left + ux;
    const int32_t pr = workArea.right - ux;
    const int32_t pw = pr - pl + 1;
    const int32_t pt = workArea.top + uy;
    const int32_t ph = (height - 3 * uy) / 4;
    layout.paletteBox = {pl, pt, pr, pt + ph};

    layout.paletteCells = reservedEtalons < 0 ? 0 : (reservedEtalons > 20 ? 20 : reservedEtalons);
    // Zero etalons still make one row, since -1 / 10 truncates to 0, and the height division below
    // then has a divisor of 1.
    const int32_t paletteRows = (reservedEtalons - 1) / kPaletteColumns + 1;
    // Ten cells and eleven gaps share the box: a work area 1700 wide gives ux = 10, pw = 1680 and
    // cells of (1680 - 110) / 10 = 157.
    layout.paletteCellWidth = (pw - 11 * ux) / kPaletteColumns;
    layout.paletteCellHeight = (ph - (paletteRows + 1) * uy) / paletteRows;

    const int32_t stripTop = pt + ph + uy + lh;
    layout.strip = {pl, stripTop, pr, stripTop + layout.paletteCellHeight + 2 * uy};

    layout.buttonWidth = widestCaption + 4 * averageCharWidth;
    layout.buttonHeight = 2 * lh - 1;
    layout.buttonTop = layout.strip.bottom + lh / 2;

    // A zero row capacity still gets one row per column, so nothing divides by zero.
    layout.listTop = layout.buttonTop + layout.buttonHeight + lh / 2;
    const int32_t listHeight = workArea.bottom - (layout.listTop + uy);
    // An odd capacity puts the extra row in the left column: 7 rows split into 4 and 3.
    layout.rowsPerColumn = rowCapacity > 0 ? (rowCapacity + 1) / 2 : 1;
    layout.columnWidth = (pw - ux) / 2;
    layout.rowHeight = (listHeight - (layout.rowsPerColumn - 1) * uy) / layout.rowsPerColumn;
    layout.listCellWidth = (layout.columnWidth - 2 * kPanelListCells + 1) / kPanelListCells;
    layout.listCellHeight = layout.rowHeight - 2;
    return layout;
}

InclusiveRect paletteCell(const SelectionPanelLayout& layout, int32_t k) {
    const int32_t left =
        layout.paletteBox.left + layout.ux + (k % kPaletteColumns) * (layout.paletteCellWidth + layout.ux);
    const int32_t top =
        layout.paletteBox.top + layout.uy + (k / kPaletteColumns) * (layout.paletteCellHeight + layout.uy);
    return {left, top, left + layout.paletteCellWidth, top + layout.paletteCellHeight};
}

InclusiveRect stripSlot(const SelectionPanelLayout& layout, int32_t i) {
    const int32_t left = layout.strip.left + layout.ux + i * (layout.paletteCellWidth + layout.ux);
    const int32_t top = layout.strip.top + layout.uy;
    return {left, top, left + layout.paletteCellWidth, top + layout.paletteCellHeight};
}

// The line height taken off the bottom leaves room for a line of text under the picture.
InclusiveRect thumbnailArea(const SelectionPanelLayout& layout, const InclusiveRect& cell) {
    return {cell.left + layout.ux, cell.top, cell.right - 2 * layout.ux,
            cell.bottom - 2 * layout.uy - layout.lineHeight};
}

InclusiveRect buttonAt(const SelectionPanelLayout& layout, int32_t x) {
    return {x, layout.buttonTop, x + layout.buttonWidth, layout.buttonTop + layout.buttonHeight};
}

InclusiveRect listRowFrame(const SelectionPanelLayout& layout, int32_t r) {
    const bool left = r < layout.rowsPerColumn;
    const int32_t x = left ? layout.paletteBox.left : layout.paletteBox.left + layout.columnWidth + layout.ux;
    const int32_t y = layout.listTop + (left ? r : r - layout.rowsPerColumn) * (layout.rowHeight + layout.uy);
    return {x, y, x + layout.columnWidth + 1, y + layout.rowHeight + 1};
}

// Cells repeat every listCellWidth + 2 pixels, and the next left edge lies 5 pixels after the
// previous right edge. The bottom already leaves a text line free, so these cells are used without
// thumbnailArea.
InclusiveRect listRowCell(const SelectionPanelLayout& layout, int32_t r, int32_t c) {
    const InclusiveRect frame = listRowFrame(layout, r);
    const int32_t x = frame.left;
    const int32_t y = frame.top;
    return {x + c * (layout.listCellWidth + 2) + 2, y + 1 - layout.uy / 2, x + (c + 1) * (layout.listCellWidth + 2) - 3,
            y + layout.listCellHeight - (layout.uy + layout.lineHeight - 1)};
}
