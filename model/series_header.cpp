/*
 * Creates, grows and releases the record that holds one series. getExtSeriesHeader checks the
 * geometry first, then makes whatever is lacking (header, sample block, etalon pointer list) and
 * writes the new lengths and bounds last. Blocks with enough room are kept. A failed allocation
 * releases the whole header, so a caller must not go on using the pointer it passed in.
 */
#include "model/series_header.h"

#include <cstdio>

#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
// Sample arrays and per-pulse arrays share one block: two of dwReservedSize entries,
// then thirteen of wReservedQuantity entries.
constexpr uint32_t kPerPulseArrays = 13;

// The order of the takes fixes the layout. With 100 samples and 5 pulses the block has 2 * 100 +
// 13 * 5 = 265 entries: lpNoisyData starts at 100, lpEtalonNumbers at 200 and lpTupleGroupLast at
// 260. Another per-pulse array needs both a take here and a higher kPerPulseArrays, or the last
// array runs past the block.
void pointArraysIntoBlock(int16_t* block, uint32_t samples, uint16_t pulses, SeriesHeader& header) {
    int16_t* next = block;
    auto take = [&next](uint32_t entries) {
        int16_t* array = next;
        next += entries;
        return array;
    };
    header.lpPureData = take(samples);
    header.lpNoisyData = take(samples);
    header.lpEtalonNumbers = take(pulses);
    header.lpFoundEtalons = take(pulses);
    header.lpPositions = take(pulses);
    header.lpFoundPositions = take(pulses);
    header.lpMinPositions = take(pulses);
    header.lpMaxPositions = take(pulses);
    header.lpBegins = take(pulses);
    header.lpEnds = take(pulses);
    header.lpFoundBegins = take(pulses);
    header.lpFoundEnds = take(pulses);
    header.lpSubset = take(pulses);
    header.lpTupleGroupFirst = take(pulses);
    header.lpTupleGroupLast = take(pulses);
}

// Gives the header a sample block for seriesSize samples and maxPulses pulses. The new
// block is taken before the old one is let go, so the current subset moves across
// without a copy of its own; when it is longer than the new maximum it is dropped rather
// than left counted over zeroed entries. The restored chain does not move across: its
// counts would count zeroed entries, or more than the new block holds.
bool remakeSampleBlock(uint32_t seriesSize, uint16_t maxPulses, SeriesHeader& header) {
    int16_t* block = allocateArray<int16_t>(2u * static_cast<std::size_t>(seriesSize) +
                                            kPerPulseArrays * static_cast<std::size_t>(maxPulses));
    if (!block) return false;
    // Both old pointers are saved before pointArraysIntoBlock overwrites the fields.
    const int16_t* oldSubset = header.lpSubset;
    int16_t* oldBlock = header.lpPureData;
    pointArraysIntoBlock(block, seriesSize, maxPulses, header);
    // The capacities become exactly what was asked for, so one can fall while the other rises:
    // 1000 samples and 50 pulses, asked for 2000 and 20, leaves room for 20 pulses. That is why
    // the subset length is tested next.
    header.dwReservedSize = seriesSize;
    header.wReservedQuantity = maxPulses;
    if (header.wSubsetSize > maxPulses) header.wSubsetSize = 0;
    header.wFoundPulses = 0;
    header.wTupleGroups = 0;
    for (uint16_t k = 0; k < header.wSubsetSize; ++k) header.lpSubset[k] = oldSubset[k];
    releaseBlock(oldBlock);
    return true;
}

SeriesHeader* failAndRelease(Messages& messages, const char* text, SeriesHeader* header) {
    freeSeriesHeader(messages, header);
    messages.messageBox(text, " getExtSeriesHeader ", MessageIcon::None);
    return nullptr;
}
}  // namespace

bool checkSeriesGeometry(Messages& messages, uint16_t impulseSize, uint16_t tmin, uint16_t tmax, uint32_t seriesSize,
                         const char* caption) {
    // The pulse length is held against wTmax, not wTmin: length 10 with intervals 5 to 20 passes.
    if (tmin >= 1 && tmin <= tmax && impulseSize >= 1 && impulseSize <= tmax && seriesSize >= 1 && seriesSize <= 32767)
        return true;
    char text[320];
    std::snprintf(text, sizeof text,
                  "Недопустимые параметры ряда!\n\n"
                  "Нужно 1 <= wTmin <= wTmax, 1 <= wImpulseSize <= wTmax, 1 <= dwSeriesSize <= 32767.\n\n"
                  "dwSeriesSize: %u\nwImpulseSize: %u\nwTmin: %u\nwTmax: %u\n",
                  static_cast<unsigned>(seriesSize), static_cast<unsigned>(impulseSize), static_cast<unsigned>(tmin),
                  static_cast<unsigned>(tmax));
    messages.messageBox(text, caption, MessageIcon::Warning);
    return false;
}

SeriesHeader* getExtSeriesHeader(Messages& messages, uint16_t etalonsNumber, uint16_t impulseSize, uint16_t tmin,
                                 uint16_t tmax, uint32_t seriesSize, SeriesHeader* header) {
    // A refusal with no header given returns null, and one with a header returns it as it was, so
    // a non-null result does not prove that the geometry was accepted.
    if (!checkSeriesGeometry(messages, impulseSize, tmin, tmax, seriesSize, " getExtSeriesHeader ")) return header;
    const PulseBounds bounds = computePulseBounds(seriesSize, impulseSize, tmin, tmax).withLeastOne();
    if (!header) {
        // The capacity tests below read this header at once, so its fields must arrive as zero;
        // seriesSize >= 1 then forces a first sample block.
        header = static_cast<SeriesHeader*>(allocateBlock(sizeof(SeriesHeader)));
        if (!header) {
            messages.messageBox("Нет памяти для newSeriesHeader!", " getCutOffSeriesHeader ", MessageIcon::None);
            return nullptr;
        }
    }
    if (seriesSize > header->dwReservedSize || bounds.wMax > header->wReservedQuantity) {
        if (!remakeSampleBlock(seriesSize, bounds.wMax, *header))
            return failAndRelease(messages, "Нет памяти для newSeriesHeader->lpPureData!", header);
    }
    if (etalonsNumber > header->wReservedEtalons) {
        // Nothing is copied from the old list, because every entry is cleared below. If the
        // allocation fails the field holds null, so freeSeriesHeader does not release the old list
        // a second time.
        releaseBlock(header->lpPulsesList);
        header->lpPulsesList = allocateArray<PulseHeader*>(etalonsNumber);
        if (!header->lpPulsesList)
            return failAndRelease(messages, "Нет памяти для newSeriesHeader->lpPulsesList!", header);
        header->wReservedEtalons = etalonsNumber;
    }
    header->wPulsesListSize = etalonsNumber;
    header->dwSeriesSize = seriesSize;
    header->wMaxPulses = bounds.wMax;
    header->wMinPulses = bounds.wMin;
    header->wTmin = tmin;
    header->wTmax = tmax;
    // Clears the full capacity, not just etalonsNumber entries, so no pointer from an earlier,
    // larger set stays behind.
    for (uint16_t i = 0; i < header->wReservedEtalons; ++i) header->lpPulsesList[i] = nullptr;
    return header;
}

// Releasing lpPureData frees all fifteen arrays of the shared block. The header goes last because
// the other pointers are read from it.
int freeSeriesHeader(Messages&, SeriesHeader* header) {
    if (!header) return 1;
    releaseBlock(header->lpPulsesList);
    releaseBlock(header->lpPureData);
    releaseBlock(header->selectedSubsetSize);
    releaseBlock(header->selectedSubsetList);
    releaseBlock(header->selectedAlphabetSize);
    releaseBlock(header->selectedAlphabetList);
    releaseBlock(header);
    return 1;
}
