#pragma once
// The state behind the parameter panel: the placement constraints of the current
// series (length, etalon length, least and largest start distance, number of pulses, the
// bounds of the first and last starts) as the user edits them in the diagram, the
// geometry the last drawing used, and the hover and drag flags of the mouse.
#include <cstdint>

#include "platform/geometry.h"

class Messages;
struct SeriesHeader;

// A line of the diagram as drawn: its end points, and for the two draggable lines the
// half-width of the band around it that the mouse catches.
struct ParamsLine {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t g = 0;
    bool operator==(const ParamsLine&) const = default;
};

// The marks as last drawn, so that a partial repaint can draw over those that moved.
struct ParamsDrawnMarks {
    ParamsLine constraintLines[4];
    ParamsLine aPlusDots;  // start x, y, end x, y
    InclusiveRect aPlusLabel;
    ParamsLine bMinusDots;
    InclusiveRect bMinusLabel;
    Point topLineEnd;
    Point pulseLineTop;
    Point pulseLineBottom;
};

// The values as last drawn: the diagram shows the saved wTmin beside the current one.
struct ParamsSaved {
    int32_t wPulses = 0;
    int32_t aPlus = 0;
    int32_t bMinus = 0;
    int32_t wTmin = 0;
    int32_t wTmax = 0;
    int32_t wMaxPulses = 0;
    int32_t wMinPulses = 0;
};

struct ParamsHeader {
    int32_t dwReservedLength = 0;
    int32_t dwLength = 0;  // L
    int32_t wTmin = 0;
    int32_t wTmax = 0;
    int32_t wImpulseSize = 0;  // n
    int32_t wPulses = 0;       // M
    int32_t wMaxPulses = 0;    // (L + wTmin - n) / wTmin
    int32_t wMinPulses = 0;    // (L + n - 1) / wTmax
    int32_t a = 0;             // earliest start of the first pulse
    int32_t aPlus = 0;         // latest start of the first pulse
    int32_t bMinus = 0;        // earliest start of the last pulse
    int32_t b = 0;             // latest start of the last pulse
    int32_t wReservedAreas = 0;
    int32_t wAreas = 0;
    InclusiveRect diagramRect;
    InclusiveRect* pulsesSelectedAreas = nullptr;  // one per pulse count Mmin..Mmax
    InclusiveRect aPlusHandle;
    InclusiveRect bMinusHandle;
    InclusiveRect plotRect;
    int32_t aPlusHover = 0;
    int32_t bMinusHover = 0;
    int32_t aPlusDrag = 0;
    int32_t bMinusDrag = 0;
    int32_t dwPartial = 0;  // 1: the next repaint draws over what changed, without clearing
    ParamsSaved saved;
    ParamsLine tmaxLine;
    int32_t tmaxHover = 0;
    int32_t tmaxDrag = 0;
    ParamsLine tminLine;
    int32_t tminHover = 0;
    int32_t tminDrag = 0;
    ParamsDrawnMarks drawn;
    // " Cancel " and " OK ", laid out where the panel is drawn.
    InclusiveRect paramsCancelRect;
    InclusiveRect paramsOkRect;
};

// Made (zeroed) or refreshed from the series: every value as the series has it, the
// areas cleared. A null series leaves the header as it
// is; a failed allocation is reported (caption " getParamsHeader ") and gives null,
// having released the header.
ParamsHeader* getParamsHeader(Messages& messages, const SeriesHeader* series, ParamsHeader* header);
// Accepts null.
void freeParamsHeader(ParamsHeader* header);

// The value scales need a pulse step and a position step: Mmax above 1, a plot of some
// width and height, and b above a. Without them there is no diagram to map to.
bool paramsScalesValid(const ParamsHeader& header);

// The position the pixel row y stands for.
int32_t valueFromY(int32_t y, const ParamsHeader& header);
// The wTmax (wTmin) the line would have through (x, y), rounded; 0 unless that line is
// hovered, or when the point gives no slope.
int32_t tmaxFromPoint(int32_t x, int32_t y, const ParamsHeader& header);
int32_t tminFromPoint(int32_t x, int32_t y, const ParamsHeader& header);
// Whether wTmin (wTmax) = t is consistent with the etalon length, the other distance and
// the number of pulses.
bool isValidTmin(int32_t t, const ParamsHeader& header);
bool isValidTmax(int32_t t, const ParamsHeader& header);
// Whether (x, y) lies in the hit band of the line as last drawn.
bool onTmaxLine(int32_t x, int32_t y, const ParamsHeader& header);
bool onTminLine(int32_t x, int32_t y, const ParamsHeader& header);

// The fewest and most pulses the edited values allow, shown beside the series' own.
int32_t editedMinPulses(const ParamsHeader& header);
int32_t editedMaxPulses(const ParamsHeader& header);
