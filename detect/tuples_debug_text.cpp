/*
 * Renders a stage of the chain search as text: its intervals first, then a mark for each position.
 * Both describe functions pass one BoundedText through the append helpers, and once it is full
 * later appends add nothing, so the order of the calls decides what is kept.
 */
#include "detect/tuples_debug_text.h"

#include <cstdio>

#include "detect/interval_set.h"

namespace {

// Appends whole pieces only: once one does not fit, the text is complete.
struct BoundedText {
    std::string text;
    bool full = false;

    void append(const char* piece) {
        const std::size_t length = std::char_traits<char>::length(piece);
        // Setting full for good prevents gaps: at 4998 characters a piece of 5 is dropped, and so
        // is a piece of 1 after it. Reaching the limit exactly is allowed.
        if (full || text.size() + length > kTuplesDebugTextLimit) {
            full = true;
            return;
        }
        text += piece;
    }
    void append(const char* format, int32_t value) {
        char piece[32];
        std::snprintf(piece, sizeof piece, format, static_cast<int>(value));
        append(piece);
    }
};

void appendIntervals(const IntervalSet& positions, BoundedText& out) {
    char piece[48];
    for (int i = 0; i < positions.wCount; ++i) {
        std::snprintf(piece, sizeof piece, " [%d..%d] ", positions.lpIntervalBegins[i], positions.lpIntervalEnds[i]);
        out.append(piece);
    }
    out.append("\n");
}

// The first position of the set with the least cost below inf, -1 when there is none.
int32_t leastPosition(const IntervalSet& positions, const int32_t* cost, int32_t inf) {
    int32_t least = inf, at = -1;
    for (int i = 0; i < positions.wCount; ++i)
        for (int32_t p = positions.lpIntervalBegins[i]; p <= positions.lpIntervalEnds[i]; ++p)
            if (cost[p] < least) least = cost[p], at = p;
    return at;
}

// The best position is found first, so its cost can be printed in passing: costs 4, -7, -2 without
// predecessors give " + -7 -". A best cost of 0 or more still shows as a plus.
void appendMarks(const IntervalSet& positions, const int32_t* cost, const int32_t* predecessor, int32_t inf,
                 BoundedText& out) {
    const int32_t best = leastPosition(positions, cost, inf);
    for (int i = 0; i < positions.wCount && !out.full; ++i) {
        for (int32_t p = positions.lpIntervalBegins[i]; p <= positions.lpIntervalEnds[i]; ++p) {
            if (cost[p] < 0) {
                if (p == best)
                    out.append(" %d", cost[p]);
                else
                    out.append(" -");
            } else {
                out.append(" +");
            }
            // Position 0 is a valid predecessor; only negative values mean none.
            if (predecessor[p] >= 0) out.append("[%d]", predecessor[p]);
        }
    }
    out.append("\n ");
}

}  // namespace

std::string describeChainStarts(const IntervalSet& positions, const int32_t* cost, const int32_t* predecessor,
                                int32_t inf) {
    BoundedText out;
    out.append("omega_minus - omega_tilda: ");
    appendIntervals(positions, out);
    appendMarks(positions, cost, predecessor, inf, out);
    return out.text;
}

std::string describeChainSteps(const IntervalSet& positions, int32_t layers, const int32_t* const* costs,
                               const int32_t* const* predecessors, int32_t inf) {
    BoundedText out;
    out.append("omega_minus x omega_tilda: ");
    appendIntervals(positions, out);
    for (int32_t u = 0; u < layers; ++u) {
        // Layers are numbered from 1, so costs[0] appears under l=1.
        out.append("l=%d\n ", u + 1);
        appendMarks(positions, costs[u], predecessors[u], inf, out);
    }
    return out.text;
}
