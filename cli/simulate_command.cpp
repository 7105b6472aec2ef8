// brimolax-cli simulate: the Statistical Simulation command with its dialogs answered
// from the command line, the error table printed as CSV.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/partial_file.h"
#include "cli/progress_line.h"
#include "cli/settings.h"
#include "cli/simulation_answer.h"
#include "cli/started_window.h"
#include "cli/window_picture.h"
#include "model/random_state.h"
#include "platform/file_replace.h"
#include "platform/headless/headless_host.h"
#include "platform/printable_text.h"
#include "shell/commands/simulation_command.h"
#include "shell/commands/statistics_display.h"
#include "shell/rules/graph_choice.h"
#include "shell/rules/noise_level.h"
#include "state/app_state.h"
#include "stats/error_table_csv.h"
#include "stats/rest_error_header.h"
#include "stats/simulation_run.h"

namespace {

// hardware_concurrency may return 0 when the number of cores is unknown; the maximum turns that
// into 1, so neither the default thread count nor the limit derived from it becomes 0.
unsigned cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// An empty string or optional means the option was not given. The graph, view and bounds start
// with their default words, so graphChoice can compare them without a separate case for absence.
struct SimulateOptions {
    LocationOptions location;
    std::string csv;
    std::string image;
    std::string size;
    std::string graph = "restoring";
    std::string view = "componentwise";
    std::string bounds = "on";
    std::optional<double> upperBound;
    int threads = int(cores());
    bool progress = false;
    std::string shard;  // "I/N", with partial
    std::string partial;
};

// "I/N" with 1 <= I <= N: the slice to run.
bool parseShard(const std::string& text, long& slice, long& slices) {
    // Splits at the first slash: "3/8" gives slice 3 of 8, while "1/2/3" leaves "2/3" as the
    // second part and fails on its slash.
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    auto number = [](const std::string& digits, long& value) {
        // Only digits are let through, so signs and blanks are refused, and at most seven of them,
        // so that std::stol cannot overflow even a 32-bit long.
        if (digits.empty() || digits.size() > 7 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stol(digits);
        return true;
    };
    return number(text.substr(0, slash), slice) && number(text.substr(slash + 1), slices) && slice >= 1 &&
           slice <= slices;
}

// The one-line reason the shard options do not fit together, or empty.
std::string shardProblem(const SimulateOptions& o, long& slice, long& slices) {
    // With neither option given, slice and slices keep the caller's values, and simulate starts
    // them at 1 and 1, a run of the whole series order as a single slice.
    if (o.shard.empty() && o.partial.empty()) return "";
    if (o.partial.empty()) return "--shard: needs --partial FILE to write the slice's result to";
    if (o.shard.empty()) return "--partial: needs --shard I/N";
    if (!o.csv.empty()) return "--csv: a slice writes no table; merge the parts to get it";
    if (!o.image.empty()) return "--image: a slice has no table to draw; merge the parts, then draw";
    // The text is parsed last, once the combination of options is known to make sense; on success
    // this fills in slice and slices for the caller.
    if (!parseShard(o.shard, slice, slices))
        return "--shard: '" + printableText(o.shard) + "' is not I/N with 1 <= I <= N <= 9999999";
    return "";
}

// The rule's one line for a bound the window's dialog would refuse; the text must be a
// number first, written in decimal: no blanks around it, no "nan", "inf" or hex.
std::string upperBoundProblem(const std::string& text) {
    char* end = nullptr;
    const double bound = std::strtod(text.c_str(), &end);
    // An empty text needs its own test, as strtod then stops at the end as well. "5x" fails
    // because reading stops early; " 5" and "0x10" are read to the end by strtod and fail on their
    // characters; "1e999" has only allowed characters but overflows to infinity, which isfinite
    // refuses.
    if (text.empty() || end != text.c_str() + text.size() ||
        text.find_first_not_of("0123456789+-.eE") != std::string::npos || !std::isfinite(bound))
        return "'" + printableText(text) + "' is not a number";
    return checkUpperBound(bound).text;
}

// What the statistics dialog sets when answered with these options, then the graph shown.
GraphChoice graphChoice(const SimulateOptions& o) {
    GraphChoice choice;
    // Restoring is what remains when neither other word matches. A misspelt word cannot fall
    // through to it, because the option accepts only the three names.
    choice.handlingCase = o.graph == "detection" ? 2 : o.graph == "recognition" ? 3 : 1;
    choice.viewCase = o.view == "summary" ? 2 : 1;
    choice.boundsIncluded = o.bounds == "on";
    // The flag tells whether a bound was given; the 0 stored below without one is only a filler.
    choice.fixedUpperBound = o.upperBound.has_value();
    choice.upperBound = o.upperBound.value_or(0);
    return choice;
}

// The statistics dialog answered with these options, then the graph shown. The bound
// was checked with the options.
void chooseGraph(Host& host, const SimulateOptions& o, AppState& state) {
    // The view and the choice must be in the state before showSimulationGraph is called, as the
    // state is all it gets to work from.
    state.wResultView = 2;
    setGraphChoice(graphChoice(o), state);
    showSimulationGraph(host, state);
}

// Every output of a completed run, all or none: the files are renamed into place only
// when each is complete, and the table goes to standard output only after them. What
// fails here is the machine's: the paths were checked before the run.
int writeOutputs(StartedWindow& window, const SimulateOptions& options, const PictureSize& pictureSize,
                 const SimulationSums& sums, long slice, long slices) {
    // Prints the problem and returns the machine's exit code, so each failing step can end the
    // function in a single return.
    auto failed = [](const std::string& problem) {
        std::cerr << "brimolax-cli simulate: " << problem << '\n';
        return kExitMachine;
    };
    AppState& state = window.state;
    const RestErrorHeader& table = *state.lpRestErrorHeader;
    // A slice writes its partial result and nothing else; shardProblem has already refused --csv
    // and --image beside it. The slice numbers go into the file along with the sums.
    if (!options.partial.empty()) {
        const std::string problem =
            replaceFiles({{options.partial, formatPartialResult(partialResult(sums, slice, slices, table))}});
        return problem.empty() ? kExitDone : failed("--partial: " + problem);
    }
    // Needed even when only an image was asked for, because the table then still goes to standard
    // output.
    const std::string csv = errorTableCsv(table);
    std::string picture;
    if (!options.image.empty()) {
        chooseGraph(window.host, options, state);
        // A graph that could not be prepared is not drawn.
        if (window.allocationFailed()) return failed("--image: " + window.outOfMemory());
        if (const std::string error = windowPictureBytes(state, pictureSize, options.image, picture); !error.empty())
            return failed("--image: out of memory: " + error);
    }
    std::vector<FileContents> files;
    if (!options.csv.empty()) files.push_back({options.csv, csv});
    if (!options.image.empty()) files.push_back({options.image, picture});
    if (const std::string problem = replaceFiles(files); !problem.empty()) {
        // Both files go through one replaceFiles call, so the option at fault is worked out from
        // the message: one that begins with the CSV path and a colon belongs to --csv, and the
        // rest are put down to --image. The path is passed through printableText to compare it in
        // the form the message is expected to use.
        const bool csvFailed = !options.csv.empty() && problem.rfind(printableText(options.csv) + ": ", 0) == 0;
        return failed((csvFailed ? "--csv: " : "--image: ") + problem);
    }
    // fwrite may only fill a buffer, so an error such as a full disk can first show when flushing;
    // both results are checked before the run counts as done.
    if (options.csv.empty() &&
        (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0))
        return failed(std::string("standard output: ") + std::strerror(errno));
    return kExitDone;
}

// Runs in stages with exitCode as the gate: each stage after the first chain starts only while it
// is still kExitDone. All the checks on options, settings and paths come before the run, which is
// the long part, and the outputs follow it.
int simulate(const CliSettings& settings, const SimulateOptions& options) {
    StartedWindow window;
    HeadlessHost& host = window.host;
    AppState& state = window.state;
    int exitCode = kExitDone;
    long slice = 1, slices = 1;
    if (const std::string error = shardProblem(options, slice, slices); !error.empty()) {
        std::cerr << "brimolax-cli simulate: " << error << '\n';
        exitCode = kExitUsage;
    } else if (const SettingsOutcome outcome = applySettings(host, settings, state); !outcome.error.empty()) {
        // A setting refused because memory ran out while it was applied (its subsets
        // not stored, say) is the machine's failure, not the user's.
        const bool noMemory = outcome.noMemory || window.allocationFailed();
        // When the window recorded a failed allocation its message replaces the setting's own,
        // since the refusal may be no more than a consequence of it.
        std::cerr << "brimolax-cli simulate: " << (window.allocationFailed() ? window.outOfMemory() : outcome.error)
                  << '\n';
        exitCode = noMemory ? kExitMachine : kExitUsage;
    } else if (const SettingsOutcome lacking = checkSimulationSelection(state); !lacking.error.empty()) {
        std::cerr << "brimolax-cli simulate: " << lacking.error << '\n';
        exitCode = kExitUsage;
    } else {
        // Before the run, not after hours of it.
        for (const auto& [option, path] :
             {std::pair{"--csv", &options.csv}, std::pair{"--partial", &options.partial}}) {
            // Skips options that were not given, and after one failure skips the rest, so only one
            // problem is printed.
            if (path->empty() || exitCode != kExitDone) continue;
            if (const std::string problem = checkOutputFile(*path); !problem.empty()) {
                std::cerr << "brimolax-cli simulate: " << option << ": " << problem << '\n';
                exitCode = kExitUsage;
            }
        }
    }
    PictureSize pictureSize;
    // Without --size, pictureSize keeps the values it was constructed with.
    if (exitCode == kExitDone && !options.size.empty()) {
        if (const std::string error = parsePictureSize(options.size, pictureSize); !error.empty()) {
            std::cerr << "brimolax-cli simulate: --size: " << error << '\n';
            exitCode = kExitUsage;
        }
    }
    if (exitCode == kExitDone && !options.image.empty()) {
        // Before the run: hours of work must not end in a picture that cannot be written.
        if (const std::string error = checkImagePath(options.image); !error.empty()) {
            std::cerr << "brimolax-cli simulate: --image: " << error << '\n';
            exitCode = kExitUsage;
        } else if (!options.csv.empty() && sameFile(options.csv, options.image)) {
            // Both outputs are renamed into place, so on a shared path one would replace the
            // other.
            std::cerr << "brimolax-cli simulate: --image: " << printableText(options.image)
                      << ": the same file as --csv\n";
            exitCode = kExitUsage;
        }
    }
    if (exitCode == kExitDone) {
        // Runs after the settings are applied, on the same state. A problem carries the field it
        // concerns, which optionNaming turns into options such as --from or --noise-steps.
        if (const SettingProblem problem = answerSimulationDialogs(options.location, state)) {
            std::cerr << "brimolax-cli simulate: " << optionNaming(problem.field) << ": " << problem.text << '\n';
            exitCode = kExitUsage;
        }
    }
    if (exitCode == kExitDone) {
        // Starts as a function that does nothing, because calling an empty std::function would
        // throw. It is replaced by a progress line when one was asked for or when standard error
        // is a terminal.
        std::function<void(long, long)> progress = [](long, long) {};
        if (options.progress || standardErrorIsTerminal()) progress = ProgressLine("simulate");
        SimulationSums sums;
        std::string why;
        // The threads, the slice and the progress function travel together; sums is filled for
        // writeOutputs and why holds the reason on failure. By this point the input has been
        // checked, so a failure is given the machine's exit code.
        if (!runAnsweredSimulation(window, {unsigned(options.threads), slice, slices, progress}, sums, why)) {
            std::cerr << "brimolax-cli simulate: " << why << '\n';
            exitCode = kExitMachine;
        } else {
            exitCode = writeOutputs(window, options, pictureSize, sums, slice, slices);
        }
    }
    return exitCode;
}

}  // namespace

// Only declares the command; the work happens in the callback once parsing has succeeded. The
// callback stores its result through the reference to exitCode, so the caller's variable must
// still exist when the arguments are parsed.
void addSimulateCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "simulate", "run a statistical simulation over pulse counts and noise levels; the error table as CSV");
    // Lets leftover arguments through the parser so that the callback can report them in this
    // command's own one-line form and with its own exit code.
    command->allow_extras();
    // The options refer to fields of these two objects after this function has returned. The
    // callback holds copies of both shared pointers, which keeps the objects alive as long as the
    // command.
    auto settings = std::make_shared<CliSettings>();
    auto options = std::make_shared<SimulateOptions>();
    addSettingOptions(*command, *settings);
    addLocationOptions(*command, options->location);
    command->add_option("--csv", options->csv, "write the table to FILE instead of standard output")
        ->type_name("FILE")
        ->check(fileName());
    // The pointer is kept because the picture options below need it: each is refused when given
    // without --image.
    CLI::Option* image = command
                             ->add_option("--image", options->image,
                                          "after the run, write the error graphs as the window shows them to FILE "
                                          "(.png, .bmp, .pcx, .svg or .pdf)")
                             ->type_name("FILE")
                             ->check(fileName());
    command->add_option("--size", options->size, "picture size WIDTHxHEIGHT (default 1280x1024)")
        ->type_name("WxH")
        ->needs(image);
    command
        ->add_option("--graph", options->graph,
                     "error shown (handling case): restoring (default), detection, recognition")
        ->type_name("restoring|detection|recognition")
        ->check(CLI::IsMember({"restoring", "detection", "recognition"}).description(""))
        ->needs(image);
    command
        ->add_option("--view", options->view,
                     "view case: componentwise (default, one curve per pulse count) or summary")
        ->type_name("componentwise|summary")
        ->check(CLI::IsMember({"componentwise", "summary"}).description(""))
        ->needs(image);
    command
        ->add_option("--bounds", options->bounds, "recognition graphs with the two bound curves: on (default) or off")
        ->type_name("on|off")
        ->check(CLI::IsMember({"on", "off"}).description(""))
        ->needs(image);
    char upperBounds[40];
    // %g writes at most 13 characters for a double, so two of them with the dots and the final
    // zero fit into the 40 bytes.
    std::snprintf(upperBounds, sizeof upperBounds, "%g..%g", kLeastUpperBound, kLargestUpperBound);
    // The validator sees the text as typed, before it is converted to a double, which is how
    // upperBoundProblem can refuse forms that the conversion might accept.
    command
        ->add_option(
            "--upper-bound", options->upperBound,
            std::string("fixed upper bound of the value axis, ") + upperBounds + " (default: fitted to the data)")
        ->type_name("X")
        ->check(CLI::Validator(upperBoundProblem, ""))
        ->needs(image);
    // Threads beyond a few per core only cost memory (each holds its series).
    const long long most = 4LL * cores();
    // The limit follows the machine: with 8 cores, 1 to 32 threads are accepted and 8 is the
    // default.
    addNumber(*command, "--threads", options->threads,
              "processing threads, 1.." + std::to_string(most) + " (default: one per core)", 1, most);
    // Taken as plain text here; its form and its fit with --partial, --csv and --image are checked
    // together in shardProblem.
    command
        ->add_option("--shard", options->shard,
                     "run only the I-th of N contiguous slices of the series order (1 <= I <= N), on its own, "
                     "from the inputs alone; needs --partial")
        ->type_name("I/N");
    command
        ->add_option("--partial", options->partial,
                     "with --shard: write the slice's partial result (exact sums per table cell, a fingerprint "
                     "of the inputs) to FILE instead of the table; 'brimolax-cli merge' adds the N parts up")
        ->type_name("FILE")
        ->check(fileName());
    command->add_flag("--progress", options->progress,
                      "show progress on standard error (shown anyway when it is a terminal)");
    command->callback([command, settings, options, &exitCode] {
        // Leftover arguments end the command before any window is started or any setting applied.
        if (const std::string extra = unexpectedArguments(*command); !extra.empty()) {
            std::cerr << "brimolax-cli simulate: " << extra << '\n';
            exitCode = kExitUsage;
            return;
        }
        exitCode = simulate(*settings, *options);
    });
}
