#pragma once
// What the module's calls return: plain records of NumPy arrays and numbers. Series are
// read from the engine's records through the same description brimolax-cli prints
// (cli/state_json.h), processing results by the same reading (detect/chain_reading.h), so
// that the module and the CLI say the same.
#include <pybind11/numpy.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

struct ChainsHeader;
struct RestErrorHeader;
struct SeriesHeader;

struct SeriesRecord {
    int length, tmin, tmax, impulseSize, quantity, minPulses, maxPulses, noiseLevel;
    int seriesType, taskCase;
    pybind11::array pure, noisy, etalons, positions, begins, ends, minPositions, maxPositions;
};
// series: a "series" description; the series type and task case it was made for.
SeriesRecord seriesRecord(const nlohmann::ordered_json& series, int seriesType, int taskCase);

struct ChainRecord {
    int32_t distance, count, alphabet;
    pybind11::array etalons, positions, begins, ends;
};

struct ResultRecord {
    int count;
    pybind11::array etalons, positions, begins, ends;
    int alphabet, tuple;
    pybind11::array groups;  // (groups, 2): first and last pulse of each, 1-based
    int32_t result;
    std::optional<int32_t> distance;  // the best chain's, none without a chain
    int seeking;
    std::vector<ChainRecord> chains;
};
// Read straight from the records, as the "found" and "chains" descriptions read them;
// result: what the algorithm returned.
ResultRecord resultRecord(const SeriesHeader& series, const ChainsHeader& chains, int32_t result);

struct TableRecord {
    pybind11::array pulses, noise;                      // the axes
    pybind11::array restoring, detection, recognition;  // [pulse count, noise level]
    int32_t repeats;
    std::string csv;  // as brimolax-cli simulate prints it
};
TableRecord tableRecord(const RestErrorHeader& table);

struct PartialRecord {
    std::string text;  // the partial result file brimolax-cli writes and merges
    long slice, slices;
};
// Raises ValueError when the text is no sound partial result.
PartialRecord partialRecord(const std::string& text);
