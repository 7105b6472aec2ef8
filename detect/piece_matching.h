#pragma once
// The matching step every processing shares: the cost of a piece [b, f] of an etalon
// laid with its sample 0 on series sample k, and the best admissible piece of a list of
// candidate etalons at one position.
#include <cstddef>
#include <cstdint>

struct PulseHeader;

// Exact sentinels that mark missing values in the processing tables.
constexpr int32_t kMissing6 = 999999;
constexpr int32_t kMissing7 = 9999999;
constexpr int32_t kMissing8 = 99999999;
constexpr int32_t kMissing9 = 999999999;

// Costs are 32-bit and wrap like the machine's own integers: compute wider, cut.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

struct PieceMatch {
    int32_t cost;
    int32_t etalon;  // 1-based etalon number
    int32_t begin;   // first kept etalon sample b
    int32_t end;     // last kept etalon sample f
};

// The candidate etalons of one run, in list order, prepared once for matching. All rows
// lie in storage the run owns (see pieceCandidatesWords).
struct PieceCandidates {
    int32_t count;
    int32_t impulseSize;       // n
    int32_t* numbers;          // 1-based etalon numbers
    int16_t* samples;          // count rows of n; samples an etalon lacks read as 0
    int32_t* partialEnergies;  // count rows of n + 1: E[0] = 0, E[i + 1] = E[i] + e[i]^2
    int32_t* thresholds;       // (E[n] x P) / 100: a piece is admissible above it
    int32_t* firstEnds;        // count rows of n: least admissible f for each b, n if none
    int32_t* exact;            // 1 when no piece sum can leave 32 bits (fast path exact)
    int32_t* scratch;          // where the matching works: one run, one thread
};

// The best piece at each position of a run of positions, one entry per series position.
struct PieceTable {
    int32_t* cost;
    int32_t* etalon;
    int32_t* begin;
    int32_t* end;
};

// 32-bit words of storage for count candidates of length n.
std::size_t pieceCandidatesWords(int32_t count, int32_t impulseSize);
// Lays the rows of count candidates into words (pieceCandidatesWords of them).
PieceCandidates bindPieceCandidates(int32_t count, int32_t impulseSize, int32_t* words);
// Candidate index takes etalon number etalonNumber of the set (its samples, partial
// energies and threshold for the processing saved energy level P, 0..100).
void setPieceCandidate(const PulseHeader* etalons, int32_t etalonNumber, uint16_t savedEnergy, int32_t index,
                       PieceCandidates& candidates);

// sum over i = b..f of e[i] * (e[i] - 2 * x[k + i]); needs 0 <= k and k + f < L.
int32_t pieceCost(const int16_t* series, int32_t k, const int16_t* etalonSamples, int32_t b, int32_t f);
// The best piece at start position k (0 <= k <= L - n) over the candidates, ties kept by
// the earlier etalon of the list, the whole etalon before its pieces, smaller b, smaller
// f. Needs at least one candidate.
PieceMatch bestPiece(const int16_t* series, int32_t k, const PieceCandidates& candidates);
// bestPiece at every k = first..last, written to the table at index k; the same results,
// many positions matched together (the cheaper way for a range).
void bestPieces(const int16_t* series, int32_t first, int32_t last, const PieceCandidates& candidates,
                const PieceTable& table);
