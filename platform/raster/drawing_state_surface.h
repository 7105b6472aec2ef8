#pragma once
// What every backend of Surface keeps alike: its size in client pixels; the pen, brush,
// font and background mode selected and the current position; and text measured by the
// font engine at 1.0, so that whatever draws the views lays them out as the window does.
#include <string_view>

#include "platform/geometry.h"
#include "platform/surface.h"

// The selections and the position the drawing calls draw with.
struct DrawingState {
    Color pen = rgb(0, 0, 0);
    Color brush = rgb(255, 255, 255);
    Font font = stockVariableFont();
    BackgroundMode mode = BackgroundMode::Opaque;
    Point position;
};

class DrawingStateSurface : public Surface {
public:
    int width() const override { return width_; }
    int height() const override { return height_; }

    Color selectPen(Color pen) override;
    Color selectBrush(Color brush) override;
    Font selectFont(const Font& font) override;
    BackgroundMode setBackgroundMode(BackgroundMode mode) override;
    Color backgroundColor() const override { return kWindowBackground; }

    void moveTo(int x, int y) override;

    TextSize textExtent(std::string_view text) const override;
    TextMetrics textMetrics() const override;

protected:
    // A negative size is an empty surface.
    DrawingStateSurface(int width, int height);

    int width_;
    int height_;
    DrawingState state_;
};
