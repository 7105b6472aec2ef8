#pragma once
// The result view: in the work area, the caption block, for alphabet recognition the band
// of alphabets, then three graphs one under another (the true pulses of the series
// without noise, the noisy series, the series restored by processing), the grid of
// required etalons, the result lines, the table of the best chains and the pattern-tuple
// boxes. It describes the last processing run by that run's own task and series type.
// Writes only the legend rectangles of the selection panels and their counts in the
// layout; draws nothing without a series or a chain list.
#include <optional>

#include "draw/series_view_layout.h"
#include "platform/surface.h"

struct AppState;
struct SeriesHeader;

void drawSeriesView(Surface& surface, AppState& state);

// Where the series view puts its parts for the last repaint's work area; none when it
// draws nothing (no series or no chain list).
std::optional<SeriesViewLayout> seriesViewLayout(const AppState& state);

// The restored graph (the third) is drawn only when every found pulse names an etalon.
bool restoredGraphShown(const SeriesHeader& series);
