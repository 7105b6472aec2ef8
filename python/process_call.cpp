// process(): the optimal chain of known pulses in any series, the caller's own recordings
// and etalons included, as brimolax-cli process finds it.
#include <algorithm>
#include <cctype>

#include "cli/given_run.h"
#include "platform/allocation.h"
#include "platform/message_recorder.h"
#include "python/arguments.h"
#include "python/bindings.h"
#include "python/records.h"

namespace py = pybind11;

namespace {

// Shown as the docstring of `process`. Its first line spells out the keywords and their defaults
// by hand, so it has to change together with the `py::arg` list in bindProcess.
const char kProcessDoc[] =
    R"(process(series, *, task, tmin, tmax, pulses=None, etalons=None, candidates=None, alphabets=None, subset=None, subsets=None, lost_data=0, subset_proceeding=1) -> Result

The optimal chain of known pulses (etalons) in a series: where the pulses lie, which
etalon each one is and which part of it survived, found by the layered dynamic
programmes of the window program and brimolax-cli (the same results, bit for bit).

series     the samples: a 1-D array of whole numbers (int16 is read in place, without a
           copy; other integer or float dtypes are checked and converted)
task       'detection' (1), 'recognition' (2: all pulses are one etalon), 'joint
           detection and identification' (4), 'series processing' (64), 'alphabet
           recognition' (48), 'tuple detection' (36), 'tuple recognition' (40): by name
           or by code
tmin, tmax the least and the largest distance between successive pulse starts
pulses     the number of pulses when it is known; None: unknown (only its bounds)
etalons    2-D array, one etalon a row (int16 rows are read in place); None: the
           program's 20 etalons (etalons()). Result.etalons are 1-based row numbers.
candidates the etalons detection and recognition choose among, 1-based; None: all, in order
alphabets  alphabet recognition: the alphabets, e.g. [[1, 2], [3, 4]]
subset     tuple detection: the tuple, e.g. [1, 2, 3]
subsets    tuple recognition: the tuples, e.g. [[1, 2], [3, 1, 4]]
lost_data  percent of a pulse's energy it may have lost at its ends, 0..100: 0 looks for
           whole pulses, more also for cut-off ones
subset_proceeding  tuples with a known number of pulses: 1 the chain enters a tuple at
           its first etalon, 2 at any

The engine's model of a series: the first pulse ends within tmax samples of its start,
each next pulse starts tmin..tmax samples after the one before, and the last starts within
tmax samples of its end. Its limits, refused with ValueError naming the argument:
  - 1..32767 samples, each a whole number within 16 bits (-32768..32767);
  - 1..32767 etalons, all of one length n >= 1, with n <= tmax and n no longer than the
    series; 1 <= tmin <= tmax <= 65535;
  - pulses, when given, a number the series admits with these bounds;
  - samples small enough that no chain's distance can leave the engine's 32-bit sums
    (the message says by how much to divide them); chains whose distance is 9999999 or
    more count as none.
The engine works with the GIL released; Ctrl+C is seen once it returns.)";

struct TaskName {
    const char* name;
    int32_t code;
};

// Names have to stay in lower case with spaces, because taskCode brings the caller's text to that
// form before comparing. An entry with a capital or an underscore would never match. The order
// here is also the order of the names in the error message.
constexpr TaskName kTaskNames[] = {
    {"detection", kTaskDetection},
    {"recognition", kTaskRecognition},
    {"joint detection and identification", kTaskJoint},
    {"series processing", kTaskSeriesProcessing},
    {"alphabet recognition", kTaskAlphabet},
    {"tuple detection", kTaskCaseTupleDetection},
    {"tuple recognition", kTaskCaseTupleRecognition},
};

// A name ('alphabet recognition', or 'alphabet_recognition') or a code.
int32_t taskCode(py::handle task) {
    // Anything but a string goes through as a number without a look at kTaskNames: 4 comes back as
    // 4.
    if (!py::isinstance<py::str>(task)) return wholeNumber(task, "task");
    std::string name = py::str(task);
    // Both steps bring the spelling to that of the table: "Alphabet_Recognition" becomes "alphabet
    // recognition". The lambda takes unsigned char because std::tolower is undefined for negative
    // values, which the bytes of a non-ASCII letter can be where char is signed.
    std::replace(name.begin(), name.end(), '_', ' ');
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string names;
    for (const TaskName& known : kTaskNames) {
        if (name == known.name) return known.code;
        // The list grows while the search goes on, so it is complete exactly when no entry matched
        // and the message below needs it.
        names += std::string(names.empty() ? "'" : ", '") + known.name + "'";
    }
    // Quotes the caller's own spelling, not the normalised one.
    throw py::value_error("task: '" + py::str(task).cast<std::string>() + "' is not one of " + names +
                          " or their codes");
}

// Turns the value a run complains about into the keyword the Python caller wrote, so these strings
// have to match the `py::arg` names in bindProcess. There is no default case, which lets a
// compiler that warns about switches point at an enumerator added later. None gives an empty
// string, and process() asks only after ruling it out.
const char* nameOf(GivenValue value) {
    switch (value) {
        case GivenValue::Series:
            return "series";
        case GivenValue::Etalons:
            return "etalons";
        case GivenValue::Tmin:
            return "tmin";
        case GivenValue::Tmax:
            return "tmax";
        case GivenValue::Pulses:
            return "pulses";
        case GivenValue::None:
            break;
    }
    return "";
}

const char* nameOf(TaskValue value) {
    switch (value) {
        case TaskValue::Task:
            return "task";
        case TaskValue::LostData:
            return "lost_data";
        case TaskValue::Candidates:
            return "candidates";
        case TaskValue::Alphabets:
            return "alphabets";
        case TaskValue::Subset:
            return "subset";
        case TaskValue::Subsets:
            return "subsets";
        case TaskValue::SubsetProceeding:
            return "subset_proceeding";
        case TaskValue::None:
            break;
    }
    return "";
}

// Borrowed references: the arguments of the running call keep the objects alive. bindProcess fills
// the struct by position, and since the members share one type, a swapped pair would compile
// unnoticed.
struct ProcessArguments {
    py::handle series, task, tmin, tmax, pulses, etalons, candidates, alphabets, subset, subsets, lostData,
        subsetProceeding;
};

// Works in three stages: every argument is converted while the GIL is held, the engine runs on
// plain C++ data without it, and the outcome becomes an exception or a record once it is held
// again. Conversion stops at the first bad argument, before any engine work.
ResultRecord process(const ProcessArguments& a, const py::array& programEtalons) {
    // Both Samples have to live until the run is over: `given` takes only their raw pointers,
    // while their `keep` members own the memory behind them.
    const Samples series = samplesOf(a.series, "series", 1);
    const Samples etalons = samplesOf(a.etalons.is_none() ? programEtalons : a.etalons, "etalons", 2);
    GivenSamples given;
    given.series = series.data;
    given.length = series.rows;
    given.etalons = etalons.data;
    given.etalonCount = etalons.rows;
    given.etalonSize = etalons.columns;
    // Passed apart from the etalon size because rows read in place need not follow one another
    // directly in memory, as when the caller hands over every second row of an array.
    given.etalonStride = etalons.rowStride;
    given.tmin = wholeNumber(a.tmin, "tmin");
    given.tmax = wholeNumber(a.tmax, "tmax");
    // None leaves the field at its own default, as it does for the optional lists of the task
    // below.
    if (!a.pulses.is_none()) given.pulses = wholeNumber(a.pulses, "pulses");
    GivenTask task;
    task.taskCase = taskCode(a.task);
    task.lostData = wholeNumber(a.lostData, "lost_data");
    task.subsetProceeding = wholeNumber(a.subsetProceeding, "subset_proceeding");
    if (!a.candidates.is_none()) task.candidates = wholeNumbers(a.candidates, "candidates");
    if (!a.alphabets.is_none()) task.alphabets = wholeNumberGroups(a.alphabets, "alphabets");
    if (!a.subset.is_none()) task.subset = wholeNumbers(a.subset, "subset");
    if (!a.subsets.is_none()) task.subsets = wholeNumberGroups(a.subsets, "subsets");

    // The engine's message boxes only: no window, so no framebuffer to clear per call.
    MessageRecorder messages;
    // Declared after `messages`, so it is destroyed before the recorder it reports to.
    GivenRun run(messages);
    // The count is compared with this starting value, not with zero, so that failures from earlier
    // calls are not blamed on this one: 3 before and 3 after means that memory was not the cause.
    const long failedBefore = failedAllocationCount();
    GivenRunProblem problem;
    {
        // Nothing in this block may touch a Python object. The block ends before the problem is
        // examined because raising and building arrays need the GIL; `problem` is declared outside
        // to outlive it.
        py::gil_scoped_release released;
        problem = run.run(given, task);
    }
    if (problem.samples != GivenValue::None)
        throw py::value_error(std::string(nameOf(problem.samples)) + ": " + problem.text);
    if (problem.task != TaskValue::None) throw py::value_error(std::string(nameOf(problem.task)) + ": " + problem.text);
    if (problem.engine) {
        std::string why;
        for (const RecordedMessage& message : messages.messages) why += (why.empty() ? "" : "; ") + message.text;
        // Memory is told apart from other engine failures only by the count having moved; the
        // recorded messages serve as the text either way.
        if (failedAllocationCount() != failedBefore) {
            PyErr_SetString(PyExc_MemoryError, ("out of memory: " + why).c_str());
            throw py::error_already_set();
        }
        // pybind11 turns this into a Python RuntimeError.
        throw std::runtime_error("process: " + why);
    }
    // `run` ends with this call, so the record has to own copies of what it reads here.
    return resultRecord(run.series(), run.chains(), run.result());
}

}  // namespace

// The lambda holds its own reference to the etalon array, so the array lives as long as the
// function and serves each call that gives no etalons.
void bindProcess(py::module_& m, const py::array& programEtalons) {
    m.def(
        "process",
        [programEtalons](py::handle series, py::handle task, py::handle tmin, py::handle tmax, py::handle pulses,
                         py::handle etalons, py::handle candidates, py::handle alphabets, py::handle subset,
                         py::handle subsets, py::handle lostData, py::handle subsetProceeding) {
            return process({series, task, tmin, tmax, pulses, etalons, candidates, alphabets, subset, subsets, lostData,
                            subsetProceeding},
                           programEtalons);
        },
        py::arg("series"), py::kw_only(), py::arg("task"), py::arg("tmin"), py::arg("tmax"),
        py::arg("pulses") = py::none(), py::arg("etalons") = py::none(), py::arg("candidates") = py::none(),
        py::arg("alphabets") = py::none(), py::arg("subset") = py::none(), py::arg("subsets") = py::none(),
        py::arg("lost_data") = 0, py::arg("subset_proceeding") = 1, kProcessDoc);
}
