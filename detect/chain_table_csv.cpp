/*
 * Writes the column names, then one row for each chain candidateChains yields, keeping its order.
 */
#include "detect/chain_table_csv.h"

#include <span>
#include <sstream>

#include "detect/chain_reading.h"

namespace {
void writeList(std::ostringstream& out, std::span<const int16_t> values) {
    // Empty before the first value, so no blank leads the cell and an empty list leaves an empty
    // cell.
    const char* separator = "";
    for (const int16_t value : values) {
        out << separator << value;
        separator = " ";
    }
}
}  // namespace

std::string chainTableCsv(const ChainsHeader& chains) {
    std::ostringstream out;
    out << "distance,count,alphabet,etalons,positions,begins,ends\n";
    for (const CandidateChain& chain : candidateChains(chains)) {
        // The count is printed as stored, so it can exceed the length of the lists, which are cut.
        out << chain.distance << ',' << chain.count << ',' << chain.alphabet;
        for (const std::span<const int16_t> list : {chain.etalons, chain.positions, chain.begins, chain.ends}) {
            out << ',';
            writeList(out, list);
        }
        out << '\n';
    }
    return out.str();
}
