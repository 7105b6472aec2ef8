/*
 * Frames the work area and paints the etalons one by one into the cells the layout has already
 * placed. Each cell gets a caption with number and energy, a pair of axes, the curve and last its
 * frame, whose pen and thickness depend on the required bit of the etalon's flag word. Every pen
 * selected for a cell is put back, so the axes of the next cell are again drawn with the caller's
 * pen.
 */
#include "draw/etalon_set_view.h"

#include <cstdio>

#include "draw/drawing_helpers.h"
#include "state/app_state.h"

namespace {

void drawEtalonCell(Surface& surface, const PulseHeader& etalon, uint16_t flags, const InclusiveRect& cell,
                    const WindowLayout& layout, int16_t amplitude) {
    const int x = cell.left + 5;
    int y = cell.top + 5;
    const int w = layout.cellInnerWidth;
    // One line of the inner height goes to the caption, and y moves down by the same amount before
    // the axes are drawn.
    const int h = layout.cellInnerHeight - layout.lineHeight;

    // Cut to 32 bits as the original summed; computed wide so that no sum can overflow.
    long long energy = 0;
    // An etalon without samples skips the loop and is captioned with energy 0.
    for (int j = 0; etalon.lpData && j < etalon.wSize; ++j) energy += etalon.lpData[j] * etalon.lpData[j];
    char caption[64];
    std::snprintf(caption, sizeof caption, " pulse %d [%d]", static_cast<int>(etalon.wNumber),
                  static_cast<int32_t>(energy));
    surface.textOut(x, y, caption);

    y += layout.lineHeight;
    surface.moveTo(x, y);
    surface.lineTo(x, y + h);
    surface.moveTo(x, y + h / 2);
    surface.lineTo(x + w - 1, y + h / 2);

    // Required, whatever else its flag word holds (an etalon taken into an alphabet too).
    const bool marked = (flags & kEtalonRequired) != 0;
    const int length = etalon.wSize;
    // The curve divides by L - 1 and 2A; an etalon that could not be made has no curve.
    if (etalon.lpData && length >= 2 && amplitude != 0) {
        const Color keptPen = surface.selectPen(marked ? rgb(0, 0, 255) : rgb(0, 0, 127));
        const long long a = amplitude;
        // Where the last sample falls, x + w - 6; each pass returns to the zero line there.
        const int endX = static_cast<int>(x + static_cast<long long>(length - 1) * (w - 6) / (length - 1));
        // The same curve in place, one pixel right and one pixel up gives a thicker line.
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, -1}}) {
            surface.moveTo(x + dx, y + h / 2 + dy);
            for (int j = 0; j < length; ++j) {
                const long long px = x + static_cast<long long>(j) * (w - 6) / (length - 1);
                // Samples from -a to a fill the height: with a 100 and h 40, sample 0 is lifted 20
                // and lands on the middle axis, sample 100 is lifted 40 and lands on y.
                const long long py = y + h - (etalon.lpData[j] + a) * h / (2 * a);
                surface.lineTo(static_cast<int>(px) + dx, static_cast<int>(py) + dy);
            }
            surface.lineTo(endX + dx, y + h / 2 + dy);
        }
        surface.selectPen(keptPen);
    }

    const Color keptPen = surface.selectPen(marked ? rgb(163, 163, 163) : rgb(127, 127, 127));
    drawBoxOutline(surface, cell.left, cell.top, layout.cellWidth, layout.cellHeight);
    if (marked) {
        // One outline a pixel inside the cell's and one a pixel outside: each differs by 2 in
        // width and height, so the three lie side by side as one thick frame.
        drawBoxOutline(surface, cell.left + 1, cell.top + 1, layout.cellWidth - 2, layout.cellHeight - 2);
        drawBoxOutline(surface, cell.left - 1, cell.top - 1, layout.cellWidth + 2, layout.cellHeight + 2);
    }
    surface.selectPen(keptPen);
}

}  // namespace

void drawEtalonSetView(Surface& surface, const AppState& state) {
    const WindowLayout& layout = state.layout;
    const InclusiveRect& area = layout.workAreaRect;
    drawBoxOutline(surface, area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
    // The etalon count alone does not bound the index: the layout's cells and the etalon set each
    // have their own size, and the smallest of the three ends the loop.
    for (int k = 0; k < state.wEtalonsNumber && k < kLayoutEtalonCells && k < kEtalonSetSize; ++k)
        drawEtalonCell(surface, state.Etalons[k], state.EtalonFlags[k], layout.etalonCellRect[k], layout,
                       state.wAmplitude);
}
