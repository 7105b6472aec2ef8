#pragma once
// The rules that keep a picture's texts legible: a label goes where it covers no label
// placed before it (moved within the room it may take, or left out), and a line of text
// stops, with an ellipsis, where its room ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/surface.h"

// Whether two boxes (right and bottom exclusive) share a pixel.
bool boxesOverlap(const Rect& a, const Rect& b);

// The labels of one picture, in the order they are placed.
class LabelPlacer {
public:
    // Keeps `box` free for good: a frame, an axis, a label placed by other rules.
    void reserve(const Rect& box);
    // `wanted` where it covers nothing placed yet, else moved up or down by the least
    // distance that frees it, its top not above `highestTop` and its bottom not below
    // `lowestBottom`; nothing when no such place is free. The box returned is taken.
    std::optional<Rect> place(const Rect& wanted, int highestTop, int lowestBottom);
    // `wanted` only where it stands: a label that may not move is left out instead.
    std::optional<Rect> place(const Rect& wanted) { return place(wanted, wanted.top, wanted.bottom); }

private:
    bool isFree(const Rect& box) const;
    std::vector<Rect> taken_;
};

// The box a text takes drawn at (x, y) in the current font.
Rect textBox(const Surface& surface, int x, int y, std::string_view text);

// `text` as it fits in `width` pixels: whole, or cut after its last blank-separated
// piece that fits with " ..." behind it; nothing when not even its first piece does.
std::string fitText(const Surface& surface, const std::string& text, int width);

// The room the lines of a view may take: up to `right`, and short of every obstacle
// beside them by `gap`.
struct TextRoom {
    std::vector<Rect> obstacles;
    int right = 0;
    int gap = 0;

    // The right end of the room of a line from x between top and bottom.
    int rightOf(int x, int top, int bottom) const;
    // `text` at (x, y), cut to its room by fitText; nothing where no piece of it fits.
    void textOut(Surface& surface, int x, int y, const std::string& text) const;
};
