/*
 * Turns the subset state held in AppState into one PanelDrawing and passes it to
 * drawSelectionPanel, either as a plain strip or split with the stored rows. Both entry points
 * first make sure the shared button rectangles exist, then keep the drawing's result and the
 * button count in the panel.
 */
#include "draw/subset_panel.h"

#include "draw/selection_panel_parts.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "state/app_state.h"

namespace {

// Room for the buttons of whichever form makes it first; both forms fit.
bool haveButtonRects(Host& host, int32_t count, SubsetPanel& panel) {
    if (panel.ButtonsWhileSelectedSubsetRect != nullptr) return true;
    // Allocated once and never resized here: the first caller's count stays, 8 from the plain form
    // or 6 from the tuple form.
    panel.ButtonsWhileSelectedSubsetRect = allocateArray<InclusiveRect>(count);
    if (panel.ButtonsWhileSelectedSubsetRect != nullptr) return true;
    host.messageBox("Нет памяти для ButtonsWhileSelectedSubsetRect!", nullptr, MessageIcon::None);
    return false;
}

// The count in the state serves only while there is no series.
int32_t etalonCapacity(const SeriesHeader* series, const AppState& state) {
    return series != nullptr ? series->wReservedEtalons : state.wEtalonsNumber;
}

// Only pointers are taken over, so the panel's arrays must stay in place while the drawing is
// used.
PanelDrawing subsetDrawing(SubsetPanel& panel, const char* const* captions, bool split, int32_t slots) {
    PanelDrawing drawing{};
    drawing.captions = captions;
    drawing.split = split;
    drawing.slotCount = slots;
    drawing.entries = panel.selectedSubset;
    drawing.marks = panel.subsetMarks;
    drawing.length = panel.subsetLength;
    drawing.paletteRects = panel.subsetEtalonRect;
    drawing.slotRects = panel.possibleSubsetRect;
    drawing.buttonRects = panel.ButtonsWhileSelectedSubsetRect;
    return drawing;
}

}  // namespace

void drawSubsetPanel(Host& host, Surface& surface, uint16_t requiredCount, const uint16_t* requiredList,
                     const SeriesHeader* series, AppState& state) {
    SubsetPanel& panel = state.subsetPanel;
    if (!haveButtonRects(host, 8, panel)) return;
    int32_t slots = series != nullptr ? series->wMaxPulses : panel.subsetCapacity;
    // With a capacity of 10, a series of 16 pulses gets 10 slots and one of 6 gets 6.
    if (slots > panel.subsetCapacity) slots = panel.subsetCapacity;
    const PanelDrawing drawing = subsetDrawing(panel, SubsetButtonTexts, false, slots);
    panel.laidOut =
        drawSelectionPanel(surface, drawing, requiredCount, requiredList, etalonCapacity(series, state), state);
    panel.subsetButtonCount = 4;
}

void drawTupleSubsetPanel(Host& host, Surface& surface, uint16_t requiredCount, const uint16_t* requiredList,
                          const SeriesHeader* series, AppState& state) {
    SubsetPanel& panel = state.subsetPanel;
    if (!haveButtonRects(host, 6, panel)) return;
    PanelDrawing drawing = subsetDrawing(panel, TupleSubsetButtonTexts, true, panel.subsetCapacity);
    drawing.markEveryEntry = panel.subsetRowsChanged > 0;
    // The drawing holds only the address of this local, so it must live until drawSelectionPanel
    // returns.
    const StoredRows rows = {panel.subsetRowCapacity,   panel.subsetRows,       panel.selectedSubsetArraySize,
                             panel.selectedSubsetArray, panel.currentSubsetRow, panel.possibleSubsetArrayRect,
                             " reserved subsets %d "};
    drawing.rows = &rows;
    panel.laidOut =
        drawSelectionPanel(surface, drawing, requiredCount, requiredList, etalonCapacity(series, state), state);
    panel.subsetButtonCount = 6;
    // Cleared only after drawing; the early return above leaves it set, so the marking is still
    // due at the next repaint.
    panel.subsetRowsChanged = 0;
}
