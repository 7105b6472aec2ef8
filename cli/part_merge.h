#pragma once
// Adding up the partial results of the N slices of one sharded simulation into the error
// table the unsharded run fills: the checks that the parts are the N slices of one
// simulation, each exactly once, and the table made from their sums. brimolax-cli merge
// (parts named by their files) and the Python module's merge share it.
#include <memory>
#include <string>
#include <vector>

#include "cli/partial_file.h"

struct RestErrorHeader;

struct NamedPart {
    std::string name;  // how a message names the part: its file, or its place in a list
    PartialResult result;
};

struct TableRelease {
    void operator()(RestErrorHeader* table) const;
};
using OwnedTable = std::unique_ptr<RestErrorHeader, TableRelease>;

struct MergedTable {
    OwnedTable table;       // null when refused
    std::string error;      // one line: why there is no table
    bool noMemory = false;  // the machine failed, not the parts
};

// The table of the simulation the parts (at least one) are the slices of.
MergedTable mergeParts(const std::vector<NamedPart>& parts);
