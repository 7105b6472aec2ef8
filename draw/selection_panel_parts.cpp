/*
 * Draws a selection panel from a PanelDrawing description and records where its parts lie.
 * drawSelectionPanel computes the layout once, writes the rectangles into the caller's arrays and
 * paints from the back forwards: the background fills the work area, so palette, strip, buttons
 * and rows must follow it. The pieces share the surface's pen, brush and background mode; a piece
 * that selects a colour puts the former one back, and some rely on the brush selected by their
 * caller. Etalon numbers go through panelEtalon, and one outside the set leaves its place without
 * a picture.
 */
#include "draw/selection_panel_parts.h"

#include <cstdio>
#include <string_view>

#include "draw/alphabet_panel.h"
#include "draw/drawing_helpers.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

// Number 1 is Etalons[0]. Both the count in use and the set size bound the number, and the callers
// here skip the picture on null.
const PulseHeader* panelEtalon(const AppState& state, int32_t number) {
    if (number < 1 || number > state.wEtalonsNumber || number > kEtalonSetSize) return nullptr;
    return &state.Etalons[number - 1];
}

void drawPanelBackground(Surface& surface, const InclusiveRect& workArea, const SelectionPanelLayout& layout) {
    const Color keptBrush = surface.selectBrush(kPanelFace);
    surface.rectangle(workArea.left, workArea.top, workArea.right + 1, workArea.bottom + 1);
    // The former brush must return before the palette box is drawn, or the box would be filled
    // with the face colour.
    surface.selectBrush(keptBrush);
    const InclusiveRect& box = layout.paletteBox;
    surface.rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
}

void drawStrip(Surface& surface, const SelectionPanelLayout& layout, int32_t count, InclusiveRect* slots) {
    const InclusiveRect& strip = layout.strip;
    surface.rectangle(strip.left, strip.top, strip.right + 1, strip.bottom + 1);
    const Color keptPen = surface.selectPen(rgb(160, 160, 160));
    for (int32_t i = 0; i < count; ++i) {
        slots[i] = stripSlot(layout, i);
        surface.rectangle(slots[i].left, slots[i].top, slots[i].right, slots[i].bottom);
    }
    surface.selectPen(keptPen);
}

int32_t widestCaption(const Surface& surface, const char* const* captions) {
    int32_t widest = 0;
    for (int i = 0; captions[i] != nullptr; ++i) {
        const int32_t cx = surface.textExtent(captions[i]).cx;
        if (cx > widest) widest = cx;
    }
    return widest;
}

int32_t drawButtonRow(Surface& surface, const SelectionPanelLayout& layout, const char* const* captions, bool split,
                      InclusiveRect* rects) {
    const int32_t step = layout.buttonWidth + 2 * layout.averageCharWidth;
    int32_t leftX = layout.strip.left;
    // Places two buttons flush with the strip's end: with right edge 1000, button width 100 and
    // character width 8, the first starts at 1000 - 216 = 784, the step is 116, and the second
    // spans 900 to 1000.
    int32_t rightX = layout.strip.right - 2 * (layout.buttonWidth + layout.averageCharWidth);
    int32_t count = 0;
    for (; captions[count] != nullptr; ++count) {
        const bool atRight = split && (count == kCancelButton || count == kOkButton);
        // The reference advances just the cursor in use, so a button sent to the right leaves no
        // hole in the left run.
        int32_t& x = atRight ? rightX : leftX;
        rects[count] = buttonAt(layout, x);
        x += step;
        drawTextButton(surface, rects[count], captions[count], layout.lineHeight);
    }
    return count;
}

// Expects the face brush to be selected, since the empty frames are filled with whatever brush is
// current. Each rects[r] needs eleven places, ten cells and the frame. The background mode is left
// opaque.
void drawStoredRows(Surface& surface, const SelectionPanelLayout& layout, const StoredRows& rows,
                    const AppState& state) {
    // The caption stands in the line left free above the strip, where the rows cannot
    // cover it.
    char caption[64];
    std::snprintf(caption, sizeof caption, rows.caption, rows.capacity);
    surface.textOut(layout.strip.left, layout.strip.top - layout.lineHeight - 1, caption);

    // Empty rows get their rectangles too, so the stored ones cover the whole capacity whatever
    // rows.count is.
    for (int32_t r = 0; r < rows.capacity; ++r) {
        for (int32_t c = 0; c < kPanelListCells; ++c) rows.rects[r][c] = listRowCell(layout, r, c);
        rows.rects[r][kPanelListCells] = listRowFrame(layout, r);
    }
    const Color keptPen = surface.selectPen(rgb(215, 220, 205));
    for (int32_t r = 0; r < rows.capacity; ++r) {
        const InclusiveRect& frame = rows.rects[r][kPanelListCells];
        surface.rectangle(frame.left, frame.top, frame.right, frame.bottom);
    }
    surface.selectPen(keptPen);
    surface.setBackgroundMode(BackgroundMode::Opaque);
    const Color keptBrush = surface.selectBrush(rgb(255, 255, 255));

    for (int32_t r = 0; r < rows.count && r < rows.capacity; ++r) {
        const InclusiveRect& frame = rows.rects[r][kPanelListCells];
        surface.rectangle(frame.left, frame.top, frame.right, frame.bottom);
        // The current row counts from 1, so a value of 0 marks no row.
        const int look = r + 1 == rows.current ? kThumbnailRed : kThumbnailPlain;
        for (int32_t c = 0; c < rows.sizes[r] && c < kPanelListCells; ++c) {
            const PulseHeader* etalon = panelEtalon(state, rows.lists[r][c]);
            if (etalon == nullptr) continue;
            drawEtalonThumbnail(surface, *etalon, state.wAmplitude, look, rows.rects[r][c], layout.lineHeight);
        }
    }
    surface.selectBrush(keptBrush);
}

// The captions are measured before the layout because the button width depends on the widest. A
// panel without rows passes capacity 0 and leaves listRows as PanelLaidOut initialises it.
PanelLaidOut drawSelectionPanel(Surface& surface, const PanelDrawing& panel, uint16_t requiredCount,
                                const uint16_t* requiredList, int32_t reservedEtalons, AppState& state) {
    const WindowLayout& window = state.layout;
    const SelectionPanelLayout layout =
        layoutSelectionPanel(window.workAreaRect, window.lineHeight, window.averageCharWidth, reservedEtalons,
                             widestCaption(surface, panel.captions), panel.rows ? panel.rows->capacity : 0);
    PanelLaidOut laidOut;
    laidOut.paletteCells = layout.paletteCells;
    for (int32_t k = 0; k < layout.paletteCells; ++k) panel.paletteRects[k] = paletteCell(layout, k);
    state.panelBoxRect = layout.strip;

    drawPanelBackground(surface, window.workAreaRect, layout);
    for (int32_t k = 0; k < requiredCount && k < layout.paletteCells && requiredList != nullptr; ++k) {
        const InclusiveRect& cell = panel.paletteRects[k];
        surface.rectangle(cell.left, cell.top, cell.right, cell.bottom);
        const PulseHeader* etalon = panelEtalon(state, requiredList[k]);
        if (etalon == nullptr) continue;
        const InclusiveRect picture = thumbnailArea(layout, cell);
        if (panel.dimmedPalette) {
            // The flag index cannot go below 0 here, because a non-null etalon means the number is
            // at least 1.
            drawPaletteThumbnail(surface, *etalon, state.wAmplitude, state.EtalonFlags[requiredList[k] - 1], picture,
                                 window.lineHeight);
        } else {
            drawEtalonThumbnail(surface, *etalon, state.wAmplitude, kThumbnailPlain, picture, window.lineHeight);
        }
    }

    drawStrip(surface, layout, panel.slotCount, panel.slotRects);
    laidOut.stripSlots = panel.slotCount;
    for (int32_t i = 0; i < panel.length && i < panel.slotCount; ++i) {
        // The mark goes into the caller's array and so outlasts this call; a nonzero mark draws
        // the entry grey.
        if (panel.markEveryEntry) panel.marks[i] = 1;
        const InclusiveRect& slot = panel.slotRects[i];
        surface.rectangle(slot.left, slot.top, slot.right, slot.bottom);
        const PulseHeader* etalon = panelEtalon(state, panel.entries[i]);
        if (etalon == nullptr) continue;
        drawEtalonThumbnail(surface, *etalon, state.wAmplitude, panel.marks[i] != 0 ? kThumbnailGrey : kThumbnailPlain,
                            thumbnailArea(layout, slot), window.lineHeight);
    }

    // This brush serves the buttons and also the empty row frames in drawStoredRows, so it must
    // stay selected until the list is done.
    const Color keptBrush = surface.selectBrush(kPanelFace);
    surface.setBackgroundMode(BackgroundMode::Transparent);
    drawButtonRow(surface, layout, panel.captions, panel.split, panel.buttonRects);
    if (panel.rows != nullptr) {
        drawStoredRows(surface, layout, *panel.rows, state);
        laidOut.listRows = panel.rows->capacity;
    }
    surface.setBackgroundMode(BackgroundMode::Opaque);
    surface.selectBrush(keptBrush);
    return laidOut;
}
