/*
 * Keeps a bounded list of chains in ascending order of distance, its numbers, row pointers and
 * entries each in one block of their own. getChainsHeader supplies the storage and has to come
 * first; resetChainsHeader empties the list for another run without reallocating, and insertChain
 * then sorts in the chains offered. Only the first wPretenders entries are chains; what lies
 * behind them is leftover or zero.
 */
#include "detect/chains_header.h"

#include <cstring>

#include "model/task_codes.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
const char kGetCaption[] = " getChainsHeader ";

void releaseStorage(ChainsHeader* header) {
    // The entries block is reached through the first row pointer (null until it exists).
    if (header->pulsesList) releaseBlock(header->pulsesList[0]);
    // Freed only after the entries block, whose address is read from its first row.
    releaseBlock(header->pulsesList);
    // This frees pulsesNumber and alphabetNumber too, which point into the same block.
    releaseBlock(header->distance);
    // A null distance is what tells getChainsHeader that there is no storage yet.
    header->distance = header->pulsesNumber = header->alphabetNumber = nullptr;
    header->pulsesList = header->positionsList = header->beginsList = header->endsList = nullptr;
}

// Every failure after the header exists ends here: nothing is left allocated.
ChainsHeader* failGet(Messages& messages, const char* text, ChainsHeader* header) {
    releaseStorage(header);
    releaseBlock(header);
    messages.messageBox(text, kGetCaption, MessageIcon::None);
    return nullptr;
}

// Copies only the pulses the chain has; the rest of the target row keeps older values, so readers
// must stop at pulsesNumber.
void copyEntry(int from, int to, ChainsHeader* header) {
    header->distance[to] = header->distance[from];
    header->pulsesNumber[to] = header->pulsesNumber[from];
    header->alphabetNumber[to] = header->alphabetNumber[from];
    std::size_t bytes = static_cast<std::size_t>(header->pulsesNumber[from]) * sizeof(int16_t);
    std::memcpy(header->pulsesList[to], header->pulsesList[from], bytes);
    std::memcpy(header->positionsList[to], header->positionsList[from], bytes);
    std::memcpy(header->beginsList[to], header->beginsList[from], bytes);
    std::memcpy(header->endsList[to], header->endsList[from], bytes);
}
}  // namespace

ChainsHeader* getChainsHeader(Messages& messages, uint16_t wantedSize, uint16_t wantedPulses, ChainsHeader* header) {
    if (!header) {
        header = allocateArray<ChainsHeader>(1);
        if (!header) {
            messages.messageBox("Нет памяти для newChainsHeader!", kGetCaption, MessageIcon::None);
            return nullptr;
        }
    }
    // Growth in one dimension may shrink the other: a 10 x 50 list asked for 5 x 100 becomes 5 x
    // 100. Row pointers taken earlier are then invalid.
    if (wantedSize > header->wMaxSize || wantedPulses > header->wMaxPulses || !header->distance) {
        releaseStorage(header);
        header->wMaxSize = header->wMaxPulses = 0;
        std::size_t size = wantedSize;
        header->distance = allocateArray<int32_t>(3 * size);
        if (!header->distance) return failGet(messages, "Нет памяти для newChainsHeader->distance!", header);
        header->pulsesNumber = header->distance + size;
        header->alphabetNumber = header->distance + 2 * size;
        // At least one row pointer, so that the entries block always has an owner.
        int16_t** rows = allocateArray<int16_t*>(size > 0 ? 4 * size : 1);
        if (!rows) return failGet(messages, "Нет памяти для newChainsHeader->pulsesList!", header);
        header->pulsesList = rows;
        int16_t* entries = allocateArray<int16_t>(4 * size * wantedPulses);
        if (!entries) return failGet(messages, "Нет памяти для newChainsHeader->pulsesList[0]!", header);
        rows[0] = entries;
        // With size 2 and 3 pulses there are 8 rows, 3 entries apart: positionsList[0] is rows[2]
        // at entry 6, endsList[1] is rows[7] at entry 21.
        for (std::size_t r = 1; r < 4 * size; ++r) rows[r] = entries + r * wantedPulses;
        header->positionsList = rows + size;
        header->beginsList = rows + 2 * size;
        header->endsList = rows + 3 * size;
        header->wMaxSize = wantedSize;
        header->wMaxPulses = wantedPulses;
    }
    // Reached for reused storage too, so the chains of an earlier run never survive this call.
    header->wPretenders = header->wQuanPulses = header->wSeekingPulsesQuantity = 0;
    std::memset(header->distance, 0, 3 * sizeof(int32_t) * header->wMaxSize);
    // One call clears all four lists, because their rows lie end to end in the block.
    std::memset(header->pulsesList[0], 0, 4 * sizeof(int16_t) * header->wMaxSize * header->wMaxPulses);
    return header;
}

int addToChainsHeader(Messages& messages, uint16_t seriesType, uint16_t taskType, uint16_t makingLevel,
                      uint16_t processingLevel, ChainsHeader* header) {
    if (!header) {
        messages.messageBox("Не определен lpChainsHeader!", " addToChainsHeader ", MessageIcon::None);
        return 0;
    }
    header->wDescribed = 2;
    header->wSeriesType = seriesType;
    // Only the pointer to the name is kept, so the string has to outlive its use through the
    // header.
    header->lpSeriesTypeName = seriesTypeName(seriesType);
    header->wTaskType = taskType;
    header->lpTaskName = processingTaskName(taskType);
    header->wMakingEnergyLevel = makingLevel;
    header->wProcessingEnergyLevel = processingLevel;
    return 1;
}

int freeChainsHeader(Messages&, ChainsHeader* header) {
    if (!header) return 1;
    // The storage goes first, as its addresses are held in the header.
    releaseStorage(header);
    releaseBlock(header);
    return 1;
}

void resetChainsHeader(uint16_t sought, uint16_t columns, ChainsHeader* header) {
    if (!header) return;
    header->wPretenders = 0;
    header->wQuanPulses = header->wSeekingPulsesQuantity = sought;
    // More columns than a row holds would clear the next row's start, or past the block.
    std::size_t cleared = columns < header->wMaxPulses ? columns : header->wMaxPulses;
    // Runs over every row the list can hold, not just those in use, since wPretenders is already 0
    // here.
    for (int i = 0; i < header->wMaxSize; ++i) {
        header->distance[i] = 0;
        std::memset(header->pulsesList[i], 0, cleared * sizeof(int16_t));
        std::memset(header->positionsList[i], 0, cleared * sizeof(int16_t));
        std::memset(header->beginsList[i], 0, cleared * sizeof(int16_t));
        std::memset(header->endsList[i], 0, cleared * sizeof(int16_t));
    }
}

// Finds the place k by distance, moves the worse chains one entry down and writes the new one into
// the gap.
void insertChain(int32_t chainDistance, int32_t alphabetNumber, const ChainView& chain, ChainsHeader* header) {
    if (!header || chain.count < 0 || chain.count > header->wMaxPulses) return;
    int k = 0;
    while (k < header->wPretenders && chainDistance >= header->distance[k]) ++k;
    // Happens only on a full list whose chains are all at least as good as the new one.
    if (k >= header->wMaxSize) return;
    // t is the entry the last chain moves into. In a full list of 4 with distances 3, 5, 5, 9, a
    // new 4 gets k = 1 and t = 3: the 9 is overwritten and 3, 4, 5, 5 remain.
    int t = header->wPretenders == header->wMaxSize ? header->wMaxSize - 1 : header->wPretenders;
    // Goes from the tail towards k, so that each entry is copied before it is overwritten.
    for (; t > k; --t) copyEntry(t - 1, t, header);
    header->distance[k] = chainDistance;
    header->pulsesNumber[k] = chain.count;
    if (alphabetNumber != kNoAlphabet) header->alphabetNumber[k] = alphabetNumber;
    // Rows hold 16-bit entries, so the numbers offered must fit int16_t to be kept unchanged.
    for (int j = 0; j < chain.count; ++j) {
        header->pulsesList[k][j] = static_cast<int16_t>(chain.etalons[j]);
        header->positionsList[k][j] = static_cast<int16_t>(chain.positions[j]);
        header->beginsList[k][j] = static_cast<int16_t>(chain.begins[j]);
        header->endsList[k][j] = static_cast<int16_t>(chain.ends[j]);
    }
    // A full list keeps its count, its last chain having been overwritten.
    if (header->wPretenders < header->wMaxSize) ++header->wPretenders;
}
