#pragma once
// A chain as the literal readings build it: one vector a field, offered to the chains
// header and written into the series through the production view.
#include <cstdint>
#include <vector>

#include "detect/chains_header.h"

using ReferenceTable = std::vector<std::vector<int32_t>>;

struct ReferenceChain {
    std::vector<int32_t> etalons, positions, begins, ends;
    ChainView view() const {
        return {static_cast<int32_t>(positions.size()), etalons.data(), positions.data(), begins.data(), ends.data()};
    }
};
