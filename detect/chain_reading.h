#pragma once
// What processing left in the records: the restored chain in the series and the list of
// candidate chains, read with every count cut to the room the records have. The JSON
// descriptions of brimolax-cli, the Python module's results and the chain table
// (detect/chain_table_csv.h) all read them so, and so say the same.
#include <cstdint>
#include <span>
#include <vector>

struct ChainsHeader;
struct SeriesHeader;

struct FoundChain {
    uint16_t count;  // the pulses processing found, as it set it
    std::span<const int16_t> etalons, positions, begins, ends;
    uint16_t alphabet;
    int16_t tuple;
    std::span<const int16_t> groupFirst, groupLast;  // 1-based pulses of each tuple group
};
FoundChain foundChain(const SeriesHeader& series);

struct CandidateChain {
    int32_t distance, count, alphabet;  // count as the list holds it
    std::span<const int16_t> etalons, positions, begins, ends;
};
// The chains in the list, best first.
std::vector<CandidateChain> candidateChains(const ChainsHeader& chains);
