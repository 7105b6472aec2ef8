/*
 * Allocates, fills and releases the record that holds a simulation's figures by noise level and
 * pulse count. getRestErrHeader comes first and reserves the sizes; initRestErrHeader then works
 * within that reserve and writes the axes, and addInitRestErrHeader adds the series and task
 * description. Three blocks back the record; its other table and axis pointers are views into
 * them, set by layOutTables.
 */
#include "stats/rest_error_header.h"

#include "model/task_codes.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
const char* const kGetCaption = " getRestErrHeader ";

// Releases only the three owning pointers; the detection, recognition and pulse value pointers lie
// inside those blocks. Zeroed reserves make the next getRestErrHeader allocate afresh.
void releaseStorage(RestErrorHeader* header) {
    releaseBlock(header->lpTableBlock);
    releaseBlock(header->lpErrors);
    releaseBlock(header->lpNoiseLevel);
    header->lpTableBlock = nullptr;
    header->lpErrors = header->lpDetectionErrors = header->lpRecognitionErrors = nullptr;
    header->lpNoiseLevel = header->wPulseValues = nullptr;
    header->wReservedPulses = header->wReservedLevels = 0;
}

// Rows are laid out for the P in use, so that row k of every table holds exactly the P
// figures of noise level k; each table keeps its own third of the block.
void layOutTables(RestErrorHeader* header, uint16_t pulses) {
    const uint16_t rows = header->wReservedLevels;
    const size_t tableSize = size_t(rows) * header->wReservedPulses;
    int32_t** pointers = header->lpErrors;
    header->lpDetectionErrors = pointers + rows;
    header->lpRecognitionErrors = pointers + 2 * size_t(rows);
    // Tables are spaced by the reserved size, rows by the P in use. With 3 levels and 4 pulses
    // reserved and P = 2, tableSize is 12, so detection row 1 is pointer 4 and starts at figure 12
    // + 2 = 14.
    for (size_t table = 0; table < 3; ++table)
        for (size_t k = 0; k < rows; ++k)
            pointers[table * rows + k] = header->lpTableBlock + table * tableSize + k * pulses;
    // One block holds both axes: the reserved noise levels, then the pulse counts.
    header->wPulseValues = header->lpNoiseLevel + rows;
}

int failNull(Messages& messages, const char* caption) {
    messages.messageBox("Не определен lpErrorHeader!", caption, MessageIcon::None);
    return 0;
}
}  // namespace

RestErrorHeader* getRestErrHeader(Messages& messages, uint16_t pulses, uint16_t levels, int32_t repeats,
                                  RestErrorHeader* header) {
    if (!header) {
        header = static_cast<RestErrorHeader*>(allocateBlock(sizeof(RestErrorHeader)));
        if (!header) {
            messages.messageBox("Нет памяти для newRestErrorHeader!", kGetCaption, MessageIcon::None);
            return nullptr;
        }
        *header = RestErrorHeader{};
    }
    // Each dimension must fit by itself: 5 pulses by 10 levels does not fit a reserve of 10 by 5,
    // although the number of figures is equal. New storage takes exactly the sizes asked for, so
    // the other reserve may shrink.
    if (!header->lpNoiseLevel || pulses > header->wReservedPulses || levels > header->wReservedLevels) {
        releaseStorage(header);
        const char* failure = nullptr;
        header->lpNoiseLevel = allocateArray<int16_t>(size_t(pulses) + levels);
        if (!header->lpNoiseLevel) failure = "Нет памяти для newRestErrorHeader->lpNoiseLevel!";
        if (!failure) {
            header->lpErrors = allocateArray<int32_t*>(3 * size_t(levels));
            if (!header->lpErrors) failure = "Нет памяти для newRestErrorHeader->lpErrors!";
        }
        if (!failure) {
            header->lpTableBlock = allocateArray<int32_t>(3 * size_t(levels) * pulses);
            if (!header->lpTableBlock) failure = "Нет памяти для newRestErrorHeader->lpErrors[]!";
        }
        // The header goes too, even one the caller passed in, so after a null result the caller's
        // old pointer must not be used.
        if (failure) {
            releaseStorage(header);
            releaseBlock(header);
            messages.messageBox(failure, kGetCaption, MessageIcon::None);
            return nullptr;
        }
        header->wReservedPulses = pulses;
        header->wReservedLevels = levels;
    }
    layOutTables(header, pulses);
    header->wVariousPulses = pulses;
    header->wNoiseLevels = levels;
    header->repeats = repeats;
    // Clears the whole reserve: with 10 pulses and 5 levels reserved, 15 axis entries and 150
    // figures, however few are in use.
    const size_t axes = size_t(header->wReservedLevels) + header->wReservedPulses;
    for (size_t i = 0; i < axes; ++i) header->lpNoiseLevel[i] = 0;
    const size_t figures = 3 * size_t(header->wReservedLevels) * header->wReservedPulses;
    for (size_t i = 0; i < figures; ++i) header->lpTableBlock[i] = 0;
    return header;
}

int initRestErrHeader(Messages& messages, uint16_t pulses, uint16_t firstPulses, uint16_t pulsesIncrement,
                      uint16_t levels, uint16_t firstNoise, uint16_t noiseIncrement, int32_t repeats,
                      RestErrorHeader* header) {
    const char* caption = " initRestErrHeader ";
    if (!header) return failNull(messages, caption);
    // Both limits are checked before anything is written, so a refused call leaves the header as
    // it was.
    if (pulses > header->wReservedPulses) {
        messages.messageBox("Неверно задан wVariousPulsesNumber!", caption, MessageIcon::None);
        return 0;
    }
    if (levels > header->wReservedLevels) {
        messages.messageBox("Неверно задан wNoiseLevels!", caption, MessageIcon::None);
        return 0;
    }
    layOutTables(header, pulses);
    header->wVariousPulses = pulses;
    header->wNoiseLevels = levels;
    header->repeats = repeats;
    header->ifComplete = 0;
    // Values are cut to 16 bits and stored signed: first 10 with increment 5 gives 10, 15, 20,
    // while 40000 would be stored as -25536.
    for (uint32_t j = 0; j < pulses; ++j)
        header->wPulseValues[j] = int16_t(uint16_t(firstPulses + pulsesIncrement * j));
    for (uint32_t k = 0; k < levels; ++k) header->lpNoiseLevel[k] = int16_t(uint16_t(firstNoise + noiseIncrement * k));
    for (uint32_t k = 0; k < levels; ++k)
        for (uint32_t j = 0; j < pulses; ++j) header->lpErrors[k][j] = 0;
    return 1;
}

// Touches neither axes nor figures, so its order relative to initRestErrHeader does not matter.
int addInitRestErrHeader(Messages& messages, uint16_t seriesType, uint16_t taskType, int16_t makingLevel,
                         int16_t processingLevel, RestErrorHeader* header) {
    if (!header) return failNull(messages, " addInitRestErrHeader ");
    header->wDescribed = 2;
    header->wSeriesType = seriesType;
    header->lpSeriesTypeName = seriesTypeName(seriesType);
    header->wTaskType = taskType;
    header->lpTaskName = simulationTaskName(taskType);
    header->wMakingEnergyLevel = makingLevel;
    header->wProcessingEnergyLevel = processingLevel;
    return 1;
}

// Null counts as success here, unlike in the two init functions, which report it and return 0.
int freeRestErrHeader(Messages&, RestErrorHeader* header) {
    if (!header) return 1;
    releaseStorage(header);
    releaseBlock(header);
    return 1;
}
