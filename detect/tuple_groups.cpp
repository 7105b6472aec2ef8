/*
 * Splits a chain's pulses into passes through its tuple by moving one running end from group to
 * group.
 */
#include "detect/tuple_groups.h"

#include "model/series_header.h"

void writeTupleGroups(int32_t tupleSize, int32_t phase, int32_t pulses, SeriesHeader* series) {
    int32_t groups = 0;
    if (pulses <= series->wReservedQuantity && 0 <= phase && phase < tupleSize) {
        int64_t end = 0;
        int64_t length = static_cast<int64_t>(tupleSize) - phase;
        // A tuple of 3 entered at phase 1 with 6 pulses gives groups 1..2, 3..5 and 6..6.
        while (end < pulses) {
            series->lpTupleGroupFirst[groups] = static_cast<int16_t>(end + 1);
            end = end + length < pulses ? end + length : pulses;
            series->lpTupleGroupLast[groups] = static_cast<int16_t>(end);
            ++groups;
            length = tupleSize;
        }
    }
    series->wTupleGroups = static_cast<int16_t>(groups);
}
