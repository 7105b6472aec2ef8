#pragma once
// A 64-bit fingerprint of every input that shapes a simulation's sums: the etalons, the
// required list, task and series type, energy levels, amplitude, the series geometry and
// its subsets, the error table's axes and repeats, and the generator states the run
// starts from. Two runs with the same fingerprint make the same series in the same order,
// so slices of them can be added up.
#include <cstdint>

struct SimulationParameters;
struct RestErrorHeader;
struct SeriesHeader;

uint64_t simulationFingerprint(const SimulationParameters& run, const RestErrorHeader& table,
                               const SeriesHeader& series);
