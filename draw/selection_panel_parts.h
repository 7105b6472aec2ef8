#pragma once
// The pieces both selection panels draw the same way: background and palette box, the
// strip with its slots, the button row, and the list of stored rows with its caption.
// Each stores the rectangles it lays out for the mouse code.
#include <cstdint>

#include "draw/selection_panel_layout.h"
#include "model/pulse_header.h"
#include "platform/surface.h"
#include "state/selection_panels.h"

struct AppState;

constexpr Color kPanelFace = rgb(235, 240, 225);

// The etalon record of a 1-based number, or null for a number outside the set.
const PulseHeader* panelEtalon(const AppState& state, int32_t number);

// The panel's face over the whole work area, then the white palette box.
void drawPanelBackground(Surface& surface, const InclusiveRect& workArea, const SelectionPanelLayout& layout);

// The white strip and its first `count` slots, framed in grey and stored in slots[].
void drawStrip(Surface& surface, const SelectionPanelLayout& layout, int32_t count, InclusiveRect* slots);

// The buttons named by the null-ended captions, stored in rects[]. The plain row runs
// from the strip's left edge; the split row puts Cancel and OK at the strip's right
// edge and every other button, in order, from the left. Returns the number drawn.
int32_t drawButtonRow(Surface& surface, const SelectionPanelLayout& layout, const char* const* captions, bool split,
                      InclusiveRect* rects);

// The widest of the null-ended captions.
int32_t widestCaption(const Surface& surface, const char* const* captions);

// What the list of stored rows shows.
struct StoredRows {
    int32_t capacity;
    int32_t count;
    const int32_t* sizes;
    int32_t* const* lists;
    int32_t current;        // 1-based, drawn on red
    InclusiveRect** rects;  // per row: cells 0 .. 9, then the frame (out)
    const char* caption;    // printf form taking the capacity
};

// The caption with the row capacity in the line above the strip, the empty row frames in
// the face colour, then each stored row framed in white with its etalons.
void drawStoredRows(Surface& surface, const SelectionPanelLayout& layout, const StoredRows& rows,
                    const AppState& state);

// One panel as a whole: what it shows and where its rectangles go.
struct PanelDrawing {
    const char* const* captions;  // null-ended
    bool split;                   // Cancel and OK at the strip's right edge
    bool dimmedPalette;           // palette pictures follow bit 1 of the etalons' flag words
    int32_t slotCount;
    int32_t* entries;  // the selection being edited
    int32_t* marks;
    int32_t length;
    bool markEveryEntry;          // the stored rows changed: the entries are drawn marked, and stay so
    InclusiveRect* paletteRects;  // out: the palette cells
    InclusiveRect* slotRects;     // out: slotCount slots
    InclusiveRect* buttonRects;   // out: one per caption
    const StoredRows* rows;       // null: no list
};

// Background, palette of the required etalons, strip, buttons and (with rows) the list,
// in that order; stores panelBoxRect and the panel's rectangles and tells what it laid out.
PanelLaidOut drawSelectionPanel(Surface& surface, const PanelDrawing& panel, uint16_t requiredCount,
                                const uint16_t* requiredList, int32_t reservedEtalons, AppState& state);
