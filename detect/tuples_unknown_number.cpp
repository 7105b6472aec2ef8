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
#include "detect/window_minimum.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
constexpr const char* kDebugCaption = " About TuplesDetection ";

// What a run holds. The best piece at a position depends on the etalon alone, not on the
// layer or the tuple, so every distinct etalon of the run is matched once per series, at
// every position a stage visits, and each layer reads the pieces of its etalon. The
// G_on_layers cost and predecessor rows (one entry per position 0..L - n) are those of
// the tuple being searched. All rows lie in one data block; room for layerCapacity
// layers, etalonCount distinct etalons and chains of chainCapacity pulses. The block is
// not zero-filled: the pieces are written at every stage position and read only there,
// the cost rows are filled before each search, and a predecessor is read only where a
// stage wrote one.
struct LayeredTables {
    int32_t positions;  // L - n + 1
    int32_t etalonCount;
    PieceCandidates candidates;  // the distinct etalons, prepared for matching
    int32_t* pieceRows;          // 4 rows per distinct etalon: cost, etalon number, first and last kept
    PieceTable* layerPieces;     // per layer: the pieces of its etalon
    int32_t** cost;              // per layer: least cost of a chain whose last pulse starts here
    int32_t** predecessor;       // per layer: start of the pulse before, -1 / -2 where a chain begins
    WindowMinimum* windows;      // per layer: the predecessor window over its cost row
    int32_t* windowWords;        // per layer: their working rows
    int32_t* runLeast;           // the least predecessor cost of each position of a run
    int32_t* runAt;              // and its position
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

int32_t layersOf(int32_t tupleSize, const SeriesHeader& series) {
    return std::min<int32_t>(std::max(tupleSize, 0), series.wMaxPulses);
}

// Bytes of the per-layer records: the layers' pieces, and their row pointers and windows.
std::size_t layerPiecesBytes(int32_t layerCapacity) {
    return static_cast<std::size_t>(layerCapacity) * sizeof(PieceTable);
}
std::size_t layerRowsBytes(int32_t layerCapacity) {
    return static_cast<std::size_t>(layerCapacity) * (2 * sizeof(int32_t*) + sizeof(WindowMinimum));
}

std::size_t dataWords(int32_t etalonCount, int32_t layerCapacity, int32_t positions, int32_t impulseSize,
                      int32_t chainCapacity) {
    const std::size_t d = static_cast<std::size_t>(etalonCount), a = static_cast<std::size_t>(layerCapacity),
                      p = static_cast<std::size_t>(positions);
    return pieceCandidatesWords(etalonCount, impulseSize) + 4 * d * p +
           a * (2 * p + static_cast<std::size_t>(windowMinimumWords(positions))) + 2 * p +
           2 * static_cast<std::size_t>(chainBufferWords(chainCapacity));
}

// Lays the tables out: the per-layer records in layerPieces and layerRows (of
// layerPiecesBytes and layerRowsBytes), the rows in block (of dataWords). No etalon is
// prepared yet.
void bindTables(int32_t etalonCapacity, int32_t layerCapacity, int32_t positions, int32_t impulseSize,
                int32_t chainCapacity, void* layerPieces, void* layerRows, int32_t* block, LayeredTables& t) {
    const std::size_t d = static_cast<std::size_t>(etalonCapacity), a = static_cast<std::size_t>(layerCapacity),
                      p = static_cast<std::size_t>(positions);
    t.positions = positions;
    t.etalonCount = 0;
    t.layerPieces = static_cast<PieceTable*>(layerPieces);
    t.cost = static_cast<int32_t**>(layerRows);
    t.predecessor = t.cost + a;
    t.windows = reinterpret_cast<WindowMinimum*>(t.predecessor + a);
    t.candidates = bindPieceCandidates(etalonCapacity, impulseSize, block);
    int32_t* next = block + pieceCandidatesWords(etalonCapacity, impulseSize);
    t.pieceRows = next;
    next += 4 * d * p;
    for (std::size_t u = 0; u < a; ++u, next += 2 * p) {
        t.cost[u] = next;
        t.predecessor[u] = next + p;
    }
    t.windowWords = next;
    next += a * static_cast<std::size_t>(windowMinimumWords(positions));
    t.runLeast = next;
    t.runAt = next + p;
    next += 2 * p;
    t.chain = bindChainBuffer(chainCapacity, next);
    t.best = bindChainBuffer(chainCapacity, next + chainBufferWords(chainCapacity));
}

PieceTable piecesOf(int32_t etalonIndex, const LayeredTables& t) {
    int32_t* rows = t.pieceRows + 4 * static_cast<std::size_t>(etalonIndex) * static_cast<std::size_t>(t.positions);
    const std::size_t p = static_cast<std::size_t>(t.positions);
    return PieceTable{rows, rows + p, rows + 2 * p, rows + 3 * p};
}

// Visits the etalon numbers the layers of the tuples search (a tuple longer than
// wMaxPulses uses only its first wMaxPulses etalons), tuples of no etalon skipped.
template <class Visit>
void forEachLayerEtalon(const int32_t* tupleSizes, const int32_t* const* tupleLists, int32_t tupleCount,
                        const SeriesHeader& series, Visit visit) {
    for (int32_t i = 0; i < tupleCount; ++i)
        for (int32_t u = 0; u < layersOf(tupleSizes[i], series); ++u) visit(tupleLists[i][u]);
}

int32_t countDistinctEtalons(const int32_t* tupleSizes, const int32_t* const* tupleLists, int32_t tupleCount,
                             const SeriesHeader& series) {
    int32_t count = 0, k = 0;
    forEachLayerEtalon(tupleSizes, tupleLists, tupleCount, series, [&](int32_t number) {
        int32_t j = 0;
        bool before = false;
        forEachLayerEtalon(tupleSizes, tupleLists, tupleCount, series,
                           [&](int32_t other) { before = before || (j++ < k && other == number); });
        count += before ? 0 : 1;
        ++k;
    });
    return count;
}

int32_t indexOfEtalon(int32_t number, const LayeredTables& t) {
    int32_t d = 0;
    while (d < t.etalonCount && t.candidates.numbers[d] != number) ++d;
    return d;
}

// Prepares every distinct etalon of the tuples, in the order first met, and matches it at
// every position of the three classes.
void matchEtalons(const PulseHeader* etalons, const int32_t* tupleSizes, const int32_t* const* tupleLists,
                  int32_t tupleCount, uint16_t savedEnergy, const SeriesHeader& series, const PositionSets& sets,
                  LayeredTables& t) {
    forEachLayerEtalon(tupleSizes, tupleLists, tupleCount, series, [&](int32_t number) {
        if (indexOfEtalon(number, t) < t.etalonCount) return;
        setPieceCandidate(etalons, number, savedEnergy, t.etalonCount, t.candidates);
        ++t.etalonCount;
    });
    for (int32_t d = 0; d < t.etalonCount; ++d) {
        const PieceCandidates etalon = singleCandidate(t.candidates, d);
        for (const IntervalSet* set : {sets.onlyFirst, sets.both, sets.onlyLater})
            for (int i = 0; i < set->wCount; ++i)
                bestPieces(series.lpNoisyData, set->lpIntervalBegins[i], set->lpIntervalEnds[i], etalon,
                           piecesOf(d, t));
    }
}

// Layer u of the tuple reads the pieces of etalon tuple[u].
void setTuple(const int32_t* tuple, int32_t layers, LayeredTables& t) {
    for (int32_t u = 0; u < layers; ++u) t.layerPieces[u] = piecesOf(indexOfEtalon(tuple[u], t), t);
}

void startWindows(int32_t layers, LayeredTables& t) {
    const std::size_t words = static_cast<std::size_t>(windowMinimumWords(t.positions));
    for (int32_t u = 0; u < layers; ++u)
        t.windows[u] = startWindowMinimum(t.cost[u], t.positions, t.windowWords + static_cast<std::size_t>(u) * words);
}

int32_t layerBefore(int32_t u, int32_t layers) {
    return u > 0 ? u - 1 : layers - 1;
}

// Layer u at positions first..last of a stage, each entry set by rule from the least
// predecessor in its window on the layer before and its piece cost. No window of a run
// shorter than wTmin reaches into the run, so the layers take such a run one after the
// other: first the windows, then the entries, in a loop of plain selects.
template <class Rule>
void stepLayer(int32_t u, int32_t layers, int32_t first, int32_t last, uint16_t wTmin, uint16_t wTmax, LayeredTables& t,
               Rule rule) {
    windowLeasts(t.windows[layerBefore(u, layers)], first, last, wTmin, wTmax, t.runLeast, t.runAt);
    const int32_t* __restrict least = t.runLeast;
    const int32_t* __restrict at = t.runAt;
    const int32_t* __restrict piece = t.layerPieces[u].cost + first;
    int32_t* __restrict cost = t.cost[u] + first;
    int32_t* __restrict predecessor = t.predecessor[u] + first;
    for (int32_t i = 0; i <= last - first; ++i) rule(least[i], at[i], piece[i], cost[i], predecessor[i]);
}

// The layered search for the tuple set by setTuple, on layers layers. On success the
// chain is in t.chain.
SearchResult searchTuple(Messages& messages, const PositionSets& sets, int32_t layers, uint16_t wTmin, uint16_t wTmax,
                         int32_t inf, bool debugging, LayeredTables& t) {
    // Costs outside the stages stay at inf for the windows to read; a predecessor is read
    // only where a stage wrote one.
    for (int32_t u = 0; u < layers; ++u) std::fill_n(t.cost[u], t.positions, inf);
    if (layers <= 0) return {false, inf};
    // A chain always begins on layer 0, with the tuple's first etalon.
    forEachPosition(*sets.onlyFirst, [&](int32_t p) {
        t.cost[0][p] = t.layerPieces[0].cost[p];
        t.predecessor[0][p] = -1;
    });
    if (debugging)
        messages.messageBox(describeChainStarts(*sets.onlyFirst, t.cost[0], t.predecessor[0], inf), kDebugCaption,
                            MessageIcon::None);
    // Through F ∩ S a chain goes on only from a predecessor of negative cost; otherwise it
    // begins anew on layer 0 and cannot be on any other layer.
    startWindows(layers, t);
    forEachRun(*sets.both, wTmin, [&](int32_t first, int32_t last) {
        for (int32_t u = 0; u < layers; ++u) {
            stepLayer(u, layers, first, last, wTmin, wTmax, t,
                      [&](int32_t least, int32_t at, int32_t piece, int32_t& cost, int32_t& predecessor) {
                          const bool goesOn = at >= 0 && least < 0;
                          cost = goesOn ? wrapAdd(least, piece) : u == 0 ? piece : inf;
                          predecessor = goesOn ? at : u == 0 ? -1 : -2;
                      });
        }
    });
    if (debugging)
        messages.messageBox(describeChainSteps(*sets.both, layers, t.cost, t.predecessor, inf), kDebugCaption,
                            MessageIcon::None);
    // Through S \ F a chain must go on, from the least predecessor below inf.
    startWindows(layers, t);
    forEachRun(*sets.onlyLater, wTmin, [&](int32_t first, int32_t last) {
        for (int32_t u = 0; u < layers; ++u) {
            stepLayer(u, layers, first, last, wTmin, wTmax, t,
                      [&](int32_t least, int32_t at, int32_t piece, int32_t& cost, int32_t& predecessor) {
                          const bool goesOn = at >= 0 && least < inf;
                          cost = wrapAdd(goesOn ? least : inf, piece);
                          predecessor = goesOn ? at : -2;
                      });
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
        u = layerBefore(u, layers);
    }
    if (count > t.chain.capacity) return {false, inf};
    for (int32_t j = count - 1, p = endPosition, u = endLayer; j >= 0; --j) {
        const PieceTable& pieces = t.layerPieces[u];
        t.chain.positions[j] = p;
        t.chain.etalons[j] = pieces.etalon[p];
        t.chain.begins[j] = pieces.begin[p];
        t.chain.ends[j] = pieces.end[p];
        p = t.predecessor[u][p];
        u = layerBefore(u, layers);
    }
    t.chain.count = count;
    return {true, distance};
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
    const int32_t size = std::max(tupleSize, 0);
    const int32_t layers = layersOf(size, *series);
    const int32_t etalonCount = countDistinctEtalons(&size, &tuple, 1, *series);
    void* layerPieces = allocateBlock(layerPiecesBytes(layers));
    if (!layerPieces) {
        messages.messageBox("Нет памяти для EtalonsPartialEnergy!", nullptr, MessageIcon::None);
        return 0;
    }
    void* layerRows = allocateBlock(layerRowsBytes(layers));
    int32_t* block = layerRows ? allocateUnfilledArray<int32_t>(dataWords(etalonCount, layers, positionsOf(*series),
                                                                          series->wImpulseSize, series->wMaxPulses))
                               : nullptr;
    if (!block) {
        releaseBlock(layerRows);
        releaseBlock(layerPieces);
        messages.messageBox("Нет памяти для G_on_layers!", nullptr, MessageIcon::None);
        return 0;
    }
    LayeredTables t{};
    bindTables(etalonCount, layers, positionsOf(*series), series->wImpulseSize, series->wMaxPulses, layerPieces,
               layerRows, block, t);
    PositionSets sets{};
    int result = 0;
    if (makePositionSets(messages, series->dwSeriesSize, series->wImpulseSize, wTmin, wTmax, series->wMinPulses,
                         series->wMaxPulses, sets)) {
        matchEtalons(etalons, &size, &tuple, 1, savedEnergy, *series, sets, t);
        setTuple(tuple, layers, t);
        const SearchResult found =
            searchTuple(messages, sets, layers, wTmin, wTmax, kMissing8, debuggingOn(debuggingRepeat), t);
        if (found.found) {
            copyChain(t.chain, t.best);
            insertChain(found.distance, kNoAlphabet, viewChain(t.best), chains);
        }
        writeResult(found.found, size, t, chains, series);
        endRun(messages, sets, debuggingRepeat);
        result = 1;
    }
    releaseBlock(block);
    releaseBlock(layerRows);
    releaseBlock(layerPieces);
    return result;
}

int recognizeTuplesUnknownNumber(Messages& messages, const PulseHeader* etalons, const int32_t* tupleSizes,
                                 const int32_t* const* tupleLists, int32_t tupleCount, uint16_t, uint16_t wTmin,
                                 uint16_t wTmax, uint16_t savedEnergy, int32_t* debuggingRepeat, ChainsHeader* chains,
                                 SeriesHeader* series) {
    resetChainsHeader(0, series->wMaxPulses, chains);
    int32_t largest = 0;
    for (int32_t i = 0; i < tupleCount; ++i) largest = std::max(largest, tupleSizes[i]);
    const int32_t maxLayers = layersOf(largest, *series);
    const int32_t etalonCount = countDistinctEtalons(tupleSizes, tupleLists, tupleCount, *series);
    // One block for the records of the largest tuple's layers.
    char* layerBlock = static_cast<char*>(allocateBlock(layerPiecesBytes(maxLayers) + layerRowsBytes(maxLayers)));
    if (!layerBlock) {
        messages.messageBox("Нет памяти для EtalonsPartialEnergy!", nullptr, MessageIcon::None);
        return 0;
    }
    int32_t* block = allocateUnfilledArray<int32_t>(
        dataWords(etalonCount, maxLayers, positionsOf(*series), series->wImpulseSize, series->wMaxPulses));
    if (!block) {
        releaseBlock(layerBlock);
        messages.messageBox("Нет памяти для G_on_layers!", nullptr, MessageIcon::None);
        return 0;
    }
    LayeredTables t{};
    bindTables(etalonCount, maxLayers, positionsOf(*series), series->wImpulseSize, series->wMaxPulses, layerBlock,
               layerBlock + layerPiecesBytes(maxLayers), block, t);
    PositionSets sets{};
    int result = 0;
    if (makePositionSets(messages, series->dwSeriesSize, series->wImpulseSize, wTmin, wTmax, series->wMinPulses,
                         series->wMaxPulses, sets)) {
        matchEtalons(etalons, tupleSizes, tupleLists, tupleCount, savedEnergy, *series, sets, t);
        int32_t best = kMissing9, recognised = 0, bestSize = 1;
        for (int32_t i = 0; i < tupleCount; ++i) {
            const int32_t size = tupleSizes[i];
            if (size < 1) continue;
            const int32_t layers = layersOf(size, *series);
            setTuple(tupleLists[i], layers, t);
            const SearchResult found =
                searchTuple(messages, sets, layers, wTmin, wTmax, kMissing9, debuggingOn(debuggingRepeat), t);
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
    releaseBlock(layerBlock);
    return result;
}
