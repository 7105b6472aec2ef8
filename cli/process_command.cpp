// brimolax-cli process: a series given in a file (a recording, or samples made elsewhere)
// processed for a task, with the program's etalons or the etalons of another file; the
// restored chain and the candidate chains as one JSON line, as `run` prints them.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/etalon_groups.h"
#include "cli/given_run.h"
#include "cli/options.h"
#include "cli/program_etalons.h"
#include "cli/sample_files.h"
#include "cli/started_window.h"
#include "cli/state_json.h"
#include "platform/printable_text.h"

namespace {

const char kDescription[] =
    "process the series in a file (a recording, or samples made elsewhere) for a task, looking for the program's "
    "etalons or those of another file; prints the restored chain (\"found\") and the candidate chains (\"chains\") as "
    "one JSON line, as run prints them. The engine takes: a series of 1..32767 samples and 1..32767 etalons of one "
    "length n, every sample a whole number within 16 bits (-32768..32767); 1 <= tmin <= tmax <= 65535, n <= tmax and "
    "n no longer than the series; with --pulses, a number of pulses the series admits (those whose starts can lie "
    "tmin..tmax apart, the first pulse ending within tmax samples of the series' start and the last starting within "
    "tmax samples of its end); and samples small enough that no chain's distance leaves its 32-bit sums "
    "(the message says by how much to divide them)";

// The optionals tell an option that was left out from one given with any value; process refuses to
// go on without task, tmin and tmax. For the two file names and the required list, empty stands
// for not given.
struct ProcessOptions {
    std::string series;
    std::string etalons;
    std::optional<int> task;
    std::optional<int> tmin;
    std::optional<int> tmax;
    std::optional<int> pulses;
    int lostData = 0;
    std::vector<int> required;
    std::optional<std::string> alphabets;
    std::optional<std::string> subset;
    std::optional<std::string> subsets;
    int subsetProceeding = 1;
};

// The text may carry file names or option values typed by the user, so it goes through
// printableText before it reaches the terminal. Returning the status lets callers write "return
// refuse(...)".
int refuse(const std::string& text) {
    std::cerr << "brimolax-cli process: " << printableText(text) << '\n';
    return kExitUsage;
}

// Turns the task value a run complains about into the option the user typed. None has no option
// and gives an empty text, so process tests for it before calling.
const char* optionOf(TaskValue value) {
    switch (value) {
        case TaskValue::Task:
            return "--task";
        case TaskValue::LostData:
            return "--lost-data";
        case TaskValue::Candidates:
            return "--required";
        case TaskValue::Alphabets:
            return "--alphabets";
        case TaskValue::Subset:
            return "--subset";
        case TaskValue::Subsets:
            return "--subsets";
        case TaskValue::SubsetProceeding:
            return "--subset-proceeding";
        case TaskValue::None:
            break;
    }
    return "";
}

// The files are named by themselves, the numbers by their options.
std::string nameOf(GivenValue value, const ProcessOptions& o) {
    // With no etalon file given the program's own etalons are in use, so a complaint about them is
    // put under the option's name instead of an empty one.
    switch (value) {
        case GivenValue::Series:
            return o.series;
        case GivenValue::Etalons:
            return o.etalons.empty() ? "--etalons" : o.etalons;
        case GivenValue::Tmin:
            return "--tmin";
        case GivenValue::Tmax:
            return "--tmax";
        case GivenValue::Pulses:
            return "--pulses";
        case GivenValue::None:
            break;
    }
    return "";
}

// An absent option is no problem and leaves its groups empty, so process can call this for all
// three options without testing them first.
std::string readGroups(const char* option, const std::optional<std::string>& text, EtalonGroups& groups) {
    if (!text) return {};
    return parseEtalonGroups(option, *text, kGivenEtalonsLimit, groups);
}

// Goes from cheap to costly: missing options, group lists, files, then the started window and the
// run. What the arguments or files cause ends in kExitUsage; memory running out in the window or a
// failing standard output ends in kExitMachine.
int process(const ProcessOptions& o) {
    for (const auto& [given, option] :
         {std::pair{!o.series.empty(), "--series FILE"}, std::pair{o.task.has_value(), "--task T"},
          std::pair{o.tmin.has_value(), "--tmin N"}, std::pair{o.tmax.has_value(), "--tmax N"}})
        if (!given) return refuse(std::string(option) + " is required");
    // The loop above has returned unless task, tmin and tmax hold values, so from here on they are
    // dereferenced without a test.
    GivenTask task;
    task.taskCase = uint16_t(*o.task);
    task.lostData = o.lostData;
    // Left unset when no list was given, which keeps "no choice made" apart from an empty list.
    // The etalons stay in the order the user typed.
    if (!o.required.empty()) task.candidates.emplace(o.required.begin(), o.required.end());
    task.subsetProceeding = o.subsetProceeding;
    EtalonGroups alphabets, subset, subsets;
    // The braced list is built before the loop starts, so all three options are parsed first; when
    // several are wrong, the first in this order is the one reported.
    for (const std::string& problem :
         {readGroups("--alphabets", o.alphabets, alphabets), readGroups("--subset", o.subset, subset),
          readGroups("--subsets", o.subsets, subsets)})
        if (!problem.empty()) return refuse(problem);
    // This option shares the parser of the group lists, so more than one group can come back:
    // "1,2,3" is one group and is taken from subset[0] below, while "1,2;3" is two and stops here.
    if (subset.size() > 1) return refuse("--subset: one subset, etalon numbers separated by commas");
    task.alphabets.assign(alphabets.begin(), alphabets.end());
    if (!subset.empty()) task.subset.assign(subset[0].begin(), subset[0].end());
    task.subsets.assign(subsets.begin(), subsets.end());

    // Both files are read before the window is started, so a bad file is refused without the cost
    // of starting up. The tables are declared at this level because the run reads their samples
    // through pointers.
    SampleTable series, etalons;
    if (const std::string problem = readSampleFile(o.series, SampleShape::Column, series); !problem.empty())
        return refuse(problem);
    if (!o.etalons.empty()) {
        if (const std::string problem = readSampleFile(o.etalons, SampleShape::Rows, etalons); !problem.empty())
            return refuse(problem);
    }
    StartedWindow window;
    // Checked before the state is used: the etalons below are copied out of it, and the run works
    // on the same host.
    if (const std::string failed = window.outOfMemory(); !failed.empty()) {
        std::cerr << "brimolax-cli process: " << failed << '\n';
        return kExitMachine;
    }
    // The program's etalons can be had only from a started state, hence after the window. Count
    // and size become rows and columns, so the code below treats them like etalons read from a
    // file.
    if (o.etalons.empty()) {
        const EtalonTable program = etalonTable(window.state);
        etalons = {program.samples, program.count, program.size};
    }
    // Only pointers into the two tables are stored here, so series and etalons must stay alive and
    // unchanged until the run is over. The stride equals the etalon size because the rows lie one
    // after another with no gap.
    GivenSamples samples;
    samples.series = series.samples.data();
    samples.length = uint32_t(series.rows);
    samples.etalons = etalons.samples.data();
    samples.etalonCount = etalons.rows;
    samples.etalonSize = etalons.columns;
    samples.etalonStride = etalons.columns;
    samples.tmin = *o.tmin;
    samples.tmax = *o.tmax;
    samples.pulses = o.pulses;

    // Drops what was recorded while starting up, so that the reason put together after a failed
    // run holds this run's messages alone.
    window.host.messages.clear();
    GivenRun run(window.host);
    // A problem tied to the samples is reported under its file or option, one tied to the task
    // under its option. When it is tied to neither, the messages the host recorded are the
    // explanation, joined with "; ".
    if (const GivenRunProblem problem = run.run(samples, task)) {
        if (problem.samples != GivenValue::None) return refuse(nameOf(problem.samples, o) + ": " + problem.text);
        if (problem.task != TaskValue::None) return refuse(std::string(optionOf(problem.task)) + ": " + problem.text);
        std::string why;
        for (const RecordedMessage& message : window.host.messages) why += (why.empty() ? "" : "; ") + message.text;
        std::cerr << "brimolax-cli process: " << (window.allocationFailed() ? "out of memory: " : "")
                  << printableText(why) << '\n';
        return window.allocationFailed() ? kExitMachine : kExitUsage;
    }
    // An ordered object prints its keys in the order they are added: found, result, chains.
    nlohmann::ordered_json line;
    line["found"] = describeFound(run.series());
    line["result"] = run.result();
    line["chains"] = describeChains(run.chains());
    // An indent of -1 keeps the record on one line. The replace handler substitutes invalid UTF-8,
    // where the default one would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    // fwrite may do no more than fill the buffer, so an error such as a full disk can first show
    // in fflush; success is reported only after both.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::cerr << "brimolax-cli process: standard output: " << std::strerror(errno) << '\n';
        return kExitMachine;
    }
    return kExitDone;
}

}  // namespace

// The callback runs while the arguments are parsed, after this function has returned. It therefore
// shares ownership of the options, while exitCode is held by reference and must outlive the
// parsing.
void addProcessCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand("process", kDescription);
    // Leftover arguments are collected instead of making the parser throw, so the callback can
    // refuse them with this command's own message and status.
    command->allow_extras();
    auto o = std::make_shared<ProcessOptions>();
    command
        ->add_option("--series", o->series,
                     "the series: a text file of one value a line, or a one-dimensional NumPy .npy array (required)")
        ->type_name("FILE")
        ->check(fileName());
    command
        ->add_option("--etalons", o->etalons,
                     "the etalons: a text file of one etalon a line (values separated by commas or blanks), or a "
                     "two-dimensional .npy array, one etalon a row (default: the program's 20 etalons)")
        ->type_name("FILE")
        ->check(fileName());
    command
        ->add_option("--task", o->task,
                     "1 detection, 2 recognition, 4 joint detection and identification, 64 series processing, "
                     "48 alphabet recognition, 36 tuple detection, 40 tuple recognition (required)")
        ->type_name("T")
        ->transform(wholeNumberOf({std::begin(kGivenTasks), std::end(kGivenTasks)}));
    // Each option has its own range here; nothing in this function compares tmin with tmax, and
    // process passes both on to the run as given.
    addNumber(*command, "--tmin", o->tmin, "least distance between pulse starts, 1..65535 (required)", 1, 65535);
    addNumber(*command, "--tmax", o->tmax, "largest distance between pulse starts, 1..65535 (required)", 1, 65535);
    addNumber(*command, "--pulses", o->pulses,
              "the number of pulses when it is known, 1..65535 (default: unknown, only its bounds)", 1, 65535);
    addNumber(*command, "--lost-data", o->lostData,
              "lost data level in percent, 0..100: a pulse may have lost that much of its energy (default 0)", 0, 100);
    // The delimiter splits "1,5,7" into three values, and the transform is applied to each of
    // them.
    command
        ->add_option("--required", o->required,
                     "the etalons detection and recognition choose among, e.g. 1,5,7 (default: all, in order)")
        ->type_name("LIST")
        ->delimiter(',')
        ->transform(wholeNumberIn(1, kGivenEtalonsLimit));
    command->add_option("--alphabets", o->alphabets, "alphabet recognition: the alphabets, e.g. \"1,2;3,4\"")
        ->type_name("GROUPS");
    command->add_option("--subset", o->subset, "tuple detection: the tuple, e.g. 1,2,3")->type_name("LIST");
    command->add_option("--subsets", o->subsets, "tuple recognition: the tuples, e.g. \"1,2;3,4\"")
        ->type_name("GROUPS");
    addNumber(*command, "--subset-proceeding", o->subsetProceeding,
              "tuple processing with a known number of pulses: 1 the chain enters a tuple at its first etalon, 2 at "
              "any (default 1)",
              1, 2);
    command->callback([command, o, &exitCode] {
        if (const std::string extra = unexpectedArguments(*command); !extra.empty()) {
            std::cerr << "brimolax-cli process: " << extra << '\n';
            exitCode = kExitUsage;
            return;
        }
        exitCode = process(*o);
    });
}
