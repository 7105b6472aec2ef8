#pragma once
// Writing the restored chain into the series: every processing ends with it.
#include "detect/chains_header.h"

struct SeriesHeader;

// wFoundPulses and the four found arrays take the chain. A chain longer than the series'
// per-pulse arrays, or with a negative count, is not written: the series then holds 0
// found pulses.
void writeFoundChain(const ChainView& chain, SeriesHeader* series);
