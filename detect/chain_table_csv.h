#pragma once
// The candidate chains of the last processing as CSV: what brimolax-cli run --chains-csv
// and the window's " Save chain table as..." write. The columns are the fields of a chain
// in run's JSON lines ("distance,count,alphabet,etalons,positions,begins,ends"); one row
// per chain, best first; the four lists hold one number per pulse, separated by blanks,
// so that no cell needs quoting.
#include <string>

struct ChainsHeader;

std::string chainTableCsv(const ChainsHeader& chains);
