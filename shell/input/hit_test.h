#pragma once
// What of the window's controls lies under a point, as the last repaint laid them out:
// the one reading of the layout that the clicks act on and the tooltips describe.
#include <cstdint>
#include <optional>

#include "platform/geometry.h"

struct AppState;
struct ParamsHeader;
struct SelectionPanel;

// The index of the first of `count` rectangles that holds the point, or -1.
int32_t hitIndex(const InclusiveRect* rects, int32_t count, Point at);

// The etalon cell of the etalon set view, or -1.
int32_t etalonCellAt(const AppState& state, Point at);

// A selection panel's palette cell (an index into the required list), or -1.
int32_t paletteCellAt(const SelectionPanel& panel, const AppState& state, Point at);

// A selection panel's text button (PanelButton), or -1.
int32_t panelButtonAt(const SelectionPanel& panel, Point at);

// A selection panel's stored row whose frame holds the point, or -1.
int32_t storedRowAt(const SelectionPanel& panel, Point at);

// The legend of the result view: of an alphabet (alphabet recognition) or of a stored
// subset (tuple recognition), or -1 (every other task case has none).
int32_t legendAt(const AppState& state, Point at);

// The three value panels and the item hit on one; the lost data panel counts only where it
// is laid out and belongs to the series type.
enum class ValuePanel { SeriesLength, NoiseLevel, LostData };
struct ValueItem {
    ValuePanel panel;
    int index;  // 0-based: the choice index + 1 is the choice
};
std::optional<ValueItem> valueItemAt(const AppState& state, Point at);

// The selection button where it is laid out: Select All (true) or Unselect All (false),
// as the layout offers it.
std::optional<bool> selectionButtonAt(const AppState& state, Point at);

// The marks of the parameter panel's diagram, in the order a click tries them.
enum class ParamsMark { PulseCount, APlusHandle, BMinusHandle, TminLine, TmaxLine };
struct ParamsTarget {
    ParamsMark mark;
    int32_t pulseArea = 0;  // for PulseCount: the area, wMinPulses + it pulses
};
std::optional<ParamsTarget> paramsMarkAt(const ParamsHeader& header, Point at);
