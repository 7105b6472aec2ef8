#include "detect/exact/pulse_pieces.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Running costs kept for pieces: about this many 64-bit words at a time, so that the rows
// of a few positions stay in the second-level cache.
constexpr int32_t kPieceRowWords = 16384;

// (E P) / 100 without the product, which leaves 64 bits for long loud etalons.
int64_t pieceThreshold(int64_t energy, int32_t savedEnergy) {
    return energy / 100 * savedEnergy + energy % 100 * savedEnergy / 100;
}

// lanes[j] += sum over taps i of the run of e[i] x[i + j], in 32 bits: the run was cut so
// that no sum of it can leave them. The loop over j runs in vector lanes.
[[gnu::target_clones("avx2", "default")]] void correlateRun(const int16_t* __restrict x, const int16_t* __restrict e,
                                                            int32_t first, int32_t last, int32_t count,
                                                            int32_t* __restrict lanes) {
    std::fill_n(lanes, count, 0);
    for (int32_t i = first; i <= last; ++i) {
        const int32_t ei = e[i];
        if (ei == 0) continue;
        const int16_t* __restrict xi = x + i;
        for (int32_t j = 0; j < count; ++j) lanes[j] += ei * xi[j];
    }
}

// The whole etalon's cost E - 2 sum e[i] x[k + i] at count positions from x.
void wholeCosts(const int16_t* x, int32_t count, const PieceEtalon& etalon, MatchScratch& scratch, int64_t* cost) {
    const int64_t energy = etalon.energy.back();
    int32_t* lanes = scratch.lanes.data();
    if (etalon.tapRuns.size() == 1) {
        correlateRun(x, etalon.samples, etalon.tapRuns[0].first, etalon.tapRuns[0].second, count, lanes);
        for (int32_t j = 0; j < count; ++j) cost[j] = energy - 2 * int64_t{lanes[j]};
        return;
    }
    std::fill_n(cost, count, energy);
    for (const auto& [first, last] : etalon.tapRuns) {
        correlateRun(x, etalon.samples, first, last, count, lanes);
        for (int32_t j = 0; j < count; ++j) cost[j] -= 2 * int64_t{lanes[j]};
    }
}

// The least cost over the whole etalon and its admissible pieces at count positions from
// x. Row i of the running costs holds S[i] = sum over i' < i of e[i'] (e[i'] - 2 x[k + i'])
// for each position; a piece [b, f] costs S[f + 1] - S[b], so the least piece of each b
// comes from the suffix minima of S over its admissible ends.
[[gnu::target_clones("avx2", "default")]] void pieceCosts(const int16_t* __restrict x, int32_t count,
                                                          const PieceEtalon& etalon, int32_t n,
                                                          int64_t* __restrict rows, int64_t* __restrict least) {
    const int16_t* e = etalon.samples;
    const int32_t* firstEnd = etalon.firstEnd.data();
    std::fill_n(rows, count, 0);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ei = e[i];
        const int64_t square = int64_t{ei} * ei;
        const int64_t* __restrict row = rows + int64_t{i} * count;
        int64_t* __restrict next = rows + int64_t{i + 1} * count;
        const int16_t* __restrict xi = x + i;
        for (int32_t j = 0; j < count; ++j) next[j] = row[j] + square - 2 * int64_t{ei * xi[j]};
    }
    const int64_t* whole = rows + int64_t{n} * count;
    int64_t* __restrict suffix = least + count;
    for (int32_t j = 0; j < count; ++j) least[j] = suffix[j] = whole[j];
    int32_t lastBegin = n - 1;
    while (lastBegin >= 0 && firstEnd[lastBegin] >= n) --lastBegin;
    int32_t f = n - 1;
    for (int32_t b = lastBegin; b >= 0; --b) {
        for (; f > firstEnd[b]; --f) {
            const int64_t* __restrict row = rows + int64_t{f} * count;  // S[f], the end f - 1
            for (int32_t j = 0; j < count; ++j) suffix[j] = std::min(suffix[j], row[j]);
        }
        const int64_t* __restrict row = rows + int64_t{b} * count;
        for (int32_t j = 0; j < count; ++j) least[j] = std::min(least[j], suffix[j] - row[j]);
    }
}

}  // namespace

int32_t seriesPeak(const Recording& recording) {
    int32_t peak = 0;
    for (int64_t j = 0; j < recording.length; ++j) peak = std::max(peak, std::abs(int32_t{recording.series[j]}));
    return peak;
}

PulseEtalons preparePulseEtalons(const Recording& recording, const std::vector<int32_t>& numbers, int32_t savedEnergy,
                                 int32_t peak) {
    const auto n = static_cast<int32_t>(recording.etalonSize);
    PulseEtalons pulse;
    pulse.etalonSize = n;
    for (const int32_t number : numbers) {
        PieceEtalon etalon;
        etalon.samples = recording.etalon(number - 1);
        etalon.number = number;
        etalon.energy.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int32_t i = 0; i < n; ++i)
            etalon.energy[i + 1] = etalon.energy[i] + int64_t{etalon.samples[i]} * etalon.samples[i];
        const int64_t threshold = pieceThreshold(etalon.energy[n], savedEnergy);
        // Energies grow with f and shrink with b: the least admissible end only moves right.
        etalon.firstEnd.resize(n);
        for (int32_t b = 0, f = 0; b < n; ++b) {
            f = std::max(f, b);
            while (f < n && !(etalon.energy[f + 1] - etalon.energy[b] > threshold)) ++f;
            etalon.firstEnd[b] = f;
        }
        etalon.pieces = etalon.firstEnd[0] < n;
        int64_t runBound = 0;
        for (int32_t i = 0; i < n; ++i) {
            const int64_t term = int64_t{std::abs(int32_t{etalon.samples[i]})} * peak;
            if (etalon.tapRuns.empty() || runBound + term > INT32_MAX) {
                etalon.tapRuns.emplace_back(i, i);
                runBound = 0;
            }
            etalon.tapRuns.back().second = i;
            runBound += term;
        }
        pulse.etalons.push_back(std::move(etalon));
    }
    return pulse;
}

PieceMatch bestPiece(const int16_t* series, int64_t k, const PulseEtalons& pulse) {
    const int32_t n = pulse.etalonSize;
    std::vector<int64_t> sums(static_cast<std::size_t>(n) + 1);
    std::vector<int64_t> suffixLeast(n);
    std::vector<int32_t> suffixAt(n);
    PieceMatch best{0, 0, 0, n - 1};
    for (std::size_t c = 0; c < pulse.etalons.size(); ++c) {
        const PieceEtalon& etalon = pulse.etalons[c];
        const int16_t* e = etalon.samples;
        const int16_t* x = series + k;
        for (int32_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + int64_t{e[i]} * (e[i] - 2 * int64_t{x[i]});
        if (c == 0 || sums[n] < best.cost) best = {sums[n], etalon.number, 0, n - 1};
        if (!etalon.pieces) continue;
        // The least S[f + 1] over f' >= f, and the first such f'.
        for (int32_t f = n - 1; f >= etalon.firstEnd[0]; --f) {
            const bool take = f == n - 1 || sums[f + 1] <= suffixLeast[f + 1];
            suffixLeast[f] = take ? sums[f + 1] : suffixLeast[f + 1];
            suffixAt[f] = take ? f : suffixAt[f + 1];
        }
        for (int32_t b = 0; b < n && etalon.firstEnd[b] < n; ++b) {
            const int32_t f = etalon.firstEnd[b];
            if (suffixLeast[f] - sums[b] < best.cost) best = {suffixLeast[f] - sums[b], etalon.number, b, suffixAt[f]};
        }
    }
    return best;
}

void leastPieceCosts(const int16_t* series, int64_t first, int32_t count, const PulseEtalons& pulse,
                     MatchScratch& scratch, int64_t* cost) {
    const int32_t n = pulse.etalonSize;
    scratch.lanes.resize(kMatchBlock);
    scratch.sums.resize(kMatchBlock);
    const int16_t* x = series + first;
    for (std::size_t c = 0; c < pulse.etalons.size(); ++c) {
        const PieceEtalon& etalon = pulse.etalons[c];
        int64_t* sums = scratch.sums.data();
        if (etalon.pieces) {
            const int32_t step = std::clamp(kPieceRowWords / (n + 1), 1, 64);
            scratch.rows.resize(static_cast<std::size_t>(n + 1) * step + 2 * step);
            for (int32_t j0 = 0; j0 < count; j0 += step) {
                const int32_t m = std::min(step, count - j0);
                int64_t* least = scratch.rows.data() + static_cast<std::size_t>(n + 1) * m;
                pieceCosts(x + j0, m, etalon, n, scratch.rows.data(), least);
                std::copy_n(least, m, sums + j0);
            }
        } else {
            wholeCosts(x, count, etalon, scratch, sums);
        }
        if (c == 0)
            std::copy_n(sums, count, cost);
        else
            for (int32_t j = 0; j < count; ++j) cost[j] = std::min(cost[j], sums[j]);
    }
}
