#pragma once
// The graph of a completed statistical simulation, drawn in the work area in place of the
// series view: the description of the run, the required etalons, the energy figures and
// times, the pattern tuples of a tuple run, and one of the error graphs over the noise
// levels with its axes and curves.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/geometry.h"
#include "platform/surface.h"

class Messages;
struct PulseHeader;
struct RestErrorHeader;
struct SeriesHeader;

// Graph modes (dwGraphMode).
constexpr int32_t kGraphRestoring = 0;
constexpr int32_t kGraphRestoringSummary = 1;
constexpr int32_t kGraphDetection = 2;
constexpr int32_t kGraphDetectionSummary = 3;
constexpr int32_t kGraphRecognition = 4;
constexpr int32_t kGraphRecognitionSummary = 5;
constexpr int32_t kGraphRecognitionBounds = 12;
constexpr int32_t kGraphRecognitionSummaryBounds = 13;

// The etalon thumbnail of the drawing helpers, plain state, at the given scale.
using ThumbnailPainter =
    std::function<void(Surface& surface, const PulseHeader& etalon, int16_t scale, const InclusiveRect& rect)>;

struct SimulationGraphView {
    InclusiveRect workArea;
    int32_t lineHeight = 0;
    int16_t amplitude = 0;  // 0: 128, doubled while below the series' noise level
    int32_t graphMode = 0;
    bool fixedUpperBound = false;
    double upperBound = 0;  // full scale when fixed and above 0
    uint16_t requiredNumber = 0;
    const uint16_t* requiredList = nullptr;
    int64_t simulationStart = 0;  // calendar seconds
    int64_t simulationEnd = 0;
    ThumbnailPainter drawThumbnail;
    // Where the rows of the pattern tuples are recorded for the mouse; may be null.
    InclusiveRect* subsetLegendRect = nullptr;
    int32_t subsetLegendCapacity = 0;
};

// Draws the graph with the surface's current pen and text colours; only fonts are set
// here, and the stock font is selected again at the end. Returns 1, or 0 when its
// working arrays cannot be allocated (reported). Needs a table with at least one pulse
// count; a single noise level draws its one column.
int DrawDetectionArrayZ(Messages& messages, Surface& surface, const SimulationGraphView& view,
                        const RestErrorHeader& table, const SeriesHeader& series);

// A point of a curve: its pulse count (0 for the curve over every pulse count), its
// noise level and the error the graph shows there, on the value axis' scale.
struct SimulationGraphPoint {
    int pulses = 0;
    int noiseLevel = 0;
    double error = 0;
};

// The point of the run's curves nearest to a point of the window over the graph (or
// half a column beside it); none elsewhere and for a table without pulse counts or noise
// levels. The recognition bounds are no points of the run.
std::optional<SimulationGraphPoint> nearestGraphPoint(const SimulationGraphView& view, const RestErrorHeader& table,
                                                      const SeriesHeader& series, Point at);
