#include "draw/text_layout.h"

#include <algorithm>
#include <cstdlib>

bool boxesOverlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void LabelPlacer::reserve(const Rect& box) {
    taken_.push_back(box);
}

bool LabelPlacer::isFree(const Rect& box) const {
    for (const Rect& t : taken_)
        if (boxesOverlap(box, t)) return false;
    return true;
}

std::optional<Rect> LabelPlacer::place(const Rect& wanted, int highestTop, int lowestBottom) {
    const int height = wanted.height();
    auto at = [&](int top) { return Rect{wanted.left, top, wanted.right, top + height}; };
    // The free places nearest to the wanted one lie where the box touches a taken one:
    // right above it or right below it.
    // The wanted place itself, brought within bounds first.
    std::vector<int> tops{std::max(highestTop, std::min(wanted.top, lowestBottom - height))};
    for (const Rect& t : taken_) {
        if (t.left >= wanted.right || wanted.left >= t.right) continue;
        tops.push_back(t.top - height);
        tops.push_back(t.bottom);
    }
    std::optional<Rect> best;
    for (const int top : tops) {
        if (top < highestTop || top + height > lowestBottom) continue;
        const Rect box = at(top);
        if (!isFree(box)) continue;
        if (!best || std::abs(top - wanted.top) < std::abs(best->top - wanted.top)) best = box;
    }
    if (best) taken_.push_back(*best);
    return best;
}

Rect textBox(const Surface& surface, int x, int y, std::string_view text) {
    const TextSize size = surface.textExtent(text);
    return {x, y, x + size.cx, y + size.cy};
}

std::string fitText(const Surface& surface, const std::string& text, int width) {
    if (surface.textExtent(text).cx <= width) return text;
    static constexpr std::string_view kEllipsis = " ...";
    // Ends of the pieces: every blank that follows a non-blank.
    std::vector<size_t> ends;
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == ' ' && text[i - 1] != ' ') ends.push_back(i);
    auto fits = [&](size_t end) {
        return surface.textExtent(text.substr(0, end) + std::string(kEllipsis)).cx <= width;
    };
    // The longer a prefix, the wider: search for the last end that fits.
    size_t low = 0, high = ends.size();  // ends[0, low) fit, ends[high, ...) do not
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (fits(ends[middle])) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == 0) return std::string();
    return text.substr(0, ends[low - 1]) + std::string(kEllipsis);
}

int TextRoom::rightOf(int x, int top, int bottom) const {
    int end = right;
    for (const Rect& o : obstacles) {
        if (o.right <= x || o.top >= bottom || top >= o.bottom) continue;
        end = std::min(end, o.left - gap);
    }
    return end;
}

void TextRoom::textOut(Surface& surface, int x, int y, const std::string& text) const {
    const int height = surface.textExtent(text).cy;
    const std::string fitted = fitText(surface, text, rightOf(x, y, y + height) - x);
    if (!fitted.empty()) surface.textOut(x, y, fitted);
}
