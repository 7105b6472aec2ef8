/*
 * Turns the raw records into spans that point straight into their arrays, so a result is valid
 * only while the record keeps its storage, and later writes to the record show through it. Each
 * count is cut to the record's room before a span is made.
 */
#include "detect/chain_reading.h"

#include <algorithm>

#include "detect/chains_header.h"
#include "model/series_header.h"

namespace {
// A missing array reads as empty; count must not be negative, since the cast would make it huge.
std::span<const int16_t> entries(const int16_t* data, int64_t count) {
    if (data == nullptr) return {};
    return {data, size_t(count)};
}
}  // namespace

FoundChain foundChain(const SeriesHeader& series) {
    // With 12 pulses found and room for 10, the lists get 10 entries while count still says 12.
    const int64_t found = std::min(series.wFoundPulses, series.wReservedQuantity);
    const int64_t groups = std::clamp<int64_t>(series.wTupleGroups, 0, series.wReservedQuantity);
    return {series.wFoundPulses,
            entries(series.lpFoundEtalons, found),
            entries(series.lpFoundPositions, found),
            entries(series.lpFoundBegins, found),
            entries(series.lpFoundEnds, found),
            series.wFoundAlphabet,
            series.wFoundTuple,
            entries(series.lpTupleGroupFirst, groups),
            entries(series.lpTupleGroupLast, groups)};
}

std::vector<CandidateChain> candidateChains(const ChainsHeader& chains) {
    std::vector<CandidateChain> list;
    const int pretenders = std::min(chains.wPretenders, chains.wMaxSize);
    for (int r = 0; r < pretenders; ++r) {
        // A negative stored count gives empty lists.
        const int64_t count = std::clamp<int64_t>(chains.pulsesNumber[r], 0, chains.wMaxPulses);
        list.push_back({chains.distance[r], chains.pulsesNumber[r], chains.alphabetNumber[r],
                        entries(chains.pulsesList[r], count), entries(chains.positionsList[r], count),
                        entries(chains.beginsList[r], count), entries(chains.endsList[r], count)});
    }
    return list;
}
