/*
 * Gathers the alphabet panel's state into a PanelDrawing for the shared drawSelectionPanel, and
 * paints the palette picture of a single etalon. Everything kept between repaints lives in
 * state.alphabetPanel: the button rectangles are made at the first draw and reused, and laidOut
 * takes the result of the shared drawing. A pending row change is used up by one draw, since its
 * counter is read into the drawing first and cleared at the end.
 */
#include "draw/alphabet_panel.h"

#include <string>

#include "draw/selection_panel_parts.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "state/app_state.h"

void drawAlphabetPanel(Host& host, Surface& surface, uint16_t requiredCount, const uint16_t* requiredList,
                       const SeriesHeader* series, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    // After a failed allocation the pointer is still null, so this test is what lets a later
    // repaint try again; once it succeeds, the same array serves every draw.
    if (panel.ButtonsWhileSelectedAlphabetRect == nullptr) {
        panel.ButtonsWhileSelectedAlphabetRect = allocateArray<InclusiveRect>(7);
        if (panel.ButtonsWhileSelectedAlphabetRect == nullptr) {
            host.messageBox("Нет памяти для ButtonsWhileSelectedAlphabetRect!", nullptr, MessageIcon::None);
            return;
        }
    }
    PanelDrawing drawing{};
    drawing.captions = AlphabetButtonTexts;
    drawing.split = true;
    drawing.dimmedPalette = true;
    drawing.slotCount = panel.alphabetCapacity;
    drawing.entries = panel.selectedAlphabet;
    drawing.marks = panel.alphabetMarks;
    drawing.length = panel.alphabetLength;
    // Has to be read before the counter is cleared below, or a change of rows would never reach
    // the drawing.
    drawing.markEveryEntry = panel.alphabetRowsChanged > 0;
    drawing.paletteRects = panel.alphabetEtalonRect;
    drawing.slotRects = panel.possibleAlphabetRect;
    drawing.buttonRects = panel.ButtonsWhileSelectedAlphabetRect;
    const StoredRows rows = {panel.alphabetRowCapacity,   panel.alphabetRows,       panel.selectedAlphabetsSize,
                             panel.selectedAlphabetArray, panel.currentAlphabetRow, panel.possibleAlphabetArrayRect,
                             " reserved alphabets %d "};
    drawing.rows = &rows;
    // Without a series there is no reserved count to go by, so the number of etalons in the state
    // takes its place.
    const int32_t capacity = series != nullptr ? series->wReservedEtalons : state.wEtalonsNumber;
    panel.laidOut = drawSelectionPanel(surface, drawing, requiredCount, requiredList, capacity, state);
    panel.alphabetButtonCount = 7;
    panel.alphabetRowsChanged = 0;
}

int drawPaletteThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, uint16_t flags,
                         const InclusiveRect& rect, int32_t lineHeight) {
    const int x = rect.left;
    int y = rect.top + 1;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // Number 1 gives code 97, 'a', and 26 gives 'z'.
    surface.textOut(x, y + 1, std::string(" ") + static_cast<char>(etalon.wNumber + 96) + " ");
    y += lineHeight + lineHeight / 4;

    const bool inAlphabet = (flags & kEtalonInAlphabet) != 0;
    const Color background = inAlphabet ? rgb(203, 203, 203) : rgb(255, 255, 255);
    const Color ink = inAlphabet ? rgb(63, 63, 63) : rgb(0, 0, 0);
    const Color keptPen = surface.selectPen(background);
    const Color keptBrush = surface.selectBrush(background);
    // Pen and brush share one colour here, so the block shows no border; it is wide enough to lie
    // behind the middle axis, which runs 5 pixels past the picture.
    surface.rectangle(x - 3, y - 1, x + w + 6, y + h + 1);
    surface.selectBrush(keptBrush);
    surface.selectPen(ink);

    const int middle = y + h / 2;
    surface.moveTo(x, y);
    surface.lineTo(x, y + h);
    surface.moveTo(x, middle);
    surface.lineTo(x + w + 5, middle);
    // The curve divides by L - 1 and by 2A.
    const int length = etalon.wSize;
    if (length >= 2 && etalon.lpData != nullptr && scale != 0) {
        surface.moveTo(x, middle);
        for (int j = 0; j < length; ++j) {
            // A sample of -scale falls on the bottom line, 0 on the middle and +scale on the top:
            // with h 40 and scale 100, a sample of 50 is lifted 150 * 40 / 200 = 30, that is 10
            // below y.
            const long long lifted = (static_cast<long long>(etalon.lpData[j]) + scale) * h / (2LL * scale);
            surface.lineTo(static_cast<int>(x + static_cast<long long>(j) * w / (length - 1)),
                           static_cast<int>(y + h - lifted));
        }
        // The last sample sits at x + w, and the curve is closed from there down or up to the zero
        // line.
        surface.lineTo(static_cast<int>(x + static_cast<long long>(length - 1) * w / (length - 1)), middle);
    }
    surface.selectPen(keptPen);
    return 1;
}
