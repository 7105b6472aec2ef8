/*
 * Finds the pulse chain of a series whose pulse count is bounded only by wMinPulses and
 * wMaxPulses. The detecting functions prepare all candidate etalons at once and run a single
 * search over them, while the recognising one repeats the search with one etalon at a time and
 * compares the end costs. A single search goes through SearchWork: prepareSearch allocates and
 * fills it, runSearch yields the chain and its distance, and releaseSearch gives everything back.
 * A chain kept in the work's own memory must therefore be written to the series and offered to the
 * chain list before the release.
 */
#include "detect/unknown_number.h"

#include "detect/chain_buffer.h"
#include "detect/chain_search.h"
#include "detect/chains_header.h"
#include "detect/found_chain.h"
#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {

const char kNoEnergies[] = "Нет памяти для EtalonsPartialEnergy!";
const char kNoIndexes[] = "Нет памяти для indexes!";

// Signed, because positions are signed here and a negative one means that there is no chain end.
int32_t lengthOf(const SeriesHeader& series) {
    return static_cast<int32_t>(series.dwSeriesSize);
}

bool makeSets(Messages& messages, const SeriesHeader& series, uint16_t wTmin, uint16_t wTmax, PositionSets& sets) {
    return makePositionSets(messages, series.dwSeriesSize, series.wImpulseSize, wTmin, wTmax, series.wMinPulses,
                            series.wMaxPulses, sets) != 0;
}

// What one search over a candidate list holds: the prepared candidates in one block, the
// position tables (followed by extraWords for the caller) in another, and the sets.
struct SearchWork {
    int32_t* energyBlock;
    int32_t* tableBlock;
    PieceCandidates candidates;
    PositionTables tables;
    PositionSets sets;
};

// Leaves work zeroed, so no pointer into the released blocks stays behind in candidates or tables.
void releaseSearch(Messages& messages, SearchWork& work) {
    freePositionSets(messages, work.sets);
    releaseBlock(work.tableBlock);
    releaseBlock(work.energyBlock);
    work = {};
}

// Allocates and prepares everything; false after a failure, reported, with nothing held.
bool prepareSearch(Messages& messages, const PulseHeader* etalons, uint16_t count, const uint16_t* list, uint16_t wTmin,
                   uint16_t wTmax, uint16_t savedEnergy, const SeriesHeader& series, int32_t extraWords,
                   SearchWork& work) {
    // Cleared first, so that releaseSearch after a partial failure meets null members and not
    // indeterminate ones.
    work = {};
    work.energyBlock = allocateArray<int32_t>(pieceCandidatesWords(count, series.wImpulseSize));
    if (!work.energyBlock) {
        messages.messageBox(kNoEnergies, nullptr, MessageIcon::None);
        return false;
    }
    // The caller's extra words start right after the tables, at positionTablesWords(length), and
    // live exactly as long as the block.
    work.tableBlock = allocateArray<int32_t>(static_cast<std::size_t>(positionTablesWords(lengthOf(series))) +
                                             static_cast<std::size_t>(extraWords));
    // The sets are made only once the table block exists; either failure undoes the energy block
    // too and gives the same message.
    if (!work.tableBlock || !makeSets(messages, series, wTmin, wTmax, work.sets)) {
        releaseSearch(messages, work);
        messages.messageBox(kNoIndexes, nullptr, MessageIcon::None);
        return false;
    }
    work.candidates = bindPieceCandidates(count, series.wImpulseSize, work.energyBlock);
    // Slot c holds etalon list[c], so the slots follow the order of the caller's list.
    for (int32_t c = 0; c < count; ++c) setPieceCandidate(etalons, list[c], savedEnergy, c, work.candidates);
    work.tables = bindPositionTables(lengthOf(series), work.tableBlock);
    return true;
}

int32_t runSearch(const SeriesHeader& series, uint16_t wTmin, uint16_t wTmax, SearchWork& work, ChainBuffer& chain) {
    return searchBestChain(series.lpNoisyData, lengthOf(series), work.candidates, wTmin, wTmax, work.sets, work.tables,
                           chain);
}

// wSeekingPulsesQuantity tells the pulse count of the best chain in the list.
void noteBestCount(ChainsHeader* chains) {
    // Reads entry 0 of the list, so it has to run after the chains were inserted; an empty list
    // gives 0.
    if (chains)
        chains->wSeekingPulsesQuantity = static_cast<uint16_t>(chains->wPretenders > 0 ? chains->pulsesNumber[0] : 0);
}

}  // namespace

// After a failed preparation it returns before touching chains or series, so both keep their
// earlier contents.
int detectUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                        const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                        ChainsHeader* chains, SeriesHeader* series) {
    SearchWork work;
    if (!prepareSearch(messages, etalons, candidateCount, candidates, wTmin, wTmax, savedEnergy, *series,
                       chainBufferWords(series->wMaxPulses), work))
        return 0;
    // The chain lies in the extra words behind the tables and is gone after releaseSearch.
    ChainBuffer chain = bindChainBuffer(series->wMaxPulses, work.tableBlock + positionTablesWords(lengthOf(*series)));
    resetChainsHeader(0, series->wMaxPulses, chains);
    int32_t distance = runSearch(*series, wTmin, wTmax, work, chain);
    writeFoundChain(viewChain(chain), series);
    // An empty chain is still written to the series, but it is not offered to the list.
    if (chain.count > 0) insertChain(distance, kNoAlphabet, viewChain(chain), chains);
    noteBestCount(chains);
    releaseSearch(messages, work);
    return 1;
}

// The chain belongs to the caller, so no extra words are requested and the work can be released
// before returning. A count of -1 marks a failed preparation, as the returned 0 alone could be
// read as a distance.
int32_t detectUnknownNumberInAlphabet(Messages& messages, const PulseHeader* etalons, uint16_t alphabetSize,
                                      const uint16_t* alphabet, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                                      ChainBuffer& chain, const SeriesHeader* series) {
    SearchWork work;
    if (!prepareSearch(messages, etalons, alphabetSize, alphabet, wTmin, wTmax, savedEnergy, *series, 0, work)) {
        chain.count = -1;
        return 0;
    }
    int32_t distance = runSearch(*series, wTmin, wTmax, work, chain);
    releaseSearch(messages, work);
    return distance;
}

int recognizeUnknownNumber(Messages& messages, const PulseHeader* etalons, uint16_t candidateCount,
                           const uint16_t* candidates, uint16_t wTmin, uint16_t wTmax, uint16_t savedEnergy,
                           ChainsHeader* chains, SeriesHeader* series) {
    const int32_t length = lengthOf(*series), capacity = series->wMaxPulses;
    const std::size_t energyWords = pieceCandidatesWords(1, series->wImpulseSize);
    int32_t* block = allocateArray<int32_t>(energyWords + 2 * static_cast<std::size_t>(chainBufferWords(capacity)));
    if (!block) {
        messages.messageBox(kNoIndexes, nullptr, MessageIcon::None);
        return 0;
    }
    // One candidate slot serves all etalons in turn; behind it in the block lie the chain being
    // read and the best one so far.
    PieceCandidates candidate = bindPieceCandidates(1, series->wImpulseSize, block);
    ChainBuffer chain = bindChainBuffer(capacity, block + energyWords);
    ChainBuffer best = bindChainBuffer(capacity, block + energyWords + chainBufferWords(capacity));
    if (chains) {
        chains->wPretenders = 0;
        chains->wQuanPulses = series->wImpulseQuantity;
        chains->wSeekingPulsesQuantity = 0;
    }
    // Stays 65535 when no etalon has an end cost below kMissing7, and also when the tables or sets
    // could not be made; a failure of the first block returns 0 instead.
    int recognised = 65535;
    // Without room for the tables no etalon is searched, and nothing is said.
    int32_t* tableBlock = allocateArray<int32_t>(positionTablesWords(length));
    // Zeroed because the release at the end also runs when makeSets was never called.
    PositionSets sets{};
    if (tableBlock && makeSets(messages, *series, wTmin, wTmax, sets)) {
        PositionTables tables = bindPositionTables(length, tableBlock);
        // Two separate minima: bestEnd decides the returned etalon, bestDistance the chain written
        // to the series.
        int32_t bestEnd = kMissing7, bestDistance = kMissing9;
        for (int32_t c = 0; c < candidateCount; ++c) {
            const int32_t etalon = candidates[c];
            setPieceCandidate(etalons, etalon, savedEnergy, 0, candidate);
            chainSearch(series->lpNoisyData, length, candidate, wTmin, wTmax, sets, tables);
            const int32_t leastEnd = findChainEnd(tables, sets.last, kMissing8).cost;
            // Strict, so the earlier candidate wins a tie: end costs -50, -80, -80 for etalons 4,
            // 7, 9 give 7.
            if (leastEnd < bestEnd) {
                bestEnd = leastEnd;
                recognised = etalon;
            }
            // The chain offered is read from the least end cost below 999999999; an end
            // that no chain reached offers nothing.
            ScanResult end = findChainEnd(tables, sets.last, kMissing9);
            if (end.position < 0 || !readChain(tables, length, end.position, chain)) continue;
            // Only this etalon was prepared for the search, so each pulse of the chain carries its
            // number.
            for (int32_t j = 0; j < chain.count; ++j) chain.etalons[j] = etalon;
            insertChain(end.cost, kNoAlphabet, viewChain(chain), chains);
            // The first chain read is taken whatever its cost; later ones must be strictly
            // cheaper.
            if (best.count == 0 || end.cost < bestDistance) {
                bestDistance = end.cost;
                // Copied, since the next etalon reads its chain into the same buffer.
                copyChain(chain, best);
            }
        }
        noteBestCount(chains);
    }
    writeFoundChain(viewChain(best), series);
    freePositionSets(messages, sets);
    releaseBlock(tableBlock);
    releaseBlock(block);
    return recognised;
}
