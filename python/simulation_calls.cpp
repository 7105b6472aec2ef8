// simulate() and merge(): statistical simulations as brimolax-cli simulate runs them,
// whole or in slices that merge adds up, on any number of machines.
#include <pybind11/functional.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "cli/part_merge.h"
#include "cli/started_window.h"
#include "python/arguments.h"
#include "python/bindings.h"
#include "python/program.h"
#include "python/records.h"
#include "python/settings_arguments.h"
#include "state/app_state.h"

namespace py = pybind11;

namespace {

const char kSimulateDoc[] = R"(simulate(*, threads=None, progress=None, shard=None, **settings) -> Table | Partial

What the menu command " Statistical Simulation " does with its dialogs answered from
these values: for every number of pulses and noise level, `repeats` series made, noised,
processed for the task and scored. The table equals `brimolax-cli simulate`'s with the same
settings: Table.csv() is its output, byte for byte, for any number of threads.

Settings: those of make_series(), and the location parameters dialog's
  pulses_from, pulses_to  the numbers of pulses (default: the range the length admits)
  pulses_incr             their step (0 is taken as 1)
  noise_initial, noise_steps, noise_incr
                          the noise levels (default 0, 29 levels, step 5)
  repeats                 series per number of pulses and noise level (default 100)
threads   processing threads, 1 .. 4 x cores (default: one per core)
progress  called as progress(done, total) with the series scored so far, on the calling
          thread, every 50 ms or so and at the end; an exception it raises stops the run
shard     (i, n): run only the i-th of n contiguous slices of the series order, from the
          settings alone, anywhere; returns a Partial for merge() instead of the table

Ctrl+C (KeyboardInterrupt) stops the run within a series or so and leaves nothing behind.
The work runs with the GIL released. Raises ValueError for a value the program refuses
(named by its keyword), TypeError for a value of the wrong kind or an unknown keyword,
MemoryError when memory runs out.)";

const char kMergeDoc[] = R"(merge(parts) -> Table

The table of a sharded simulation from the Partials of its n slices (simulate(shard=(i, n))
or Partial(text) of the files brimolax-cli writes), in any order: exactly the table of
the unsharded run. ValueError, and no table, when a slice is missing or given twice, or
the parts belong to different simulations or program versions.)";

// hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps the default
// and the upper limit in threadsOf usable.
unsigned cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// None means one thread per core. A given count must lie in 1 .. 4 x cores: with 8 cores 32 is
// accepted and 33 raises ValueError.
unsigned threadsOf(py::handle threads) {
    if (threads.is_none()) return cores();
    const int32_t count = wholeNumber(threads, "threads");
    // Threads beyond a few per core only cost memory (each holds its series).
    const long most = 4L * cores();
    if (count < 1 || count > most)
        throw py::value_error("threads: " + std::to_string(count) + " is out of range 1.." + std::to_string(most));
    return unsigned(count);
}

// Fills slice and slices from the tuple. For None both stay as the caller set them, so the
// defaults of SimulationSlice then describe the run.
void readShard(py::handle shard, long& slice, long& slices) {
    if (shard.is_none()) return;
    if (!py::isinstance<py::tuple>(shard) || py::len(shard) != 2)
        throw py::type_error("shard must be a tuple (i, n), not " +
                             py::str(py::type::handle_of(shard)).cast<std::string>());
    // The type was checked above, so the handle is only wrapped with a new reference and nothing
    // is converted.
    const py::tuple pair = py::reinterpret_borrow<py::tuple>(shard);
    const py::object first = pair[0], second = pair[1];
    slice = wholeNumber(first, "shard");
    slices = wholeNumber(second, "shard");
    // There is no separate test for slices below 1, because 1 <= slice <= slices already rules it
    // out. (4, 4) passes, while (0, 4) and (5, 4) are refused.
    if (slice < 1 || slice > slices || slices > 9999999)
        throw py::value_error("shard: (" + std::to_string(slice) + ", " + std::to_string(slices) +
                              ") is not (i, n) with 1 <= i <= n <= 9999999");
}

// While the run goes on away from this thread: Ctrl+C and the progress callback, with the
// GIL taken for them only. The first exception either raises cancels the run.
class Watch {
public:
    explicit Watch(py::object progress) : progress_(std::move(progress)) {}

    // Called from inside the run, and returning true asks it to stop. The GIL must be taken first,
    // since simulate released it and each step below may touch Python objects.
    bool operator()(long done, long total) {
        py::gil_scoped_acquire acquired;
        // Once an exception is kept, further calls answer true without running Python code again,
        // so the first exception is the one reported.
        if (error_) return true;
        try {
            // Python only notes a signal when it arrives; its handler runs here, and for Ctrl+C
            // that normally sets KeyboardInterrupt, which is then thrown as a C++ exception.
            if (PyErr_CheckSignals() != 0) throw py::error_already_set();
            // The callback is skipped when neither number has changed since the last report. Both
            // start at -1, so a first call with done = 0 is still reported.
            if (!progress_.is_none() && (done != done_ || total != total_)) progress_(done, total);
            done_ = done;
            total_ = total;
        } catch (py::error_already_set& error) {
            // The exception is kept rather than thrown, so that it does not unwind through the
            // simulation code; raiseIfStopped throws it later.
            error_ = std::move(error);
            return true;
        }
        return false;
    }

    // Throws the kept exception, if there is one. Call it with the GIL held and after the run has
    // returned, as it moves the exception out.
    void raiseIfStopped() {
        if (error_) throw std::move(*error_);
    }

private:
    py::object progress_;
    std::optional<py::error_already_set> error_;
    long done_ = -1, total_ = -1;
};

// Keywords, threads, shard and progress are checked before the window is built, so a bad argument
// costs no simulation work. The run then works on a window of its own, with the dialog answers
// taken from the keywords.
py::object simulate(py::handle threads, py::handle progress, py::handle shard, const py::kwargs& keywords) {
    const SettingsArguments read = readSettings(keywords, "simulate", true);
    SimulationSlice run;
    run.threads = threadsOf(threads);
    readShard(shard, run.slice, run.slices);
    if (!progress.is_none() && !PyCallable_Check(progress.ptr()))
        throw py::type_error("progress must be callable, as progress(done, total)");

    StartedWindow window;
    AppState& state = window.state;
    applyKeywordSettings(window, read.settings);
    // The selection is checked after the settings are applied, since it looks at the resulting
    // state and not at single keywords.
    if (const SettingsOutcome lacking = checkSimulationSelection(state); !lacking.error.empty())
        throw py::value_error(pythonWording(lacking.error));
    // The problem names a dialog field; it is put into option form first so that pythonWording can
    // turn it into the Python keyword.
    if (const SettingProblem problem = answerSimulationDialogs(read.location, state))
        throw py::value_error(pythonWording(std::string(optionNaming(problem.field)) + ": " + problem.text));

    Watch watch{py::reinterpret_borrow<py::object>(progress)};
    // Passed by reference so that the run records an exception in this very watch; a copy would
    // keep it where raiseIfStopped below could not see it.
    window.host.waiting = std::ref(watch);
    SimulationSums sums;
    std::string why;
    bool completed = false;
    {
        // The inner block ends the release, so the GIL is held again before any Python object is
        // used below.
        py::gil_scoped_release released;
        completed = runAnsweredSimulation(window, run, sums, why);
    }
    // watch is declared after window and is destroyed first, so the reference to it is dropped
    // here.
    window.host.waiting = nullptr;
    // Comes before the completed test, so a run stopped by Ctrl+C or by the callback raises that
    // exception and not the general RuntimeError.
    watch.raiseIfStopped();
    if (!completed) {
        raiseOutOfMemory(window);
        throw std::runtime_error("simulate: " + why);
    }
    const RestErrorHeader& table = *state.lpRestErrorHeader;
    // The choice depends on whether shard was given and not on its numbers: even (1, 1) returns a
    // Partial.
    if (shard.is_none()) return py::cast(tableRecord(table));
    return py::cast(partialRecord(formatPartialResult(partialResult(sums, run.slice, run.slices, table))));
}

// Gathers the parts from any iterable, parses their texts and lets mergeParts build the table.
TableRecord merge(py::handle parts) {
    std::vector<NamedPart> named;
    for (py::handle part : py::iter(parts)) {
        if (!py::isinstance<PartialRecord>(part))
            throw py::type_error("merge takes Partial parts, not " +
                                 py::str(py::type::handle_of(part).attr("__name__")).cast<std::string>());
        // Parts are numbered from 1 in the order given: the first is "part 1".
        NamedPart next{"part " + std::to_string(named.size() + 1), {}};
        parsePartialResult(part.cast<const PartialRecord&>().text, next.result);
        named.push_back(std::move(next));
    }
    if (named.empty()) throw py::value_error("merge: no parts given");
    const MergedTable merged = mergeParts(named);
    // Lack of memory is told apart from parts that do not fit together: it becomes MemoryError,
    // the other case ValueError. error_already_set picks up the Python error set just before it.
    if (merged.noMemory) {
        PyErr_SetString(PyExc_MemoryError, merged.error.c_str());
        throw py::error_already_set();
    }
    if (!merged.table) throw py::value_error("merge: " + merged.error);
    return tableRecord(*merged.table);
}

}  // namespace

void bindSimulation(py::module_& m) {
    // kw_only refuses positional arguments. Keywords other than the three named here land in the
    // kwargs that readSettings checks.
    m.def("simulate", &simulate, py::kw_only(), py::arg("threads") = py::none(), py::arg("progress") = py::none(),
          py::arg("shard") = py::none(), kSimulateDoc);
    m.def("merge", &merge, py::arg("parts"), kMergeDoc);
}
