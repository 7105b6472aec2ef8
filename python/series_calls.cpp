// etalons() and make_series(): the program's etalon set, and series made the way
// brimolax-cli run makes them.
#include <pybind11/numpy.h>

#include "cli/started_window.h"
#include "cli/state_json.h"
#include "python/arguments.h"
#include "python/bindings.h"
#include "python/program.h"
#include "python/records.h"
#include "python/settings_arguments.h"
#include "shell/commands/processing_chain.h"

namespace py = pybind11;

namespace {

const char kEtalonsDoc[] = R"(etalons() -> numpy.ndarray

The program's 20 etalons as an int16 array of shape (20, 20), one etalon a row: etalon
number e (1-based) is row e - 1. The same numbers as `brimolax-cli etalons`.)";

const char kMakeSeriesDoc[] = R"(make_series(*, run=1, **settings) -> Series

A series made the way the program makes one: start-up as the window starts, the settings
applied as its commands, dialogs and panels apply them, then `run` times what " Processing
Next Data " does. The series of the last run, bit for bit the "series" of line `run` of
`brimolax-cli run --repeat RUN` with the same settings (run=0: the start-up series). Every
call starts afresh from the start-up state, so equal calls give equal series.

Settings (keywords; None means not given; the same values, ranges and messages as the
CLI's options of the same names):
  series_type        1, 2, 4, 8, 36 or 40
  task               1, 2, 4, 64 or 48 (Detection on a tuple series makes it 36, Recognition 40)
  length, tmin, tmax the series geometry, committed together as Create series commits it
  pulses             requested number of pulses
  noise              noise level (standard deviation, sample units)
  lost_data          lost data level in percent, 0..100
  required           the required etalons, e.g. [1, 5, 7]
  alphabets          alphabets to store, e.g. [[1, 2], [3, 4]]; current_alphabet: 1-based
  subsets            subsets to store, e.g. [[1, 2], [3, 4]]; current_subset: 1-based
  subset             the single subset, e.g. [1, 2, 3]
  subset_mode, subset_position, subset_proceeding
                     subset employment 1..5, init position, proceeding 1 or 2

Raises ValueError for a value the program refuses (the message names the keyword),
TypeError for a value of the wrong kind or an unknown keyword, MemoryError when memory
runs out, RuntimeError when the program makes no series with these settings.)";

// The message boxes of the last step, joined.
std::string messagesOf(const StartedWindow& window) {
    // Covers one step only because makeSeries clears the recorder before each run. Two messages
    // "A" and "B" give "A; B", and none gives an empty string.
    std::string texts;
    for (const RecordedMessage& message : window.host.messages) texts += (texts.empty() ? "" : "; ") + message.text;
    return texts;
}

SeriesRecord makeSeries(int runs, const py::kwargs& keywords) {
    // The keywords are read before the window is started, so a bad one is refused without the cost
    // of a start-up.
    const SettingsArguments read = readSettings(keywords, "make_series", false);
    StartedWindow window;
    AppState& state = window.state;
    applyKeywordSettings(window, read.settings);
    // With `runs` 0 the body is skipped and the start-up series is described, with the settings
    // applied. With 3 the data are processed three times and only the third series is returned.
    for (int r = 1; r <= runs; ++r) {
        window.host.messages.clear();
        {
            // The GIL is given up for the engine's work alone; the checks below raise Python
            // errors and need it back.
            py::gil_scoped_release released;
            processNextData(window.host, state);
        }
        // Comes before the seriesMade test, so that a run that failed for want of memory raises
        // MemoryError and not the general RuntimeError.
        raiseOutOfMemory(window);
        if (!state.seriesMade) throw std::runtime_error("make_series: no series was made: " + messagesOf(window));
        // A long row of runs stops at Ctrl+C between two of them.
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
    // The type and task are read from the state after the runs, so they are the program's current
    // values and not simply the keywords given. The record holds copies, as `window` ends here.
    return seriesRecord(describeSeries(*state.lpSeriesHeader), state.wSeriesType, state.wTaskCase);
}

}  // namespace

// The table is the read-only array that process() also uses. `etalons` hands out a NumPy copy each
// time, which the caller may change without affecting other calls.
void bindSeries(py::module_& m, const py::array& table) {
    m.def(
        "etalons", [table] { return table.attr("copy")(); }, kEtalonsDoc);
    m.def(
        "make_series",
        [](py::handle run, const py::kwargs& keywords) {
            // `run` arrives as a plain handle so that wholeNumber decides what counts as a number
            // and words the refusal; a bool is refused, for example. Both ends of the range below
            // are allowed.
            const int32_t runs = wholeNumber(run, "run");
            if (runs < 0 || runs > 1000000)
                throw py::value_error("run: " + std::to_string(runs) + " is out of range 0..1000000");
            return makeSeries(runs, keywords);
        },
        py::kw_only(), py::arg("run") = 1, kMakeSeriesDoc);
}
