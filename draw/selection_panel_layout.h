#pragma once
// The geometry shared by the subset and the alphabet selection panels: a palette of the
// required etalons at the top of the work area, the strip of the selection being edited
// below it, a row of text buttons, and (tuple form and alphabet panel) the list of stored
// rows in two columns. Computing it draws nothing.
#include <cstdint>

#include "platform/geometry.h"

constexpr int kPanelListCells = 10;  // cells per stored row

struct SelectionPanelLayout {
    int32_t ux = 0;  // horizontal unit: work area width / 170
    int32_t uy = 0;  // vertical unit: work area height / 131
    int32_t lineHeight = 0;
    int32_t averageCharWidth = 0;

    InclusiveRect paletteBox;
    int32_t paletteCellWidth = 0;
    int32_t paletteCellHeight = 0;
    int32_t paletteCells = 0;  // cells laid out: the series' etalon capacity, at most 20
    InclusiveRect strip;

    int32_t buttonWidth = 0;
    int32_t buttonHeight = 0;
    int32_t buttonTop = 0;

    int32_t listTop = 0;
    int32_t rowsPerColumn = 0;
    int32_t columnWidth = 0;
    int32_t rowHeight = 0;
    int32_t listCellWidth = 0;
    int32_t listCellHeight = 0;
};

// workArea: the work area of the last window layout; reservedEtalons: the etalon capacity
// of the series (the palette's cells); widestCaption: the width of the widest button caption;
// rowCapacity: the stored rows the list shows. Integer divisions truncate toward zero.
SelectionPanelLayout layoutSelectionPanel(const InclusiveRect& workArea, int32_t lineHeight, int32_t averageCharWidth,
                                          int32_t reservedEtalons, int32_t widestCaption, int32_t rowCapacity);

// Palette cell k, row-major in rows of ten.
InclusiveRect paletteCell(const SelectionPanelLayout& layout, int32_t k);
// Slot i of the strip.
InclusiveRect stripSlot(const SelectionPanelLayout& layout, int32_t i);
// Where the picture of an etalon goes inside a palette cell or a slot.
InclusiveRect thumbnailArea(const SelectionPanelLayout& layout, const InclusiveRect& cell);
// A button's rectangle with its left edge at x.
InclusiveRect buttonAt(const SelectionPanelLayout& layout, int32_t x);
// The frame of stored row r (it selects the row) and its cell c < 10.
InclusiveRect listRowFrame(const SelectionPanelLayout& layout, int32_t r);
InclusiveRect listRowCell(const SelectionPanelLayout& layout, int32_t r, int32_t c);
