#pragma once
// Tuple groups: the runs of consecutive pulses of a restored chain that form one pass
// through the tuple, for a chain that enters the tuple at a given phase.
#include <cstdint>

struct SeriesHeader;

// wTupleGroups, lpTupleGroupFirst and lpTupleGroupLast (1-based pulses, inclusive) take
// the groups of a chain of pulses pulses through a tuple of tupleSize etalons entered at
// phase (0 <= phase < tupleSize). The first group ends after tupleSize - phase pulses,
// every later one tupleSize pulses after the one before, the last one at the chain's
// end. An empty chain, or one the per-pulse arrays cannot hold, has no groups.
void writeTupleGroups(int32_t tupleSize, int32_t phase, int32_t pulses, SeriesHeader* series);
