// The chain table as CSV: the fields of run's JSON chains, one row per chain, best first.
#include <gtest/gtest.h>

#include <vector>

#include "detect/chain_table_csv.h"
#include "detect/chains_header.h"
#include "platform/headless/headless_host.h"

namespace {
// Owns the four columns of a chain. The view borrows their pointers and takes its count from
// etalons alone, so all four must be equally long and the Chain must outlive its view.
struct Chain {
    std::vector<int32_t> etalons, positions, begins, ends;
    ChainView view() const {
        return {static_cast<int32_t>(etalons.size()), etalons.data(), positions.data(), begins.data(), ends.data()};
    }
};
}  // namespace

TEST(ChainTableCsv, OneRowPerChainBestFirstWithBlankSeparatedLists) {
    HeadlessHost host;
    ChainsHeader* header = getChainsHeader(host, 5, 4, nullptr);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(chainTableCsv(*header), "distance,count,alphabet,etalons,positions,begins,ends\n");

    // The worse chain goes in first, so the row order below comes from the sorting in insertChain,
    // not from the order of the calls. Its alphabet prints as 0, the value of an entry never given
    // one.
    const Chain worse{{3}, {40}, {0}, {19}};
    const Chain best{{1, 12, 20}, {5, 130, 260}, {0, 2, 0}, {19, 19, 11}};
    insertChain(900, kNoAlphabet, worse.view(), header);
    insertChain(-7, 2, best.view(), header);
    EXPECT_EQ(chainTableCsv(*header),
              "distance,count,alphabet,etalons,positions,begins,ends\n"
              "-7,3,2,1 12 20,5 130 260,0 2 0,19 19 11\n"
              "900,1,0,3,40,0,19\n");
    freeChainsHeader(host, header);
}
