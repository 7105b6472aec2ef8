#include "draw/selection_panel.h"

#include <cstdio>

#include "draw/drawing_helpers.h"
#include "draw/selection_panel_layout.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

namespace {

constexpr Color kPanelFace = rgb(235, 240, 225);

// The etalon record of a 1-based number, or null for a number outside the set.
const PulseHeader* panelEtalon(const AppState& state, int32_t number) {
    if (number < 1 || number > state.wEtalonsNumber || number > kEtalonSetSize) return nullptr;
    return &state.Etalons[number - 1];
}

// Room for the buttons of whichever form is drawn first; every form fits.
bool haveButtonRects(Host& host, const PanelForm& form, SelectionPanel& panel) {
    if (panel.buttonRects != nullptr) return true;
    panel.buttonRects = allocateArray<InclusiveRect>(static_cast<std::size_t>(form.buttonRoom));
    if (panel.buttonRects != nullptr) return true;
    host.messageBox(kindOf(panel.kind).noMemoryForButtons, nullptr, MessageIcon::None);
    return false;
}

int32_t widestCaption(const Surface& surface, const char* const* captions) {
    int32_t widest = 0;
    for (int i = 0; captions[i] != nullptr; ++i) {
        const int32_t cx = surface.textExtent(captions[i]).cx;
        if (cx > widest) widest = cx;
    }
    return widest;
}

// The panel's face over the whole work area, then the white palette box.
void drawBackground(Surface& surface, const InclusiveRect& workArea, const SelectionPanelLayout& layout) {
    const Color keptBrush = surface.selectBrush(kPanelFace);
    surface.rectangle(workArea.left, workArea.top, workArea.right + 1, workArea.bottom + 1);
    surface.selectBrush(keptBrush);
    const InclusiveRect& box = layout.paletteBox;
    surface.rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
}

// The required etalons in their cells; with etalons taken once, each shows whether it is.
void drawPalette(Surface& surface, const SelectionPanelLayout& layout, uint16_t requiredCount,
                 const uint16_t* requiredList, bool dimmedWhenTaken, SelectionPanel& panel, const AppState& state) {
    for (int32_t k = 0; k < layout.paletteCells; ++k) panel.paletteRects[k] = paletteCell(layout, k);
    for (int32_t k = 0; k < requiredCount && k < layout.paletteCells && requiredList != nullptr; ++k) {
        const InclusiveRect& cell = panel.paletteRects[k];
        surface.rectangle(cell.left, cell.top, cell.right, cell.bottom);
        const PulseHeader* etalon = panelEtalon(state, requiredList[k]);
        if (etalon == nullptr) continue;
        const InclusiveRect picture = thumbnailArea(layout, cell);
        if (dimmedWhenTaken) {
            drawPaletteThumbnail(surface, *etalon, state.wAmplitude, state.EtalonFlags[requiredList[k] - 1], picture,
                                 layout.lineHeight);
        } else {
            drawEtalonThumbnail(surface, *etalon, state.wAmplitude, kThumbnailPlain, picture, layout.lineHeight);
        }
    }
}

// The white strip, its first `count` slots framed in grey, then the assembled entries
// (all marked when the stored rows changed).
void drawStrip(Surface& surface, const SelectionPanelLayout& layout, int32_t count, bool markEveryEntry,
               SelectionPanel& panel, const AppState& state) {
    const InclusiveRect& strip = layout.strip;
    surface.rectangle(strip.left, strip.top, strip.right + 1, strip.bottom + 1);
    const Color keptPen = surface.selectPen(rgb(160, 160, 160));
    for (int32_t i = 0; i < count; ++i) {
        panel.slotRects[i] = stripSlot(layout, i);
        surface.rectangle(panel.slotRects[i].left, panel.slotRects[i].top, panel.slotRects[i].right,
                          panel.slotRects[i].bottom);
    }
    surface.selectPen(keptPen);
    for (int32_t i = 0; i < panel.length && i < count; ++i) {
        if (markEveryEntry) panel.marks[i] = 1;
        const InclusiveRect& slot = panel.slotRects[i];
        surface.rectangle(slot.left, slot.top, slot.right, slot.bottom);
        const PulseHeader* etalon = panelEtalon(state, panel.entries[i]);
        if (etalon == nullptr) continue;
        drawEtalonThumbnail(surface, *etalon, state.wAmplitude, panel.marks[i] != 0 ? kThumbnailGrey : kThumbnailPlain,
                            thumbnailArea(layout, slot), layout.lineHeight);
    }
}

// The buttons named by the null-ended captions, stored in rects[]. The plain row runs from
// the strip's left edge; the split row puts Cancel and OK at the strip's right edge and
// every other button, in order, from the left. Returns the number drawn.
int32_t drawButtonRow(Surface& surface, const SelectionPanelLayout& layout, const char* const* captions, bool split,
                      InclusiveRect* rects) {
    const int32_t step = layout.buttonWidth + 2 * layout.averageCharWidth;
    int32_t leftX = layout.strip.left;
    int32_t rightX = layout.strip.right - 2 * (layout.buttonWidth + layout.averageCharWidth);
    int32_t count = 0;
    for (; captions[count] != nullptr; ++count) {
        const bool atRight = split && (count == kCancelButton || count == kOkButton);
        int32_t& x = atRight ? rightX : leftX;
        rects[count] = buttonAt(layout, x);
        x += step;
        drawTextButton(surface, rects[count], captions[count], layout.lineHeight);
    }
    return count;
}

// The caption with the row capacity in the line above the strip, the empty row frames in
// the face colour, then each stored row framed in white with its etalons, the current one
// on red.
void drawStoredRows(Surface& surface, const SelectionPanelLayout& layout, SelectionPanel& panel,
                    const AppState& state) {
    // The caption stands in the line left free above the strip, where the rows cannot
    // cover it.
    char caption[64];
    std::snprintf(caption, sizeof caption, kindOf(panel.kind).listCaption, panel.rowCapacity);
    surface.textOut(layout.strip.left, layout.strip.top - layout.lineHeight - 1, caption);

    for (int32_t r = 0; r < panel.rowCapacity; ++r) {
        for (int32_t c = 0; c < kPanelListCells; ++c) panel.rowRects[r][c] = listRowCell(layout, r, c);
        panel.rowRects[r][kPanelListCells] = listRowFrame(layout, r);
    }
    const Color keptPen = surface.selectPen(rgb(215, 220, 205));
    for (int32_t r = 0; r < panel.rowCapacity; ++r) {
        const InclusiveRect& frame = panel.rowRects[r][kPanelListCells];
        surface.rectangle(frame.left, frame.top, frame.right, frame.bottom);
    }
    surface.selectPen(keptPen);
    surface.setBackgroundMode(BackgroundMode::Opaque);
    const Color keptBrush = surface.selectBrush(rgb(255, 255, 255));

    for (int32_t r = 0; r < panel.rows && r < panel.rowCapacity; ++r) {
        const InclusiveRect& frame = panel.rowRects[r][kPanelListCells];
        surface.rectangle(frame.left, frame.top, frame.right, frame.bottom);
        const int look = r + 1 == panel.currentRow ? kThumbnailRed : kThumbnailPlain;
        for (int32_t c = 0; c < panel.rowLengths[r] && c < kPanelListCells; ++c) {
            const PulseHeader* etalon = panelEtalon(state, panel.rowEntries[r][c]);
            if (etalon == nullptr) continue;
            drawEtalonThumbnail(surface, *etalon, state.wAmplitude, look, panel.rowRects[r][c], layout.lineHeight);
        }
    }
    surface.selectBrush(keptBrush);
}

}  // namespace

void drawSelectionPanel(Host& host, Surface& surface, uint16_t requiredCount, const uint16_t* requiredList,
                        const SeriesHeader* series, SelectionPanel& panel, AppState& state) {
    const PanelForm& form = formOf(panel.kind, state.wTaskCase);
    if (!haveButtonRects(host, form, panel)) return;
    int32_t slots = panel.capacity;
    if (!form.keepsRows && series != nullptr && series->wMaxPulses < slots) slots = series->wMaxPulses;
    const int32_t reservedEtalons = series != nullptr ? series->wReservedEtalons : state.wEtalonsNumber;

    const WindowLayout& window = state.layout;
    const SelectionPanelLayout layout =
        layoutSelectionPanel(window.workAreaRect, window.lineHeight, window.averageCharWidth, reservedEtalons,
                             widestCaption(surface, form.captions), form.keepsRows ? panel.rowCapacity : 0);
    state.panelBoxRect = layout.strip;
    drawBackground(surface, window.workAreaRect, layout);
    drawPalette(surface, layout, requiredCount, requiredList, kindOf(panel.kind).etalonsTakenOnce, panel, state);
    // The plain form leaves the flag to the form that lists the rows.
    drawStrip(surface, layout, slots, form.keepsRows && panel.rowsChanged > 0, panel, state);

    const Color keptBrush = surface.selectBrush(kPanelFace);
    surface.setBackgroundMode(BackgroundMode::Transparent);
    PanelLaidOut laidOut;
    laidOut.paletteCells = layout.paletteCells;
    laidOut.stripSlots = slots;
    laidOut.buttons = drawButtonRow(surface, layout, form.captions, form.keepsRows, panel.buttonRects);
    if (form.keepsRows) {
        drawStoredRows(surface, layout, panel, state);
        laidOut.listRows = panel.rowCapacity;
        panel.rowsChanged = 0;
    }
    surface.setBackgroundMode(BackgroundMode::Opaque);
    surface.selectBrush(keptBrush);
    panel.laidOut = laidOut;
}
