/*
 * Edits sorted lists of closed intervals in place. Adding and subtracting first locate the stretch
 * first..last-1 that shares positions with the incoming interval, then rewrite that stretch and
 * let shiftIntervals move the tail and correct the count. The scans can stop early only because
 * the intervals are sorted and disjoint, so each operation has to leave them that way. Operations
 * on two sets go interval by interval through the second and return 1 even if a single step did
 * not fit.
 */
#include "detect/interval_set.h"

#include "platform/allocation.h"

namespace {

// Moves intervals from..count-1 by shift places (shift may be negative) and fixes wCount.
void shiftIntervals(IntervalSet* set, int from, int shift) {
    // The caller must have checked the capacity before a positive shift; nothing is checked here.
    int count = set->wCount;
    if (shift > 0) {
        // Moving right starts at the last interval, so that none is overwritten before it is
        // copied. Moving left needs the opposite order.
        for (int i = count - 1; i >= from; --i) {
            set->lpIntervalBegins[i + shift] = set->lpIntervalBegins[i];
            set->lpIntervalEnds[i + shift] = set->lpIntervalEnds[i];
        }
    } else if (shift < 0) {
        for (int i = from; i < count; ++i) {
            set->lpIntervalBegins[i + shift] = set->lpIntervalBegins[i];
            set->lpIntervalEnds[i + shift] = set->lpIntervalEnds[i];
        }
    }
    set->wCount = static_cast<uint16_t>(count + shift);
}

}  // namespace

IntervalSet* getIntervalSet(Messages&, uint16_t c, IntervalSet* set) {
    if (!set) {
        set = allocateArray<IntervalSet>(1);
        if (!set) return nullptr;
    }
    // A block that is already large enough is kept, so the capacity may exceed c. For a new set
    // this test and the next rely on allocateArray returning zeroed fields.
    if (set->wCapacity < c) {
        releaseBlock(set->lpIntervalBegins);
        // The ends lie in the same block and go with it. The null makes the next test allocate
        // again.
        set->lpIntervalBegins = nullptr;
        set->lpIntervalEnds = nullptr;
    }
    if (!set->lpIntervalBegins) {
        // With c = 4, entries 0..3 hold the begins and 4..7 the ends.
        set->lpIntervalBegins = allocateArray<uint16_t>(2 * static_cast<std::size_t>(c));
        if (!set->lpIntervalBegins) {
            releaseBlock(set);
            return nullptr;
        }
        set->lpIntervalEnds = set->lpIntervalBegins + c;
        set->wCapacity = c;
    }
    set->wCount = 0;
    for (int i = 0; i < set->wCapacity; ++i) {
        set->lpIntervalBegins[i] = 0;
        set->lpIntervalEnds[i] = 0;
    }
    return set;
}

IntervalSet* freeIntervalSet(Messages&, IntervalSet* set) {
    if (set) {
        releaseBlock(set->lpIntervalBegins);
        releaseBlock(set);
    }
    return nullptr;
}

int addInterval(Messages&, uint16_t b, uint16_t e, IntervalSet* set) {
    if (!set || b > e) return 0;
    int count = set->wCount;
    // first: the first interval that does not end before b; last: one past the last
    // interval that begins at or before e. The intervals between them share a position
    // with [b, e].
    int first = 0;
    while (first < count && set->lpIntervalEnds[first] < b) ++first;
    int last = first;
    while (last < count && set->lpIntervalBegins[last] <= e) ++last;
    // Nothing overlaps, so the interval goes in at its sorted place. Adding [21, 30] to [10, 20]
    // ends here, because 20 is below 21.
    if (first == last) {
        if (count >= set->wCapacity) return 0;
        shiftIntervals(set, first, 1);
        set->lpIntervalBegins[first] = b;
        set->lpIntervalEnds[first] = e;
        return 1;
    }
    // The stretch becomes one interval reaching to the outermost ends. Adding [6, 10] to [1, 3],
    // [5, 7], [9, 12] gives first 1 and last 3, so [5, 12] replaces two intervals and the count
    // drops to 2.
    uint16_t begin = set->lpIntervalBegins[first] < b ? set->lpIntervalBegins[first] : b;
    uint16_t end = set->lpIntervalEnds[last - 1] > e ? set->lpIntervalEnds[last - 1] : e;
    set->lpIntervalBegins[first] = begin;
    set->lpIntervalEnds[first] = end;
    if (last > first + 1) shiftIntervals(set, last, first + 1 - last);
    return 1;
}

int unionIntervalSets(Messages& messages, const IntervalSet* b, IntervalSet* a) {
    if (!a || !b) return 0;
    // When a and b are the same set, each interval meets only itself and nothing changes.
    for (int i = 0; i < b->wCount; ++i) addInterval(messages, b->lpIntervalBegins[i], b->lpIntervalEnds[i], a);
    return 1;
}

int subtractInterval(Messages&, uint16_t b, uint16_t e, IntervalSet* set) {
    if (!set || b > e) return 0;
    int count = set->wCount;
    int first = 0;
    while (first < count && set->lpIntervalEnds[first] < b) ++first;
    int last = first;
    while (last < count && set->lpIntervalBegins[last] <= e) ++last;
    if (first == last) return 1;
    // Both outer ends are saved before the shift, which may overwrite the entries they come from.
    uint16_t headBegin = set->lpIntervalBegins[first];
    uint16_t tailEnd = set->lpIntervalEnds[last - 1];
    bool keepHead = headBegin < b;  // then b > 0, so b - 1 does not wrap
    bool keepTail = tailEnd > e;    // then e < 65535, so e + 1 does not wrap
    int kept = (keepHead ? 1 : 0) + (keepTail ? 1 : 0);
    // Cutting [13, 15] out of [10, 20] keeps a head [10, 12] and a tail [16, 20]: two pieces for
    // one interval, a shift of 1. Only such a split makes the set grow.
    int shift = kept - (last - first);
    // Tested before anything is written, so a refused split leaves the set untouched.
    if (count + shift > set->wCapacity) return 0;
    shiftIntervals(set, last, shift);
    int at = first;
    if (keepHead) {
        set->lpIntervalBegins[at] = headBegin;
        set->lpIntervalEnds[at] = static_cast<uint16_t>(b - 1);
        ++at;
    }
    if (keepTail) {
        set->lpIntervalBegins[at] = static_cast<uint16_t>(e + 1);
        set->lpIntervalEnds[at] = tailEnd;
    }
    return 1;
}

int subtractIntervalSet(Messages& messages, const IntervalSet* b, IntervalSet* a) {
    if (!a || !b) return 0;
    if (a == b) {  // walking B while it shrinks would skip intervals
        a->wCount = 0;
        return 1;
    }
    for (int i = 0; i < b->wCount; ++i) subtractInterval(messages, b->lpIntervalBegins[i], b->lpIntervalEnds[i], a);
    return 1;
}

IntervalSet* copyIntervalSet(Messages& messages, const IntervalSet* source, IntervalSet* destination) {
    if (!source) return nullptr;
    if (destination == source) return destination;  // emptying it first would lose it
    // Asks for the source's capacity, not its count, so the copy has at least as much room to
    // grow.
    destination = getIntervalSet(messages, source->wCapacity, destination);
    if (!destination) return nullptr;
    destination->wCount = source->wCount;
    for (int i = 0; i < source->wCount; ++i) {
        destination->lpIntervalBegins[i] = source->lpIntervalBegins[i];
        destination->lpIntervalEnds[i] = source->lpIntervalEnds[i];
    }
    return destination;
}

int clipIntervalSet(Messages&, uint16_t b, uint16_t e, IntervalSet* set) {
    if (!set || b > e) return 0;
    int kept = 0;
    // kept does not run ahead of i, so writing back into the same arrays overwrites only intervals
    // already read. Clipping [2, 5], [8, 12] to [4, 9] leaves [4, 5], [8, 9].
    for (int i = 0; i < set->wCount; ++i) {
        uint16_t begin = set->lpIntervalBegins[i];
        uint16_t end = set->lpIntervalEnds[i];
        if (end < b || begin > e) continue;
        set->lpIntervalBegins[kept] = begin < b ? b : begin;
        set->lpIntervalEnds[kept] = end > e ? e : end;
        ++kept;
    }
    set->wCount = static_cast<uint16_t>(kept);
    return 1;
}

int intersectIntervalSets(Messages& messages, const IntervalSet* b, IntervalSet* a) {
    if (!a || !b) return 0;
    // A is emptied and refilled below, so its old intervals are read from a copy.
    IntervalSet* copy = copyIntervalSet(messages, a, nullptr);
    if (!copy) return 0;
    // Without this, intersecting a set with itself would walk the list just emptied and lose
    // everything.
    if (b == a) b = copy;
    a->wCount = 0;
    // The pieces cut from the copy by B's disjoint intervals never share a position,
    // so adding them in order only appends until A is full.
    for (int i = 0; i < b->wCount; ++i) {
        uint16_t lo = b->lpIntervalBegins[i];
        uint16_t hi = b->lpIntervalEnds[i];
        for (int k = 0; k < copy->wCount; ++k) {
            uint16_t begin = copy->lpIntervalBegins[k];
            uint16_t end = copy->lpIntervalEnds[k];
            if (end < lo || begin > hi) continue;
            // With A = [1, 5], [8, 12] and B = [4, 9], the pieces added are [4, 5] and [8, 9].
            addInterval(messages, begin < lo ? lo : begin, end > hi ? hi : end, a);
        }
    }
    freeIntervalSet(messages, copy);
    return 1;
}
