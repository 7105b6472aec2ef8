#pragma once
// The drawing surface the views paint through. Coordinates are client pixels, x to the
// right, y downwards. Pens are solid and one pixel wide, brushes solid; selecting one
// returns the one it replaced, so a caller can put it back when done.
#include <cstdint>
#include <string>
#include <string_view>

// 0x00BBGGRR: red in the low byte, as the exported pictures expect.
using Color = std::uint32_t;

constexpr Color rgb(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// The window's background: what a repaint erases to and an opaque text cell is filled with.
constexpr Color kWindowBackground = rgb(255, 255, 255);

// What getPixel answers outside the surface or its clip.
constexpr Color invalidColor = 0xFFFFFFFF;

enum class BackgroundMode { Opaque, Transparent };

// A font by face and cell height (ascent + descent) in pixels; weight 400 is normal,
// 700 bold. The default record is the stock variable-pitch font.
struct Font {
    std::string face;
    int height = 0;
    int weight = 400;
    bool operator==(const Font&) const = default;
};

// The font every repaint starts with.
inline Font stockVariableFont() {
    return Font{};
}

struct TextSize {
    int cx = 0;
    int cy = 0;
};

struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
};

struct PixelView;

class Surface {
public:
    virtual ~Surface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual Color selectPen(Color pen) = 0;
    virtual Color selectBrush(Color brush) = 0;
    virtual Font selectFont(const Font& font) = 0;
    virtual BackgroundMode setBackgroundMode(BackgroundMode mode) = 0;
    // The colour an opaque text cell is filled with (white).
    virtual Color backgroundColor() const = 0;

    virtual void moveTo(int x, int y) = 0;
    // A one-pixel line with the pen to (x, y), leaving out (x, y) itself; moves there.
    virtual void lineTo(int x, int y) = 0;
    // Outline with the pen, inside with the brush; right and bottom are exclusive.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    // The ellipse inscribed in the same box as rectangle().
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void setPixel(int x, int y, Color color) = 0;
    virtual Color getPixel(int x, int y) const = 0;

    // One line of UTF-8 text, its cell's top-left corner at (x, y), black glyphs; in the
    // opaque mode the cell is filled with the background colour first.
    virtual void textOut(int x, int y, std::string_view text) = 0;
    virtual TextSize textExtent(std::string_view text) const = 0;
    virtual TextMetrics textMetrics() const = 0;

    // Copies w × h pixels from (sx, sy) of the source to (x, y), 1:1.
    virtual void blit(int x, int y, int w, int h, const PixelView& source, int sx, int sy) = 0;
};
