#pragma once
// Sets of sample positions kept as sorted, disjoint closed intervals. The processings
// for an unknown number of pulses describe where a pulse may start with them. Every
// operation changes its first set in place; one that would need more intervals than the
// set has room for returns 0 and leaves the set as it was.
#include <cstdint>

class Messages;

struct IntervalSet {
    uint16_t wCapacity;
    uint16_t wCount;
    uint16_t* lpIntervalBegins;  // one block of 2 x wCapacity entries, begins first
    uint16_t* lpIntervalEnds;
};

// Empties the set with room for at least c intervals, creating it when null. Returns
// null after an allocation failure, having released the set (also a given one).
IntervalSet* getIntervalSet(Messages& messages, uint16_t c, IntervalSet* set);
// Accepts null; returns null so that the caller can clear its pointer.
IntervalSet* freeIntervalSet(Messages& messages, IntervalSet* set);

// set ∪ [b, e]; intervals that only touch [b, e] stay apart. 0 for a null set, b > e or
// a full set.
int addInterval(Messages& messages, uint16_t b, uint16_t e, IntervalSet* set);
// A ∪ B; an interval of B that does not fit is left out. 0 if either is null.
int unionIntervalSets(Messages& messages, const IntervalSet* b, IntervalSet* a);
// set \ [b, e]. 0 for a null set, b > e, or a split that does not fit.
int subtractInterval(Messages& messages, uint16_t b, uint16_t e, IntervalSet* set);
// A \ B, interval by interval of B, ignoring splits that do not fit. 0 if either is null.
int subtractIntervalSet(Messages& messages, const IntervalSet* b, IntervalSet* a);
// The destination (created when null, grown when smaller) becomes a copy of the source.
// Null for a null source or after an allocation failure (the destination is released).
IntervalSet* copyIntervalSet(Messages& messages, const IntervalSet* source, IntervalSet* destination);
// set ∩ [b, e]. 0 for a null set or b > e.
int clipIntervalSet(Messages& messages, uint16_t b, uint16_t e, IntervalSet* set);
// A ∩ B; pieces beyond A's capacity are left out. 0 if either is null or the working
// copy of A cannot be allocated (A is then unchanged).
int intersectIntervalSets(Messages& messages, const IntervalSet* b, IntervalSet* a);
