#pragma once
// The program's own etalon set as one table, a row per etalon in etalon-number order:
// what `brimolax-cli etalons` prints, and what `process` looks for when it is given no
// etalons of the caller's.
#include <cstdint>
#include <vector>

struct AppState;

struct EtalonTable {
    std::vector<int16_t> samples;  // count rows of size samples
    int32_t count = 0;
    int32_t size = 0;
};

// The etalons of a started state (a missing buffer reads as zeros).
EtalonTable etalonTable(const AppState& state);
