#include "detect/piece_matching.h"

#include <algorithm>
#include <cstdlib>

#include "model/pulse_header.h"

namespace {
constexpr int64_t kInt32Room = int64_t{1} << 31;
// Positions matched together: their sums lie side by side so the loops over them
// vectorise, and the working rows stay in the first-level cache. The vector loops are
// built twice, for processors with and without AVX2; integer lanes give the same results.
constexpr int32_t kBlock = 64;

std::size_t scratchWords(std::size_t n) {
    return (3 * n + 2) * kBlock;
}

void offer(int32_t cost, int32_t etalon, int32_t b, int32_t f, const PieceTable& t, int32_t j) {
    if (cost < t.cost[j]) t.cost[j] = cost, t.etalon[j] = etalon, t.begin[j] = b, t.end[j] = f;
}

// Every piece summed in 32-bit wrapping order, piece by piece: the rule read with running
// sums over f. Used when the sums of an etalon could leave 32 bits.
void matchWrapping(const int16_t* x, int32_t k, const PieceCandidates& candidates, int32_t c, const PieceTable& t,
                   int32_t j) {
    const int32_t n = candidates.impulseSize, etalon = candidates.numbers[c];
    const int16_t* e = candidates.samples + static_cast<std::size_t>(c) * n;
    const int32_t* energy = candidates.partialEnergies + static_cast<std::size_t>(c) * (n + 1);
    const int32_t threshold = candidates.thresholds[c];
    const int32_t whole = pieceCost(x, k, e, 0, n - 1);
    if (c == 0 || whole < t.cost[j]) t.cost[j] = whole, t.etalon[j] = etalon, t.begin[j] = 0, t.end[j] = n - 1;
    for (int32_t b = 0; b < n; ++b) {
        if (!(wrapSub(energy[n], energy[b]) > threshold)) continue;
        int32_t sum = 0;
        for (int32_t f = b; f < n; ++f) {
            sum = wrapAdd(sum, pieceCost(x, k, e, f, f));
            if (wrapSub(energy[f + 1], energy[b]) > threshold) offer(sum, etalon, b, f, t, j);
        }
    }
}

// For each of m positions, the least piece beginning at b against the best so far.
// Masks instead of branches, so that the lanes go together.
[[gnu::target_clones("avx2", "default")]] void offerLeastPieces(int32_t m, int32_t etalon, int32_t b,
                                                                const int32_t* __restrict sb,
                                                                const int32_t* __restrict least,
                                                                const int32_t* __restrict leastAt,
                                                                int32_t* __restrict cost, int32_t* __restrict et,
                                                                int32_t* __restrict begin, int32_t* __restrict end) {
    for (int32_t j = 0; j < m; ++j) {
        const int32_t piece = least[j] - sb[j];
        const int32_t better = -static_cast<int32_t>(piece < cost[j]);
        cost[j] = (piece & better) | (cost[j] & ~better);
        et[j] = (etalon & better) | (et[j] & ~better);
        begin[j] = (b & better) | (begin[j] & ~better);
        end[j] = (leastAt[j] & better) | (end[j] & ~better);
    }
}

// Candidate c at the m positions k0..k0 + m - 1, whose entries are the first m of the
// table's rows, when its sums stay within 32 bits. The sum of the first i terms is
// S[i] = E[i] - 2 D[i], D the running correlation; a piece [b, f] costs S[f + 1] - S[b],
// so for each b the least piece comes from the suffix minima of S, the first f of the
// least value kept.
[[gnu::target_clones("avx2", "default")]] void matchExact(const int16_t* series, int32_t k0, int32_t m,
                                                          const PieceCandidates& candidates, int32_t c,
                                                          const PieceTable& t) {
    const int32_t n = candidates.impulseSize, etalon = candidates.numbers[c];
    const int16_t* e = candidates.samples + static_cast<std::size_t>(c) * n;
    const int32_t* energy = candidates.partialEnergies + static_cast<std::size_t>(c) * (n + 1);
    const int32_t* firstEnd = candidates.firstEnds + static_cast<std::size_t>(c) * n;
    const int16_t* x = series + k0;
    int32_t* __restrict cost = t.cost;
    int32_t* __restrict et = t.etalon;
    int32_t* __restrict begin = t.begin;
    int32_t* __restrict end = t.end;
    int32_t* __restrict d = candidates.scratch;        // D, one per position
    int32_t* __restrict s = d + kBlock;                // n + 1 rows of S
    int32_t* __restrict least = s + (n + 1) * kBlock;  // n rows: least S[f' + 1], f' >= f
    int32_t* __restrict leastAt = least + n * kBlock;  // n rows: the first such f'
    // Energies only grow with f and shrink with b: no piece when [0, ...] has none.
    const bool pieces = n > 0 && firstEnd[0] < n;
    int32_t* __restrict whole = s + n * kBlock;
    // Rows of S read below: S[b] of the admissible b, and S[f + 1] from the least
    // admissible f on (the whole etalon's S[n] always).
    int32_t lastBegin = -1;
    while (pieces && lastBegin + 1 < n && firstEnd[lastBegin + 1] < n) ++lastBegin;
    const int32_t firstSuffixRow = pieces ? firstEnd[0] + 1 : n;
    std::fill_n(d, m, 0);
    std::fill_n(s, m, 0);
    for (int32_t i = 0; i < n; ++i) {
        // 16-bit factors: the products widen to 32 bits in the vector lanes.
        const int16_t ei = e[i];
        const int16_t* __restrict xi = x + i;
        const int32_t r = i + 1;
        if (r > lastBegin && r < firstSuffixRow) {
            for (int32_t j = 0; j < m; ++j) d[j] += int32_t{ei} * xi[j];
            continue;
        }
        const int32_t energyNext = energy[r];
        int32_t* __restrict row = s + r * kBlock;
        for (int32_t j = 0; j < m; ++j) {
            d[j] += int32_t{ei} * xi[j];
            row[j] = energyNext - 2 * d[j];
        }
    }
    for (int32_t j = 0; j < m; ++j) {
        const bool better = c == 0 || whole[j] < cost[j];
        cost[j] = better ? whole[j] : cost[j];
        et[j] = better ? etalon : et[j];
        begin[j] = better ? 0 : begin[j];
        end[j] = better ? n - 1 : end[j];
    }
    if (!pieces) return;
    for (int32_t j = 0; j < m; ++j) {
        least[(n - 1) * kBlock + j] = whole[j];
        leastAt[(n - 1) * kBlock + j] = n - 1;
    }
    for (int32_t f = n - 2; f >= firstEnd[0]; --f) {
        const int32_t* __restrict sf = s + (f + 1) * kBlock;
        const int32_t* __restrict nextLeast = least + (f + 1) * kBlock;
        const int32_t* __restrict nextAt = leastAt + (f + 1) * kBlock;
        int32_t* __restrict rowLeast = least + f * kBlock;
        int32_t* __restrict rowAt = leastAt + f * kBlock;
        for (int32_t j = 0; j < m; ++j) {
            const int32_t take = -static_cast<int32_t>(sf[j] <= nextLeast[j]);
            rowLeast[j] = (sf[j] & take) | (nextLeast[j] & ~take);
            rowAt[j] = (f & take) | (nextAt[j] & ~take);
        }
    }
    for (int32_t b = 0; b < n && firstEnd[b] < n; ++b)
        offerLeastPieces(m, etalon, b, s + b * kBlock, least + firstEnd[b] * kBlock, leastAt + firstEnd[b] * kBlock,
                         cost, et, begin, end);
}
// Candidate by candidate over the block: at each position the offers still come in list
// order, the whole etalon before its pieces.
void matchBlock(const int16_t* series, int32_t k0, int32_t m, const PieceCandidates& candidates,
                const PieceTable& rows) {
    for (int32_t c = 0; c < candidates.count; ++c) {
        if (candidates.exact[c]) {
            matchExact(series, k0, m, candidates, c, rows);
        } else {
            for (int32_t j = 0; j < m; ++j) matchWrapping(series, k0 + j, candidates, c, rows, j);
        }
    }
}
}  // namespace

std::size_t pieceCandidatesWords(int32_t count, int32_t impulseSize) {
    std::size_t c = static_cast<std::size_t>(count), n = static_cast<std::size_t>(impulseSize);
    // Samples are 16-bit; a word per sample keeps every row aligned and the sum simple.
    return c * (n + (n + 1) + 1 + n + 1 + 1) + scratchWords(n);
}

PieceCandidates bindPieceCandidates(int32_t count, int32_t impulseSize, int32_t* words) {
    std::size_t c = static_cast<std::size_t>(count), n = static_cast<std::size_t>(impulseSize);
    PieceCandidates candidates;
    candidates.count = count;
    candidates.impulseSize = impulseSize;
    candidates.numbers = words;
    candidates.samples = reinterpret_cast<int16_t*>(candidates.numbers + c);
    candidates.partialEnergies = candidates.numbers + c + c * n;
    candidates.thresholds = candidates.partialEnergies + c * (n + 1);
    candidates.firstEnds = candidates.thresholds + c;
    candidates.exact = candidates.firstEnds + c * n;
    candidates.scratch = candidates.exact + c;
    return candidates;
}

void setPieceCandidate(const PulseHeader* etalons, int32_t etalonNumber, uint16_t savedEnergy, int32_t index,
                       PieceCandidates& candidates) {
    const PulseHeader& etalon = etalons[etalonNumber - 1];
    const int32_t n = candidates.impulseSize;
    int16_t* e = candidates.samples + static_cast<std::size_t>(index) * n;
    int32_t* energy = candidates.partialEnergies + static_cast<std::size_t>(index) * (n + 1);
    int32_t* firstEnd = candidates.firstEnds + static_cast<std::size_t>(index) * n;
    candidates.numbers[index] = etalonNumber;
    // An etalon shorter than the series' etalon length reads as zeros beyond its end.
    const int32_t held = etalon.lpData ? std::min<int32_t>(etalon.wSize, n) : 0;
    int64_t squares = 0, termBound = 0;
    energy[0] = 0;
    for (int32_t i = 0; i < n; ++i) {
        e[i] = i < held ? etalon.lpData[i] : 0;
        const int64_t square = int64_t{e[i]} * e[i];
        energy[i + 1] = wrapAdd(energy[i], static_cast<int32_t>(square));
        squares += square;
        // |e - 2x| <= |e| + 65536 for any 16-bit sample x.
        termBound += std::llabs(e[i]) * (std::llabs(e[i]) + 65536);
    }
    // int64: E[n] x P leaves 32 bits for large etalons.
    const int32_t threshold = static_cast<int32_t>(int64_t{energy[n]} * savedEnergy / 100);
    candidates.thresholds[index] = threshold;
    // Below these bounds every sum is its true value, so partial energies grow with f and
    // the least piece of a given b is found from suffix minima instead of piece by piece.
    candidates.exact[index] = squares < kInt32Room && termBound < kInt32Room;
    if (!candidates.exact[index]) return;
    int32_t f = 0;
    for (int32_t b = 0; b < n; ++b) {
        f = std::max(f, b);
        while (f < n && !(energy[f + 1] - energy[b] > threshold)) ++f;
        firstEnd[b] = f;
    }
}

int32_t pieceCost(const int16_t* series, int32_t k, const int16_t* etalonSamples, int32_t b, int32_t f) {
    int64_t sum = 0;
    for (int32_t i = b; i <= f; ++i) sum += int64_t{etalonSamples[i]} * (etalonSamples[i] - 2 * int64_t{series[k + i]});
    return static_cast<int32_t>(sum);
}

void bestPieces(const int16_t* series, int32_t first, int32_t last, const PieceCandidates& candidates,
                const PieceTable& table) {
    for (int32_t k0 = first; k0 <= last; k0 += kBlock) {
        const PieceTable rows{table.cost + k0, table.etalon + k0, table.begin + k0, table.end + k0};
        matchBlock(series, k0, std::min(kBlock, last - k0 + 1), candidates, rows);
    }
}

PieceMatch bestPiece(const int16_t* series, int32_t k, const PieceCandidates& candidates) {
    PieceMatch match{};
    matchBlock(series, k, 1, candidates, PieceTable{&match.cost, &match.etalon, &match.begin, &match.end});
    return match;
}
