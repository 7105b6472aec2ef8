/*
 * Copies a chain into the found arrays of a series, narrowing each value to 16 bits. The count is
 * checked before the arrays are touched; a count of 0 reads none of the chain's pointers.
 */
#include "detect/found_chain.h"

#include "model/series_header.h"

void writeFoundChain(const ChainView& chain, SeriesHeader* series) {
    if (!series) return;
    if (chain.count < 0 || chain.count > series->wReservedQuantity) {
        series->wFoundPulses = 0;
        return;
    }
    series->wFoundPulses = static_cast<uint16_t>(chain.count);
    for (int32_t j = 0; j < chain.count; ++j) {
        series->lpFoundEtalons[j] = static_cast<int16_t>(chain.etalons[j]);
        series->lpFoundPositions[j] = static_cast<int16_t>(chain.positions[j]);
        series->lpFoundBegins[j] = static_cast<int16_t>(chain.begins[j]);
        series->lpFoundEnds[j] = static_cast<int16_t>(chain.ends[j]);
    }
}
