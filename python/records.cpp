/*
 * Converts engine headers, JSON descriptions and partial result texts into records that own their
 * data, and gives those records their Python classes. The arrayOf and tableArray helpers copy the
 * numbers, so a record stays usable after the window or run it was read from is gone. The
 * converters create NumPy arrays or raise Python errors, so they run with the GIL held.
 * bindRecords has to run before a record can be handed to Python.
 */
#include "python/records.h"

#include "cli/partial_file.h"
#include "detect/chain_reading.h"
#include "python/bindings.h"
#include "stats/error_table_csv.h"

#include <pybind11/stl.h>
#include "detect/chains_header.h"
#include "stats/rest_error_header.h"

namespace py = pybind11;
using Json = nlohmann::ordered_json;

namespace {

// Reads a JSON array element by element; an empty list gives an array of length 0. T cannot be
// deduced from the argument, so callers name it, as in `arrayOf<int16_t>(...)`. The conversion to
// T has no range check, so the numbers have to fit it already.
template <class T>
py::array arrayOf(const Json& list) {
    py::array_t<T> array(py::ssize_t(list.size()));
    T* values = array.mutable_data();
    for (size_t i = 0; i < list.size(); ++i) values[i] = list[i].template get<T>();
    return array;
}

// With no base object given, pybind11 copies `count` values instead of pointing at the engine's
// memory. The dtype follows the pointer's element type.
template <class T>
py::array arrayOf(const T* values, py::ssize_t count) {
    return py::array_t<T>(count, values);
}

py::array arrayOf(std::span<const int16_t> values) {
    return arrayOf(values.data(), py::ssize_t(values.size()));
}

// rows x columns, [pulse count j, noise level k] from rows[k][j].
py::array tableArray(int32_t* const* rows, int pulses, int levels) {
    // Transposes: the engine keeps one row per noise level, while Python gets one row per pulse
    // count. With 2 pulse counts and 3 levels the shape is (2, 3), and rows[2][0] lands in view(0,
    // 2). The view does no bounds checks, so `rows` needs at least `levels` rows of `pulses`
    // values.
    py::array_t<int32_t> array({py::ssize_t(pulses), py::ssize_t(levels)});
    auto view = array.mutable_unchecked<2>();
    for (int j = 0; j < pulses; ++j)
        for (int k = 0; k < levels; ++k) view(j, k) = rows[k][j];
    return array;
}

// Shortens an axis for the repr of a table. Only the first and last values are read, so 5, 6, 9
// gives "5..9" and a single 5 gives "5..5".
std::string range(const py::array& axis) {
    if (axis.size() == 0) return "none";
    // The element type is taken on trust, not checked, so the axis has to be an int16 array; only
    // the number of dimensions is verified.
    const auto values = axis.unchecked<int16_t, 1>();
    return std::to_string(values(0)) + ".." + std::to_string(values(axis.size() - 1));
}

}  // namespace

// Fills the record by position, so this list has to keep the order of the members in SeriesRecord;
// two swapped integers would compile unnoticed. Each key has to be present, because `[]` on a
// const JSON object neither adds a missing key nor reports it by an exception. Series type and
// task case come as arguments and are not looked up in the description.
SeriesRecord seriesRecord(const Json& s, int seriesType, int taskCase) {
    return {s["length"].get<int>(),
            s["tmin"].get<int>(),
            s["tmax"].get<int>(),
            s["impulse_size"].get<int>(),
            s["quantity"].get<int>(),
            s["min_pulses"].get<int>(),
            s["max_pulses"].get<int>(),
            s["noise_level"].get<int>(),
            seriesType,
            taskCase,
            arrayOf<int16_t>(s["pure"]),
            arrayOf<int16_t>(s["noisy"]),
            arrayOf<int16_t>(s["etalons"]),
            arrayOf<int16_t>(s["positions"]),
            arrayOf<int16_t>(s["begins"]),
            arrayOf<int16_t>(s["ends"]),
            arrayOf<int16_t>(s["min_positions"]),
            arrayOf<int16_t>(s["max_positions"])};
}

// Joins two sources: the restored chain comes from the series header and the candidates from the
// chains header. The number fields of ResultRecord have no defaults, apart from the optional
// distance, so each one has to be set here.
ResultRecord resultRecord(const SeriesHeader& series, const ChainsHeader& chains, int32_t result) {
    const FoundChain found = foundChain(series);
    ResultRecord r;
    r.count = found.count;
    r.etalons = arrayOf(found.etalons);
    r.positions = arrayOf(found.positions);
    r.begins = arrayOf(found.begins);
    r.ends = arrayOf(found.ends);
    r.alphabet = found.alphabet;
    r.tuple = found.tuple;
    // Puts the two parallel lists side by side, one row per group. Groups 1..3 and 4..5 give [[1,
    // 3], [4, 5]]; without groups the shape is (0, 2), so column indexing still works in Python.
    py::array_t<int16_t> groupArray({py::ssize_t(found.groupFirst.size()), py::ssize_t(2)});
    auto view = groupArray.mutable_unchecked<2>();
    for (size_t g = 0; g < found.groupFirst.size(); ++g) {
        view(py::ssize_t(g), 0) = found.groupFirst[g];
        view(py::ssize_t(g), 1) = found.groupLast[g];
    }
    r.groups = std::move(groupArray);
    r.result = result;
    r.seeking = chains.wSeekingPulsesQuantity;
    // The braces follow the member order of ChainRecord: distance, count, alphabet, then the four
    // arrays.
    for (const CandidateChain& chain : candidateChains(chains))
        r.chains.push_back({chain.distance, chain.count, chain.alphabet, arrayOf(chain.etalons),
                            arrayOf(chain.positions), arrayOf(chain.begins), arrayOf(chain.ends)});
    // Relies on the candidates coming best first. With no candidate the optional stays empty,
    // which Python sees as None; a distance of 0 is thus distinct from no chain.
    if (!r.chains.empty()) r.distance = r.chains.front().distance;
    return r;
}

// Also stores the CSV text now, while the header is at hand. Later changes to the arrays in Python
// therefore do not show in csv().
TableRecord tableRecord(const RestErrorHeader& t) {
    return {arrayOf(t.wPulseValues, t.wVariousPulses),
            arrayOf(t.lpNoiseLevel, t.wNoiseLevels),
            tableArray(t.lpErrors, t.wVariousPulses, t.wNoiseLevels),
            tableArray(t.lpDetectionErrors, t.wVariousPulses, t.wNoiseLevels),
            tableArray(t.lpRecognitionErrors, t.wVariousPulses, t.wNoiseLevels),
            t.repeats,
            errorTableCsv(t)};
}

PartialRecord partialRecord(const std::string& text) {
    PartialResult result;
    // An empty string from the parser means success; otherwise it holds the reason, which goes
    // into the message.
    if (const std::string why = parsePartialResult(text, result); !why.empty())
        throw py::value_error("damaged partial result: " + why);
    // Keeps the text exactly as given and takes only the slice numbers from the parsed form, so
    // the text remains the full content of the part.
    return {text, result.slice, result.slices};
}

// Has to come before the binders of functions that return these records: pybind11 writes a
// function's signature when it is defined, and a class not yet registered would appear there under
// its C++ name. `def_readonly` stops an attribute from being rebound, but does not make the NumPy
// array behind it read-only.
void bindRecords(py::module_& m) {
    py::class_<SeriesRecord>(m, "Series",
                             "A series as the program made it: its samples without and with noise, the parameters "
                             "it was made with, and the true place of every pulse. Positions count from 0, etalon "
                             "numbers from 1; a pulse keeps the samples begins..ends of its etalon (both included).")
        .def_readonly("length", &SeriesRecord::length, "number of samples")
        .def_readonly("tmin", &SeriesRecord::tmin, "least distance between successive pulse starts")
        .def_readonly("tmax", &SeriesRecord::tmax, "largest distance between successive pulse starts")
        .def_readonly("impulse_size", &SeriesRecord::impulseSize, "etalon length n")
        .def_readonly("quantity", &SeriesRecord::quantity, "number of pulses in the series")
        .def_readonly("min_pulses", &SeriesRecord::minPulses, "least number of pulses the length admits")
        .def_readonly("max_pulses", &SeriesRecord::maxPulses, "largest number of pulses the length admits")
        .def_readonly("noise_level", &SeriesRecord::noiseLevel, "standard deviation of the added noise")
        .def_readonly("series_type", &SeriesRecord::seriesType, "series type it was made as: 1, 2, 4, 8, 36 or 40")
        .def_readonly("task_case", &SeriesRecord::taskCase,
                      "the task it was made for: 1, 2, 4, 64, 48, or 36 and 40 for tuples")
        .def_readonly("pure", &SeriesRecord::pure, "int16 samples without noise")
        .def_readonly("noisy", &SeriesRecord::noisy, "int16 samples with noise: what processing reads")
        .def_readonly("etalons", &SeriesRecord::etalons, "etalon number of each pulse")
        .def_readonly("positions", &SeriesRecord::positions, "start of each pulse: the sample under etalon sample 0")
        .def_readonly("begins", &SeriesRecord::begins, "first kept etalon sample of each pulse")
        .def_readonly("ends", &SeriesRecord::ends, "last kept etalon sample of each pulse")
        .def_readonly("min_positions", &SeriesRecord::minPositions, "first admissible start of each pulse")
        .def_readonly("max_positions", &SeriesRecord::maxPositions, "last admissible start of each pulse")
        .def("__repr__", [](const SeriesRecord& s) {
            return "Series(length=" + std::to_string(s.length) + ", quantity=" + std::to_string(s.quantity) +
                   ", noise_level=" + std::to_string(s.noiseLevel) + ")";
        });

    // The distance can be negative, since e·(e − 2x) equals (e − x)² − x². For an etalon sample 3
    // over a series sample 5 it is 3·(3 − 10) = −21, the same as 4 − 25. A perfect fit thus gives
    // minus the energy of the samples covered, not zero.
    py::class_<ChainRecord>(m, "Chain", "A candidate chain of pulses, as the chain list keeps it.")
        .def_readonly("distance", &ChainRecord::distance,
                      "sum over its pulses of sum e·(e − 2x) over each kept piece: the squared distance to the "
                      "series less the energy of the samples under the pulses; smaller is better")
        .def_readonly("count", &ChainRecord::count, "number of pulses")
        .def_readonly("alphabet", &ChainRecord::alphabet, "1-based alphabet that made it (alphabet recognition)")
        .def_readonly("etalons", &ChainRecord::etalons, "etalon number of each pulse, 1-based")
        .def_readonly("positions", &ChainRecord::positions, "start of each pulse")
        .def_readonly("begins", &ChainRecord::begins, "first kept etalon sample of each pulse")
        .def_readonly("ends", &ChainRecord::ends, "last kept etalon sample of each pulse")
        .def("__repr__", [](const ChainRecord& c) {
            return "Chain(count=" + std::to_string(c.count) + ", distance=" + std::to_string(c.distance) + ")";
        });

    // Two members depend on pybind11/stl.h: the optional distance becomes a number or None, and
    // `chains` becomes a Python list. That list is built anew at each access, so appending to it
    // does not change the record.
    py::class_<ResultRecord>(m, "Result",
                             "The restored chain of a series (the optimal chain of pulses for the task) and the best "
                             "candidate chains, best first.")
        .def_readonly("count", &ResultRecord::count, "number of pulses found")
        .def_readonly("etalons", &ResultRecord::etalons,
                      "etalon of each pulse found: its 1-based number in the etalons given (in their order)")
        .def_readonly("positions", &ResultRecord::positions, "start of each pulse found, 0-based")
        .def_readonly("begins", &ResultRecord::begins, "first kept etalon sample of each pulse (the cuts)")
        .def_readonly("ends", &ResultRecord::ends, "last kept etalon sample of each pulse (the cuts)")
        .def_readonly("alphabet", &ResultRecord::alphabet, "alphabet recognised, 1-based; 0 for none")
        .def_readonly("tuple", &ResultRecord::tuple, "tuple recognised, 1-based (tuple recognition)")
        .def_readonly("groups", &ResultRecord::groups,
                      "tuple groups of the chain, one row each: its first and last pulse, 1-based")
        .def_readonly("result", &ResultRecord::result,
                      "what the algorithm returned: the recognised etalon, alphabet or tuple, or 1 for detection")
        .def_readonly("distance", &ResultRecord::distance,
                      "the measure: distance of the best chain (see Chain.distance); None when there is no chain")
        .def_readonly("seeking", &ResultRecord::seeking, "pulses sought, or found by the best chain")
        .def_readonly("chains", &ResultRecord::chains, "the best candidate chains, best first (at most 10)")
        .def("__repr__", [](const ResultRecord& r) {
            // The optional is tested before it is read, because a result without chains has no
            // distance to print.
            return "Result(count=" + std::to_string(r.count) +
                   ", distance=" + (r.distance ? std::to_string(*r.distance) : std::string("None")) + ")";
        });

    py::class_<TableRecord>(m, "Table",
                            "The error table of a statistical simulation: for every number of pulses (rows) and "
                            "noise level (columns), the mean restoring error, the detection error (mean squared "
                            "position error per pulse) and the recognition errors.")
        .def_readonly("pulses", &TableRecord::pulses, "the numbers of pulses, one per row")
        .def_readonly("noise", &TableRecord::noise, "the noise levels, one per column")
        .def_readonly("restoring", &TableRecord::restoring, "int32 [pulses, noise]: mean restoring error")
        .def_readonly("detection", &TableRecord::detection, "int32 [pulses, noise]: detection error")
        .def_readonly("recognition", &TableRecord::recognition, "int32 [pulses, noise]: recognition errors")
        .def_readonly("repeats", &TableRecord::repeats, "series made per number of pulses and noise level")
        .def(
            "csv", [](const TableRecord& t) { return t.csv; },
            "The table as brimolax-cli simulate prints it: the same bytes.")
        .def("__repr__", [](const TableRecord& t) {
            return "Table(pulses=" + range(t.pulses) + ", noise=" + range(t.noise) +
                   ", repeats=" + std::to_string(t.repeats) + ")";
        });

    // Construction from text and unpickling both go through partialRecord, so a damaged text
    // raises ValueError on either path. The pickle holds a tuple with the text alone; slice and
    // slices are read from it again, so they cannot disagree with it.
    py::class_<PartialRecord>(m, "Partial",
                              "What one slice of a sharded simulation leaves for merge: the exact sums of the table "
                              "cells it covered, with a fingerprint of the simulation. The text is the partial result "
                              "file of `brimolax-cli simulate --shard I/N --partial FILE`: either front end merges "
                              "the other's parts. Pickles as its text.")
        .def(py::init(&partialRecord), py::arg("text"),
             "A part from the text of a partial result file; ValueError when it is damaged.")
        .def_readonly("text", &PartialRecord::text, "the partial result file's text")
        .def_readonly("slice", &PartialRecord::slice, "I of I/N, 1-based")
        .def_readonly("slices", &PartialRecord::slices, "N of I/N")
        .def(py::pickle([](const PartialRecord& p) { return py::make_tuple(p.text); },
                        [](const py::tuple& state) { return partialRecord(state[0].cast<std::string>()); }))
        .def("__repr__", [](const PartialRecord& p) {
            return "Partial(slice=" + std::to_string(p.slice) + "/" + std::to_string(p.slices) + ")";
        });
}
