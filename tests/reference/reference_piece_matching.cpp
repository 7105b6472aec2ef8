/*
 * Finds which piece of which candidate etalon fits the series best at one position. Candidates are
 * prepared beforehand with padded samples, partial energies and a threshold. A cost is the squared
 * difference less the series' own energy under the piece, so a negative cost fits better than no
 * pulse at all.
 */
#include "tests/reference/reference_piece_matching.h"

#include "model/pulse_header.h"

namespace {
int32_t referencePieceCost(const int16_t* x, int32_t k, const std::vector<int32_t>& e, int32_t b, int32_t f) {
    int32_t sum = 0;
    for (int32_t i = b; i <= f; ++i)
        sum = wrapAdd(sum, static_cast<int32_t>(int64_t{e[i]} * (e[i] - 2 * int64_t{x[k + i]})));
    return sum;
}
}  // namespace

ReferenceCandidate referenceCandidate(const PulseHeader* etalons, int32_t etalonNumber, int32_t impulseSize,
                                      uint16_t savedEnergy) {
    // Etalon numbers count from 1.
    const PulseHeader& etalon = etalons[etalonNumber - 1];
    ReferenceCandidate c{etalonNumber, std::vector<int32_t>(impulseSize, 0), std::vector<int32_t>(impulseSize + 1, 0),
                         0};
    for (int32_t i = 0; i < impulseSize; ++i) {
        if (etalon.lpData && i < etalon.wSize) c.samples[i] = etalon.lpData[i];
        c.energy[i + 1] = wrapAdd(c.energy[i], c.samples[i] * c.samples[i]);
    }
    // With energy 200 and savedEnergy 90 the threshold is 180; a shortened piece must hold
    // strictly more.
    c.threshold = static_cast<int32_t>(int64_t{c.energy[impulseSize]} * savedEnergy / 100);
    return c;
}

PieceMatch referenceBestPiece(const int16_t* series, int32_t k, const std::vector<ReferenceCandidate>& candidates) {
    PieceMatch best{0, 0, 0, 0};
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        const ReferenceCandidate& e = candidates[c];
        const int32_t n = static_cast<int32_t>(e.samples.size());
        const int32_t whole = referencePieceCost(series, k, e.samples, 0, n - 1);
        // The whole pulse competes even when it misses the threshold, and strict comparisons leave
        // ties with the earlier candidate and piece.
        if (c == 0 || whole < best.cost) best = {whole, e.number, 0, n - 1};
        for (int32_t b = 0; b < n; ++b) {
            if (!(wrapSub(e.energy[n], e.energy[b]) > e.threshold)) continue;
            for (int32_t f = b; f < n; ++f) {
                if (!(wrapSub(e.energy[f + 1], e.energy[b]) > e.threshold)) continue;
                const int32_t cost = referencePieceCost(series, k, e.samples, b, f);
                if (cost < best.cost) best = {cost, e.number, b, f};
            }
        }
    }
    return best;
}
