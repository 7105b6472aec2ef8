#pragma once
// The random numbers of the session tester: a splitmix64 stream, so that a seed means the
// same session on every compiler and standard library (the standard distributions do not
// promise that), and regression tests stay valid.
#include <cstdint>
#include <string>
#include <vector>

class SessionRandom {
public:
    explicit SessionRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1; n > 0.
    uint32_t below(uint32_t n) { return uint32_t(next() % n); }
    // lo .. hi inclusive.
    int32_t between(int32_t lo, int32_t hi) { return lo + int32_t(below(uint32_t(hi - lo + 1))); }
    // True with the given chance in percent.
    bool percent(uint32_t chance) { return below(100) < chance; }
    template <class T>
    const T& pick(const std::vector<T>& values) {
        return values[below(uint32_t(values.size()))];
    }

private:
    uint64_t state_;
};

// A stream of its own for each (seed, index): event i of a session does not depend on
// how many events came before it, so dropping events keeps the others as they were.
inline uint64_t mixSeed(uint64_t seed, uint64_t index) {
    SessionRandom mix(seed * 0x2545F4914F6CDD1Dull + index);
    return mix.next();
}

// Text for a numeric dialog field or list: sound values, edges, and garbage.
std::string randomNumberText(SessionRandom& random, int32_t plausibleLow, int32_t plausibleHigh);
std::string randomListText(SessionRandom& random, int32_t highestValue);
