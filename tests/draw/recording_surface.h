/*
 * Stands in for a real surface where a test needs the drawing calls and not the pixels. Texts and
 * line segments are appended in call order to two public vectors, which the class never empties,
 * so a test that draws twice sees both rounds. Shapes, pixels and pictures are accepted and
 * dropped, and the pen colour of a line is not kept.
 */
#pragma once
// A surface that draws nothing and remembers what it was asked to draw: every text with
// its place, every line segment, the current font. Glyph sizes are fixed (7 × 13 pixels a
// character), so places computed from text sizes are plain numbers in the tests.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pixel_buffer.h"
#include "platform/surface.h"

struct DrawnText {
    int x = 0;
    int y = 0;
    std::string text;
};

struct DrawnLine {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class RecordingSurface : public Surface {
public:
    int width() const override { return 2000; }
    int height() const override { return 2000; }
    // Each select call returns the value it replaces, so that drawing code can put the old one
    // back, as with GDI's SelectObject.
    Color selectPen(Color pen) override { return std::exchange(pen_, pen); }
    Color selectBrush(Color brush) override { return std::exchange(brush_, brush); }
    Font selectFont(const Font& font) override { return std::exchange(font_, font); }
    BackgroundMode setBackgroundMode(BackgroundMode mode) override { return std::exchange(mode_, mode); }
    Color backgroundColor() const override { return rgb(255, 255, 255); }
    void moveTo(int x, int y) override { at_ = {x, y}; }
    void lineTo(int x, int y) override {
        // The segment starts where the last moveTo or lineTo ended, so a polyline of three points
        // is recorded as two lines.
        lines.push_back({at_.x, at_.y, x, y});
        at_ = {x, y};
    }
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void setPixel(int, int, Color) override {}
    Color getPixel(int, int) const override { return invalidColor; }
    void textOut(int x, int y, std::string_view text) override { texts.push_back({x, y, std::string(text)}); }
    // Counts bytes and ignores the selected font: "abc" measures 21 × 13.
    TextSize textExtent(std::string_view text) const override { return {7 * int(text.size()), 13}; }
    // The values agree with textExtent: 10 above and 3 below the baseline make the height of 13,
    // and the width is 7.
    TextMetrics textMetrics() const override { return {13, 10, 3, 0, 7}; }
    void blit(int, int, int, int, const PixelView&, int, int) override {}

    const Font& font() const { return font_; }
    bool shows(const std::string& text) const {
        for (const DrawnText& t : texts)
            if (t.text == text) return true;
        return false;
    }
    // Returns the first text that matches in full, or null. The pointer leads into the vector, so
    // a later textOut may invalidate it.
    const DrawnText* find(const std::string& text) const {
        for (const DrawnText& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;

private:
    Point at_;
    Color pen_ = 0;
    Color brush_ = rgb(255, 255, 255);
    Font font_;
    BackgroundMode mode_ = BackgroundMode::Opaque;
};
