#pragma once
// The least cost among the predecessors a pulse may follow, as the pulse moves right: the
// positions tmin..tmax before it (SlidingLeast), or, with open gaps, every position at
// least tmin before it (PrefixLeast). Costs are offered position by position in rising
// order; of equal costs the earlier position stays in front.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Offered {
    int64_t at;
    int64_t cost;
};

// The slots of a ring that holds `entries` at once: a power of two, for masking.
inline std::size_t ringSlots(int64_t entries) {
    std::size_t size = 1;
    while (size < static_cast<std::size_t>(entries) + 1) size *= 2;
    return size;
}

// A queue of the offers that can still become the least: costs rising from the front, so
// the front is the least; each offer enters and leaves once.
class SlidingLeast {
public:
    // capacity: the most positions a window holds at once.
    explicit SlidingLeast(int64_t capacity) : ring_(ringSlots(capacity)), mask_(ring_.size() - 1) {}
    void offer(int64_t at, int64_t cost) {
        while (back_ != front_ && ring_[(back_ - 1) & mask_].cost > cost) --back_;
        ring_[back_++ & mask_] = {at, cost};
    }
    // Forgets the positions before first.
    void dropBefore(int64_t first) {
        while (front_ != back_ && ring_[front_ & mask_].at < first) ++front_;
    }
    bool empty() const { return front_ == back_; }
    const Offered& least() const { return ring_[front_ & mask_]; }
    void clear() { front_ = back_ = 0; }

private:
    std::vector<Offered> ring_;
    std::size_t mask_ = 0;
    std::size_t front_ = 0, back_ = 0;
};

// The least of everything offered: nothing leaves.
class PrefixLeast {
public:
    void offer(int64_t at, int64_t cost) {
        if (empty_ || cost < least_.cost) least_ = {at, cost};
        empty_ = false;
    }
    void dropBefore(int64_t) {}
    bool empty() const { return empty_; }
    const Offered& least() const { return least_; }
    void clear() { empty_ = true; }

private:
    Offered least_{0, 0};
    bool empty_ = true;
};
