#include "detect/piece_matching.h"

#include <cstdlib>

#include "model/pulse_header.h"

namespace {
constexpr int64_t kInt32Room = int64_t{1} << 31;

void offer(int32_t cost, int32_t etalon, int32_t b, int32_t f, PieceMatch& best) {
    if (cost < best.cost) best = {cost, etalon, b, f};
}

// Every piece summed in 32-bit wrapping order, piece by piece: the rule read with running
// sums over f. Used when the sums of an etalon could leave 32 bits.
void offerPiecesWrapping(const int16_t* x, int32_t k, const int32_t* e, const int32_t* energy,
                         int32_t threshold, int32_t n, int32_t etalon, PieceMatch& best) {
    for (int32_t b = 0; b < n; ++b) {
        if (!(wrapSub(energy[n], energy[b]) > threshold)) continue;
        int32_t sum = 0;
        for (int32_t f = b; f < n; ++f) {
            sum = wrapAdd(sum, pieceCost(x, k, e, f, f));
            if (wrapSub(energy[f + 1], energy[b]) > threshold) offer(sum, etalon, b, f, best);
        }
    }
}
}  // namespace

std::size_t pieceCandidatesWords(int32_t count, int32_t impulseSize) {
    std::size_t c = static_cast<std::size_t>(count), n = static_cast<std::size_t>(impulseSize);
    return c * (n + (n + 1) + 1 + n + 1 + 1) + 2 * n + 2;
}

PieceCandidates bindPieceCandidates(int32_t count, int32_t impulseSize, int32_t* words) {
    std::size_t c = static_cast<std::size_t>(count), n = static_cast<std::size_t>(impulseSize);
    PieceCandidates candidates;
    candidates.count = count;
    candidates.impulseSize = impulseSize;
    candidates.numbers = words;
    candidates.samples = candidates.numbers + c;
    candidates.partialEnergies = candidates.samples + c * n;
    candidates.thresholds = candidates.partialEnergies + c * (n + 1);
    candidates.firstEnds = candidates.thresholds + c;
    candidates.exact = candidates.firstEnds + c * n;
    candidates.scratch = candidates.exact + c;
    return candidates;
}

void setPieceCandidate(const PulseHeader* etalons, int32_t etalonNumber, uint16_t savedEnergy,
                       int32_t index, PieceCandidates& candidates) {
    const PulseHeader& etalon = etalons[etalonNumber - 1];
    const int32_t n = candidates.impulseSize;
    int32_t* e = candidates.samples + static_cast<std::size_t>(index) * n;
    int32_t* energy = candidates.partialEnergies + static_cast<std::size_t>(index) * (n + 1);
    int32_t* firstEnd = candidates.firstEnds + static_cast<std::size_t>(index) * n;
    candidates.numbers[index] = etalonNumber;
    // An etalon shorter than the series' etalon length reads as zeros beyond its end.
    const int32_t held = etalon.lpData ? (etalon.wSize < n ? etalon.wSize : n) : 0;
    int64_t squares = 0, termBound = 0;
    energy[0] = 0;
    for (int32_t i = 0; i < n; ++i) {
        e[i] = i < held ? etalon.lpData[i] : 0;
        int64_t square = int64_t{e[i]} * e[i];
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
        if (f < b) f = b;
        while (f < n && !(energy[f + 1] - energy[b] > threshold)) ++f;
        firstEnd[b] = f;
    }
}

int32_t pieceCost(const int16_t* series, int32_t k, const int32_t* etalonSamples, int32_t b,
                  int32_t f) {
    int64_t sum = 0;
    for (int32_t i = b; i <= f; ++i)
        sum += int64_t{etalonSamples[i]} * (etalonSamples[i] - 2 * int64_t{series[k + i]});
    return static_cast<int32_t>(sum);
}

PieceMatch bestPiece(const int16_t* series, int32_t k, const PieceCandidates& candidates) {
    const int32_t n = candidates.impulseSize;
    const int16_t* x = series + k;
    int32_t* prefix = candidates.scratch;       // S[0..n]: sums of the first i terms
    int32_t* leastEnd = candidates.scratch + n + 1;  // first f >= b of the least S[f + 1]
    PieceMatch best{0, 0, 0, n - 1};
    for (int32_t c = 0; c < candidates.count; ++c) {
        const int32_t* e = candidates.samples + static_cast<std::size_t>(c) * n;
        const int32_t* firstEnd = candidates.firstEnds + static_cast<std::size_t>(c) * n;
        const int32_t etalon = candidates.numbers[c];
        if (!candidates.exact[c]) {
            int32_t whole = pieceCost(series, k, e, 0, n - 1);
            if (c == 0 || whole < best.cost) best = {whole, etalon, 0, n - 1};
            offerPiecesWrapping(series, k, e,
                                candidates.partialEnergies + static_cast<std::size_t>(c) * (n + 1),
                                candidates.thresholds[c], n, etalon, best);
            continue;
        }
        int32_t sum = 0;
        prefix[0] = 0;
        for (int32_t i = 0; i < n; ++i) {
            sum += e[i] * (e[i] - 2 * x[i]);
            prefix[i + 1] = sum;
        }
        if (c == 0 || sum < best.cost) best = {sum, etalon, 0, n - 1};
        // Partial energies only grow with f and shrink with b: no piece when [0, ...]
        // has none, and the admissible b stop at the first without a piece.
        if (n == 0 || firstEnd[0] >= n) continue;
        int32_t least = n - 1;
        for (int32_t f = n - 1; f >= 0; --f) {
            if (prefix[f + 1] <= prefix[least + 1]) least = f;
            leastEnd[f] = least;
        }
        for (int32_t b = 0; b < n && firstEnd[b] < n; ++b) {
            int32_t f = leastEnd[firstEnd[b]];
            offer(prefix[f + 1] - prefix[b], etalon, b, f, best);
        }
    }
    return best;
}
