/*
 * Works out which pulse counts a series' length and distances admit, and converts points of the
 * plot into distances and back into validity answers. getParamsHeader creates or refills the
 * header that the other functions read, so it comes first. The plot rectangle, the two lines and
 * the hover flags are only read here and must be set before the point functions give useful
 * results. Products are formed in 64 bits and cut to 32 at the end.
 */
#include "state/params_header.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {

constexpr const char* kCaption = " getParamsHeader ";

int64_t plotWidth(const ParamsHeader& h) {
    return int64_t{h.plotRect.right} - h.plotRect.left + 1;
}
int64_t plotHeight(const ParamsHeader& h) {
    return int64_t{h.plotRect.bottom} - h.plotRect.top + 1;
}

// The least number of pulses whose first start is at most aPlus and last at least
// bMinus when successive starts are at most tmax apart.
int64_t leastPulses(const ParamsHeader& h, int64_t tmax) {
    // The division rounds up: with aPlus 161, bMinus 1019 and tmax 181 the span is 858, which
    // takes 5 steps and so 6 pulses.
    const int64_t span = int64_t{h.bMinus} - h.aPlus;
    return span <= 0 ? 1 : (span + tmax - 1) / tmax + 1;
}

bool pulsesBetween(const ParamsHeader& h, int64_t least, int64_t most) {
    return h.wPulses >= least && h.wPulses <= most;
}

// The band of half-width g around the line: for x within its ends, y within g of the
// line's height there, rounded.
bool onLine(int32_t x, int32_t y, const ParamsLine& line) {
    if (x < line.x1 || int64_t{x} - line.x1 > int64_t{line.x2} - line.x1) return false;
    // For a line from (0, 100) to (200, 0), x = 50 gives e = 30200 / 400 = 75, the line's height
    // measured from y2; y may then differ from it by up to g.
    const int64_t d = int64_t{line.x2} - line.x1;
    const int64_t above = int64_t{y} - line.y2;
    if (d == 0) {
        // A vertical line has no height at x; its band is its own extent.
        const int64_t low = std::min<int64_t>(0, int64_t{line.y1} - line.y2);
        const int64_t high = std::max<int64_t>(0, int64_t{line.y1} - line.y2);
        return above >= low - line.g && above <= high + line.g;
    }
    const int64_t e = (d + 2 * (int64_t{line.x2} - x) * (int64_t{line.y1} - line.y2)) / (2 * d);
    return e - line.g <= above && above <= e + line.g;
}

// Saturates at the int32_t limits where a plain cast would lose the high bits.
int32_t cut32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

// The caller must replace its pointer with the result: a failed array allocation frees the header
// passed in. A null series returns that header untouched.
ParamsHeader* getParamsHeader(Messages& messages, const SeriesHeader* series, ParamsHeader* header) {
    if (!series) return header;
    const int32_t length = static_cast<int32_t>(series->dwSeriesSize);
    const int32_t n = series->wImpulseSize;
    const int32_t tmin = series->wTmin;
    const int32_t tmax = series->wTmax;
    // A series is never made with a zero distance; were one, its bound would be 0.
    const int32_t minPulses = tmax > 0 ? (length + n - 1) / tmax : 0;
    const int32_t maxPulses = tmin > 0 ? (length + tmin - n) / tmin : 0;
    // Length 1200, pulse size 20, tmin 40 and tmax 181 give 1219 / 181 = 6 to 1220 / 40 = 30
    // pulses, 25 counts. An empty range gives 0, not a negative size.
    const int32_t count = maxPulses - minPulses + 1 > 0 ? maxPulses - minPulses + 1 : 0;

    if (!header) {
        void* block = allocateBlock(sizeof(ParamsHeader));
        if (!block) {
            messages.messageBox("Нет памяти для newParamsHeader!", kCaption, MessageIcon::None);
            return nullptr;
        }
        header = new (block) ParamsHeader{};
    }
    // The array only grows; a smaller range reuses it. Old entries need no copying, since all
    // areas in use are cleared below.
    if (header->wReservedAreas < count) {
        releaseBlock(header->pulsesSelectedAreas);
        // Cleared at once so that freeParamsHeader, on the failure path, cannot release the old
        // block a second time.
        header->pulsesSelectedAreas = nullptr;
        header->wReservedAreas = 0;
        header->pulsesSelectedAreas = allocateArray<InclusiveRect>(static_cast<std::size_t>(count));
        if (!header->pulsesSelectedAreas) {
            messages.messageBox("Нет памяти для newParamsHeader->pulsesSelectedAreas!", kCaption, MessageIcon::None);
            // The caller keeps only the null it gets: the header must not outlive it.
            freeParamsHeader(header);
            return nullptr;
        }
        header->wReservedAreas = count;
        header->dwReservedLength = length;
    }
    header->wAreas = count;
    header->wMaxPulses = maxPulses;
    header->wMinPulses = minPulses;
    header->wPulses = series->wImpulseQuantity;
    header->wImpulseSize = n;
    header->dwLength = length;
    header->wTmax = tmax;
    header->wTmin = tmin;
    header->a = 0;
    // For the same series the first start is at most 161, the last lies between 1019 and 1180.
    header->aPlus = tmax - n;
    header->bMinus = length - tmax;
    header->b = length - n;
    header->dwPartial = 0;  // a refreshed panel is drawn whole
    header->saved = {header->wPulses, header->aPlus,      header->bMinus,    header->wTmin,
                     header->wTmax,   header->wMaxPulses, header->wMinPulses};
    for (int32_t k = 0; k < count; ++k) header->pulsesSelectedAreas[k] = {};
    return header;
}

void freeParamsHeader(ParamsHeader* header) {
    if (!header) return;
    // The array goes first, as its pointer lives in the header. The header was built by placement
    // new in a raw block, so its destructor is called by hand.
    releaseBlock(header->pulsesSelectedAreas);
    header->~ParamsHeader();
    releaseBlock(header);
}

bool paramsScalesValid(const ParamsHeader& h) {
    // The point functions divide by the plot size and scale by wMaxPulses - 1 and b - a, so none
    // of these may be zero.
    return h.wMaxPulses > 1 && plotWidth(h) > 0 && plotHeight(h) > 0 && h.b > h.a;
}

int32_t valueFromY(int32_t y, const ParamsHeader& h) {
    if (!paramsScalesValid(h)) return h.a;
    // The bottom row gives a; with 590 rows for a range of 1180, 100 rows higher gives 200.
    return cut32((int64_t{h.plotRect.bottom} - y) * (int64_t{h.b} - h.a) / plotHeight(h) + h.a);
}

// Slope of the line from aPlus at the left edge to the point, rounded to nearest. Five pulse steps
// to the right at value 1000, with aPlus 161, give 839 / 5, so 168. The result 0 means no
// distance, and isValidTmax refuses it.
int32_t tmaxFromPoint(int32_t x, int32_t y, const ParamsHeader& h) {
    if (!h.tmaxHover || !paramsScalesValid(h)) return 0;
    const int64_t w = plotWidth(h);
    const int64_t ph = plotHeight(h);
    const int64_t A = (int64_t{x} - h.plotRect.left) * (h.wMaxPulses - 1) * ph;
    if (A <= 0) return 0;
    const int64_t rise = (int64_t{h.b} - h.a) * (int64_t{h.plotRect.bottom} - y + 1) - (int64_t{h.aPlus} - h.a) * ph;
    return cut32((A + 2 * w * rise) / (2 * A));
}

// The same idea measured back from b at the last pulse: 600 below b with 15 steps left gives 40.
// At or beyond the last pulse A is not positive and the result is 0.
int32_t tminFromPoint(int32_t x, int32_t y, const ParamsHeader& h) {
    if (!h.tminHover || !paramsScalesValid(h)) return 0;
    const int64_t w = plotWidth(h);
    const int64_t A =
        ((int64_t{h.wPulses} - 1) * w - (int64_t{x} - h.plotRect.left) * (h.wMaxPulses - 1)) * plotHeight(h);
    if (A <= 0) return 0;
    return cut32((A + 2 * (int64_t{y} - h.plotRect.top) * (int64_t{h.b} - h.a) * w) / (2 * A));
}

bool isValidTmin(int32_t t, const ParamsHeader& h) {
    if (t < h.wImpulseSize || t > h.wTmax || t <= 0 || h.wTmax <= 0) return false;
    // The present pulse count must still fit: with b 1180 and 18 pulses, t = 70 admits only 17 and
    // is refused.
    return pulsesBetween(h, leastPulses(h, h.wTmax), (int64_t{h.b} - h.a) / t + 1);
}

bool isValidTmax(int32_t t, const ParamsHeader& h) {
    // tmax must stay strictly above tmin, whereas isValidTmin lets the two be equal.
    if (t > h.bMinus || t <= h.wTmin || h.wTmin <= 0) return false;
    return pulsesBetween(h, leastPulses(h, t), (int64_t{h.b} - h.a) / h.wTmin + 1);
}

bool onTmaxLine(int32_t x, int32_t y, const ParamsHeader& h) {
    return onLine(x, y, h.tmaxLine);
}

bool onTminLine(int32_t x, int32_t y, const ParamsHeader& h) {
    return onLine(x, y, h.tminLine);
}

int32_t editedMinPulses(const ParamsHeader& h) {
    if (h.wTmax <= 0) return h.wMinPulses;
    // The rounding up of leastPulses in one expression, taken from the header's present values; a
    // distance of zero keeps the stored count.
    return cut32((int64_t{h.bMinus} + h.wTmax - h.aPlus - 1) / h.wTmax + 1);
}

int32_t editedMaxPulses(const ParamsHeader& h) {
    if (h.wTmin <= 0) return h.wMaxPulses;
    return cut32((int64_t{h.b} - h.a) / h.wTmin + 1);
}
