#include "detect/tuples_unknown_number.h"

#include <algorithm>

#include "detect/chain_buffer.h"
#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "detect/piece_matching.h"
#include "detect/position_sets.h"
#include "detect/single_candidate.h"
#include "detect/tuple_groups.h"
#include "detect/tuples_debug_text.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
constexpr const char* kDebugCaption = " About TuplesDetection ";

// The G_on_layers tables, one row of P positions (0..L - n) per layer each, with the
// tuple's etalons prepared for matching and the search's working rows, all in one data
// block. Room for layerCapacity layers and chains of chainCapacity pulses.
struct LayeredTables {
    int32_t positions;  // P
    int32_t impulseSize;
    PieceCandidates candidates;
    PieceCandidates* views;  // each tuple etalon alone, with its partial energies
    int32_t** cost;          // least cost of a chain whose last pulse starts here on this layer
    int32_t** predecessor;   // start of the previous pulse, -1 / -2 when the chain begins here
    int32_t** etalon;        // etalon number - 1 of the best piece
    int32_t** first;         // first kept sample of the best piece
    int32_t** last;          // last kept sample of the best piece
    // Per layer, a queue of positions with rising costs over the predecessor window
    // (sliding-window minimum, the earliest of equal costs first): its slots and the
    // head, tail and next position to enter of each layer's queue.
    int32_t* queueSlots;
    int32_t* queueHead;
    int32_t* queueTail;
    int32_t* queueNext;
    ChainBuffer chain;
    ChainBuffer best;
};

struct SearchResult {
    bool found;
    int32_t distance;
};

int32_t positionsOf(const SeriesHeader& series) {
    return std::max<int32_t>(static_cast<int32_t>(series.dwSeriesSize) - series.wImpulseSize + 1, 0);
}

std::size_t dataWords(int32_t tupleCapacity, int32_t layerCapacity, int32_t positions, int32_t impulseSize,
                      int32_t chainCapacity) {
    const std::size_t a = static_cast<std::size_t>(layerCapacity), p = static_cast<std::size_t>(positions);
    return pieceCandidatesWords(tupleCapacity, impulseSize) + 6 * a * p + 3 * a +
           2 * static_cast<std::size_t>(chainBufferWords(chainCapacity));
}

// Lays the tables into the data block; views has room for tupleCapacity entries, rows
// for 5 x layerCapacity pointers.
void bindTables(int32_t tupleCapacity, int32_t layerCapacity, int32_t positions, int32_t impulseSize,
                int32_t chainCapacity, PieceCandidates* views, int32_t** rows, int32_t* block, LayeredTables& t) {
    const std::size_t a = static_cast<std::size_t>(layerCapacity), p = static_cast<std::size_t>(positions);
    t.views = views;
    t.positions = positions;
    t.impulseSize = impulseSize;
    t.candidates = bindPieceCandidates(tupleCapacity, impulseSize, block);
    int32_t* next = block + pieceCandidatesWords(tupleCapacity, impulseSize);
    for (int32_t*** table : {&t.cost, &t.predecessor, &t.etalon, &t.first, &t.last}) {
        *table = rows;
        rows += a;
        for (std::size_t u = 0; u < a; ++u, next += p) (*table)[u] = next;
    }
    t.queueSlots = next;
    next += a * p;
    t.queueHead = next;
    t.queueTail = next + a;
    t.queueNext = next + 2 * a;
    next += 3 * a;
    t.chain = bindChainBuffer(chainCapacity, next);
    t.best = bindChainBuffer(chainCapacity, next + chainBufferWords(chainCapacity));
}

template <class Visit>
void forEachPosition(const IntervalSet& set, Visit visit) {
    for (int i = 0; i < set.wCount; ++i)
        for (int32_t p = set.lpIntervalBegins[i]; p <= set.lpIntervalEnds[i]; ++p) visit(p);
}

void resetQueues(int32_t layers, LayeredTables& t) {
    std::fill_n(t.queueHead, layers, 0);
    std::fill_n(t.queueTail, layers, 0);
    std::fill_n(t.queueNext, layers, 0);
}

// The first position of least cost on the layer over m = p - wTmax..p - wTmin (m >= 0),
// -1 for an empty window. The windows of one stage move right only and the costs in them
// no longer change during the stage (they belong to earlier positions or to other
// classes), so each layer keeps one queue per stage.
int32_t leastInWindow(int32_t layer, int32_t p, uint16_t wTmin, uint16_t wTmax, LayeredTables& t) {
    const int32_t* cost = t.cost[layer];
    int32_t* slots = t.queueSlots + static_cast<std::size_t>(layer) * t.positions;
    int32_t& head = t.queueHead[layer];
    int32_t& tail = t.queueTail[layer];
    int32_t& next = t.queueNext[layer];
    for (const int32_t last = p - wTmin; next <= last; ++next) {
        while (tail > head && cost[slots[tail - 1]] > cost[next]) --tail;
        slots[tail++] = next;
    }
    while (head < tail && slots[head] < p - wTmax) ++head;
    return head < tail ? slots[head] : -1;
}

void storePiece(const SeriesHeader& series, int32_t layer, int32_t p, LayeredTables& t, int32_t& pieceCost) {
    const PieceMatch piece = bestPiece(series.lpNoisyData, p, t.views[layer]);
    pieceCost = piece.cost;
    t.etalon[layer][p] = piece.etalon - 1;
    t.first[layer][p] = piece.begin;
    t.last[layer][p] = piece.end;
}

// The layered search for the tuple whose etalons are the candidates, layer u matching
// candidate u. On success the chain is in t.chain.
SearchResult searchTuple(Messages& messages, const SeriesHeader& series, const PositionSets& sets, int32_t layers,
                         uint16_t wTmin, uint16_t wTmax, int32_t inf, bool debugging, LayeredTables& t) {
    for (int32_t u = 0; u < layers; ++u) {
        std::fill_n(t.cost[u], t.positions, inf);
        std::fill_n(t.predecessor[u], t.positions, inf);
        std::fill_n(t.etalon[u], t.positions, 0);
        std::fill_n(t.first[u], t.positions, 0);
        std::fill_n(t.last[u], t.positions, t.impulseSize - 1);
    }
    if (layers <= 0) return {false, inf};
    int32_t piece = 0;
    forEachPosition(*sets.onlyFirst, [&](int32_t p) {
        storePiece(series, 0, p, t, piece);
        t.cost[0][p] = piece;
        t.predecessor[0][p] = -1;
    });
    if (debugging)
        messages.messageBox(describeChainStarts(*sets.onlyFirst, t.cost[0], t.predecessor[0], inf), kDebugCaption,
                            MessageIcon::None);
    resetQueues(layers, t);
    forEachPosition(*sets.both, [&](int32_t p) {
        for (int32_t u = 0; u < layers; ++u) {
            storePiece(series, u, p, t, piece);
            const int32_t v = u > 0 ? u - 1 : layers - 1;
            const int32_t m = leastInWindow(v, p, wTmin, wTmax, t);
            if (m >= 0 && t.cost[v][m] < 0) {
                t.cost[u][p] = wrapAdd(t.cost[v][m], piece);
                t.predecessor[u][p] = m;
            } else if (u == 0) {
                t.cost[0][p] = piece;
                t.predecessor[0][p] = -1;
            } else {
                t.cost[u][p] = inf;
                t.predecessor[u][p] = -2;
            }
        }
    });
    if (debugging)
        messages.messageBox(describeChainSteps(*sets.both, layers, t.cost, t.predecessor, inf), kDebugCaption,
                            MessageIcon::None);
    resetQueues(layers, t);
    forEachPosition(*sets.onlyLater, [&](int32_t p) {
        for (int32_t u = 0; u < layers; ++u) {
            storePiece(series, u, p, t, piece);
            const int32_t v = u > 0 ? u - 1 : layers - 1;
            const int32_t m = leastInWindow(v, p, wTmin, wTmax, t);
            const bool from = m >= 0 && t.cost[v][m] < inf;
            t.cost[u][p] = wrapAdd(from ? t.cost[v][m] : inf, piece);
            t.predecessor[u][p] = from ? m : -2;
        }
    });
    int32_t distance = inf, endPosition = -1, endLayer = 0;
    forEachPosition(*sets.last, [&](int32_t p) {
        for (int32_t u = 0; u < layers; ++u)
            if (t.cost[u][p] < distance) distance = t.cost[u][p], endPosition = p, endLayer = u;
    });
    if (endPosition < 0) return {false, inf};
    // The pulse count; a chain longer than the chain arrays is not taken (the pulse bounds
    // of the series make that impossible for a consistent series).
    int32_t count = 0;
    for (int32_t p = endPosition, u = endLayer; p >= 0 && p < t.positions && count <= t.chain.capacity; ++count) {
        p = t.predecessor[u][p];
        u = u > 0 ? u - 1 : layers - 1;
    }
    if (count > t.chain.capacity) return {false, inf};
    for (int32_t j = count - 1, p = endPosition, u = endLayer; j >= 0; --j) {
        t.chain.positions[j] = p;
        t.chain.etalons[j] = t.etalon[u][p] + 1;
        t.chain.begins[j] = t.first[u][p];
        t.chain.ends[j] = t.last[u][p];
        p = t.predecessor[u][p];
        u = u > 0 ? u - 1 : layers - 1;
    }
    t.chain.count = count;
    return {true, distance};
}

void setTuple(const PulseHeader* etalons, int32_t tupleSize, const int32_t* tuple, uint16_t savedEnergy,
              LayeredTables& t) {
    for (int32_t s = 0; s < tupleSize; ++s) {
        setPieceCandidate(etalons, tuple[s], savedEnergy, s, t.candidates);
        t.views[s] = singleCandidate(t.candidates, s);
    }
}

bool debuggingOn(const int32_t* debuggingRepeat) {
    return debuggingRepeat && *debuggingRepeat != 0;
}

// The result chain (none when found is false) with its tuple groups counted in tuples of
// tupleSize from the first etalon on.
void writeResult(bool found, int32_t tupleSize, const LayeredTables& t, ChainsHeader* chains, SeriesHeader* series) {
    const ChainView chain = found ? viewChain(t.best) : ChainView{0, nullptr, nullptr, nullptr, nullptr};
    writeFoundChain(chain, series);
    writeTupleGroups(tupleSize, 0, chain.count, series);
    if (chains) chains->wSeekingPulsesQuantity = static_cast<uint16_t>(chain.count);
}

void endRun(Messages& messages, PositionSets& sets, int32_t* debuggingRepeat) {
    freePositionSets(messages, sets);
    if (debuggingRepeat) *debuggingRepeat = 0;
}
}  // namespace

int detectTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, int32_t tupleSize, const int32_t* tuple,
                              uint16_t, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy, int32_t* debuggingRepeat,
                              ChainsHeader* chains, SeriesHeader* series) {
    resetChainsHeader(0, series->wMaxPulses, chains);
    const int32_t slots = std::max(tupleSize, 0);
    const int32_t layers = std::min<int32_t>(slots, series->wMaxPulses);
    const int32_t positions = positionsOf(*series);
    PieceCandidates* views = allocateArray<PieceCandidates>(static_cast<std::size_t>(slots));
    if (!views) {
        messages.messageBox("Нет памяти для EtalonsPartialEnergy!", nullptr, MessageIcon::None);
        return 0;
    }
    int32_t** rows = allocateArray<int32_t*>(5 * static_cast<std::size_t>(layers));
    int32_t* block =
        rows ? allocateArray<int32_t>(dataWords(slots, layers, positions, series->wImpulseSize, series->wMaxPulses))
             : nullptr;
    if (!block) {
        releaseBlock(rows);
        releaseBlock(views);
        messages.messageBox("Нет памяти для G_on_layers!", nullptr, MessageIcon::None);
        return 0;
    }
    LayeredTables t{};
    bindTables(slots, layers, positions, series->wImpulseSize, series->wMaxPulses, views, rows, block, t);
    PositionSets sets{};
    int result = 0;
    if (makePositionSets(messages, series->dwSeriesSize, series->wImpulseSize, wTmin, wTmax, series->wMinPulses,
                         series->wMaxPulses, sets)) {
        setTuple(etalons, slots, tuple, savedEnergy, t);
        const SearchResult found =
            searchTuple(messages, *series, sets, layers, wTmin, wTmax, kMissing8, debuggingOn(debuggingRepeat), t);
        if (found.found) {
            copyChain(t.chain, t.best);
            insertChain(found.distance, kNoAlphabet, viewChain(t.best), chains);
        }
        writeResult(found.found, slots, t, chains, series);
        endRun(messages, sets, debuggingRepeat);
        result = 1;
    }
    releaseBlock(block);
    releaseBlock(rows);
    releaseBlock(views);
    return result;
}

int recognizeTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, const int32_t* tupleSizes,
                                 const int32_t* const* tupleLists, int32_t tupleCount, uint16_t, uint16_t wTmin,
                                 uint16_t wTmax, uint16_t savedEnergy, int32_t* debuggingRepeat, ChainsHeader* chains,
                                 SeriesHeader* series) {
    resetChainsHeader(0, series->wMaxPulses, chains);
    int32_t largest = 0;
    for (int32_t i = 0; i < tupleCount; ++i) largest = std::max(largest, tupleSizes[i]);
    const int32_t maxLayers = std::min<int32_t>(largest, series->wMaxPulses);
    const int32_t positions = positionsOf(*series);
    // One block for the matching views of the largest tuple and the layer row pointers.
    const std::size_t viewBytes = static_cast<std::size_t>(largest) * sizeof(PieceCandidates);
    void* rowBlock = allocateBlock(viewBytes + 5 * static_cast<std::size_t>(maxLayers) * sizeof(int32_t*));
    if (!rowBlock) {
        messages.messageBox("Нет памяти для EtalonsPartialEnergy!", nullptr, MessageIcon::None);
        return 0;
    }
    int32_t* block =
        allocateArray<int32_t>(dataWords(largest, maxLayers, positions, series->wImpulseSize, series->wMaxPulses));
    if (!block) {
        releaseBlock(rowBlock);
        messages.messageBox("Нет памяти для G_on_layers!", nullptr, MessageIcon::None);
        return 0;
    }
    LayeredTables t{};
    bindTables(largest, maxLayers, positions, series->wImpulseSize, series->wMaxPulses,
               static_cast<PieceCandidates*>(rowBlock),
               reinterpret_cast<int32_t**>(static_cast<char*>(rowBlock) + viewBytes), block, t);
    PositionSets sets{};
    int result = 0;
    if (makePositionSets(messages, series->dwSeriesSize, series->wImpulseSize, wTmin, wTmax, series->wMinPulses,
                         series->wMaxPulses, sets)) {
        int32_t best = kMissing9, recognised = 0, bestSize = 1;
        for (int32_t i = 0; i < tupleCount; ++i) {
            const int32_t size = tupleSizes[i];
            if (size < 1) continue;
            setTuple(etalons, size, tupleLists[i], savedEnergy, t);
            const int32_t layers = std::min<int32_t>(size, series->wMaxPulses);
            const SearchResult found =
                searchTuple(messages, *series, sets, layers, wTmin, wTmax, kMissing9, debuggingOn(debuggingRepeat), t);
            if (!found.found) continue;
            if (found.distance < best) {
                best = found.distance;
                recognised = i + 1;
                bestSize = size;
                copyChain(t.chain, t.best);
            }
            insertChain(found.distance, kNoAlphabet, viewChain(t.chain), chains);
        }
        writeResult(recognised > 0, bestSize, t, chains, series);
        series->wFoundTuple = static_cast<int16_t>(recognised);
        endRun(messages, sets, debuggingRepeat);
        result = recognised;
    }
    releaseBlock(block);
    releaseBlock(rowBlock);
    return result;
}
