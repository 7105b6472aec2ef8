/*
 * Copies a series between two separately allocated headers, the samples in one step and everything
 * else in another. Per-pulse arrays and lists are cut to what the target can hold, while etalons
 * are copied as pointers, so both headers then refer to the same etalon records.
 */
#include "model/series_copy.h"

#include <algorithm>
#include <cstring>

#include "model/series_header.h"

namespace {
// One loop copies all of these with the same byte count, so each must hold wReservedQuantity
// entries; a new per-pulse array is carried over only once it is listed here.
int16_t* SeriesHeader::*const kPerPulseArrays[] = {
    &SeriesHeader::lpEtalonNumbers,  &SeriesHeader::lpFoundEtalons, &SeriesHeader::lpPositions,
    &SeriesHeader::lpFoundPositions, &SeriesHeader::lpMinPositions, &SeriesHeader::lpMaxPositions,
    &SeriesHeader::lpBegins,         &SeriesHeader::lpEnds,         &SeriesHeader::lpFoundBegins,
    &SeriesHeader::lpFoundEnds,      &SeriesHeader::lpSubset,       &SeriesHeader::lpTupleGroupFirst,
    &SeriesHeader::lpTupleGroupLast};
}  // namespace

void copySeriesContent(const SeriesHeader& from, SeriesHeader& to) {
    const size_t samples = from.dwSeriesSize;
    std::memcpy(to.lpPureData, from.lpPureData, samples * sizeof(int16_t));
    std::memcpy(to.lpNoisyData, from.lpNoisyData, samples * sizeof(int16_t));
    copySeriesFields(from, to);
}

void copySeriesFields(const SeriesHeader& from, SeriesHeader& to) {
    const size_t pulses = std::min(from.wReservedQuantity, to.wReservedQuantity);
    for (auto array : kPerPulseArrays) std::memcpy(to.*array, from.*array, pulses * sizeof(int16_t));

    to.dwSeriesSize = from.dwSeriesSize;
    to.wTmin = from.wTmin;
    to.wTmax = from.wTmax;
    to.wImpulseSize = from.wImpulseSize;
    to.wImpulseQuantity = from.wImpulseQuantity;
    to.wMaxPulses = from.wMaxPulses;
    to.wMinPulses = from.wMinPulses;
    to.wNoiseLevel = from.wNoiseLevel;
    to.wAmplitude = from.wAmplitude;
    to.lpFirstPulse = from.lpFirstPulse;
    // A list longer than the target's wReservedEtalons is cut, and the loop below runs to the cut
    // size, so it stays inside lpPulsesList.
    to.wPulsesListSize = std::min(from.wPulsesListSize, to.wReservedEtalons);
    for (uint16_t i = 0; i < to.wPulsesListSize; ++i) to.lpPulsesList[i] = from.lpPulsesList[i];
    to.wFoundPulses = from.wFoundPulses;
    to.wCutBegin = from.wCutBegin;
    to.wCutEnd = from.wCutEnd;
    to.wSubsetSize = std::min(from.wSubsetSize, to.wReservedQuantity);
    to.wSubsetMode = from.wSubsetMode;
    to.wSubsetPosition = from.wSubsetPosition;
    to.wTupleGroups = from.wTupleGroups;
    to.wFoundTuple = from.wFoundTuple;
    to.wFoundAlphabet = from.wFoundAlphabet;
    to.wAlphabetNumber = from.wAlphabetNumber;
}
