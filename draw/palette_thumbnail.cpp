/*
 * Paints a letter, then a filled background, then axes and a sample curve scaled to the given
 * rectangle. The background goes down before any line because it would cover them, and the
 * caller's pen and brush are put back.
 */
#include "draw/palette_thumbnail.h"

#include <string>

#include "state/app_state.h"

int drawPaletteThumbnail(Surface& surface, const PulseHeader& etalon, int16_t scale, uint16_t flags,
                         const InclusiveRect& rect, int32_t lineHeight) {
    const int x = rect.left;
    int y = rect.top + 1;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // Numbers count from 1, so 1 becomes 'a' and 26 becomes 'z'.
    surface.textOut(x, y + 1, std::string(" ") + static_cast<char>(etalon.wNumber + 96) + " ");
    // h is not reduced by this shift, so the axes end below rect.bottom by the same amount plus
    // one.
    y += lineHeight + lineHeight / 4;

    const bool inAlphabet = (flags & kEtalonInAlphabet) != 0;
    const Color background = inAlphabet ? rgb(203, 203, 203) : rgb(255, 255, 255);
    const Color ink = inAlphabet ? rgb(63, 63, 63) : rgb(0, 0, 0);
    const Color keptPen = surface.selectPen(background);
    const Color keptBrush = surface.selectBrush(background);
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
            // Maps -scale..scale to 0..h above the bottom: with h 40 and scale 100, sample 50 is
            // lifted by 30.
            const long long lifted = (static_cast<long long>(etalon.lpData[j]) + scale) * h / (2LL * scale);
            surface.lineTo(static_cast<int>(x + static_cast<long long>(j) * w / (length - 1)),
                           static_cast<int>(y + h - lifted));
        }
        surface.lineTo(static_cast<int>(x + static_cast<long long>(length - 1) * w / (length - 1)), middle);
    }
    surface.selectPen(keptPen);
    return 1;
}
