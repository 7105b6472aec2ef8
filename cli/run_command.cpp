#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/settings.h"
#include "cli/started_window.h"
#include "cli/state_json.h"
#include "detect/chain_table_csv.h"
#include "platform/file_replace.h"
#include "platform/printable_text.h"
#include "shell/commands/processing_chain.h"

namespace {

struct RunOptions {
    int repeats = 1;
    bool progress = false;
    std::string chainsCsv;  // where the chain table goes after the last run, when asked
};

// The output files, checked before any series is made; empty, or the message.
std::string checkOutputs(const RunOptions& options, const ImageOptions& image) {
    if (image.path) {
        if (const std::string error = checkImagePath(*image.path); !error.empty()) return "--image: " + error;
    }
    if (options.chainsCsv.empty()) return "";
    if (const std::string error = checkOutputFile(options.chainsCsv); !error.empty()) return "--chains-csv: " + error;
    if (image.path && sameFile(options.chainsCsv, *image.path))
        return "--image: " + printableText(*image.path) + ": the same file as --chains-csv";
    return "";
}

// One JSON line, out at once: a reader sees each run as soon as it is done, and memory
// stays the same whatever the number of runs. False when standard output fails.
bool printLine(const nlohmann::ordered_json& record) {
    // Message texts are the program's own UTF-8; replace rather than fail on a cut one.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0;
}

// The engine reports a failed allocation in a message box, which here is a line of the
// output: a script is also told by the status.
bool ranOutOfMemory(const StartedWindow& window) {
    const std::string failed = window.outOfMemory();
    if (failed.empty()) return false;
    std::cerr << "brimolax-cli run: " << failed << '\n';
    return true;
}

int failedOutput() {
    std::cerr << "brimolax-cli run: standard output: " << std::strerror(errno) << '\n';
    return kExitMachine;
}

// The headless window has the picture's size, so that its picture can be painted
// after the last run.
int runSeries(const CliSettings& settings, const RunOptions& options, const ImageOptions& image) {
    // A file that cannot be written is known before any series is made.
    if (const std::string error = checkOutputs(options, image); !error.empty()) {
        std::cerr << "brimolax-cli run: " << error << '\n';
        return kExitUsage;
    }
    StartedWindow window(Rect{0, 0, image.size.width, image.size.height});
    HeadlessHost& host = window.host;
    AppState& state = window.state;
    int exitCode = kExitDone;
    if (const SettingsOutcome outcome = applySettings(host, settings, state); !outcome.error.empty()) {
        // A setting refused because memory ran out while it was applied (its subsets
        // not stored, say) is the machine's failure, not the user's.
        const bool noMemory = outcome.noMemory || window.allocationFailed();
        std::cerr << "brimolax-cli run: " << (window.allocationFailed() ? window.outOfMemory() : outcome.error) << '\n';
        exitCode = noMemory ? kExitMachine : kExitUsage;
    } else if (ranOutOfMemory(window)) {
        exitCode = kExitMachine;
    } else if (!printLine(describeRun(0, std::nullopt, host.messages, state))) {
        exitCode = failedOutput();
    } else {
        std::unique_ptr<ProgressLine> progress;
        if (options.progress || standardErrorIsTerminal()) progress = std::make_unique<ProgressLine>("run");
        for (int run = 1; run <= options.repeats && exitCode == kExitDone; ++run) {
            // What the host records is the step's own: kept across runs it would grow
            // with --repeat.
            host.messages.clear();
            host.invalidations.clear();
            host.pending = {};
            const ChainOutcome step = processNextData(host, state);
            const bool ran = step && step->status == ProcessingStatus::Ran;
            if (!printLine(describeRun(run, ran ? std::optional<int32_t>(step->result) : std::nullopt, host.messages,
                                       state))) {
                exitCode = failedOutput();
            } else if (ranOutOfMemory(window)) {
                exitCode = kExitMachine;
            }
            if (progress) (*progress)(run, options.repeats);
        }
    }
    // The paths were checked before the runs: what fails now is the machine's.
    if (exitCode == kExitDone && (image.path || !options.chainsCsv.empty())) {
        std::vector<FileContents> files;
        const std::string table = state.lpChainsHeader ? chainTableCsv(*state.lpChainsHeader) : std::string();
        if (!options.chainsCsv.empty()) files.push_back({options.chainsCsv, table});
        std::string picture;
        std::string error;
        if (image.path) {
            error = windowImageBytes(host, state, *image.path, picture);
            if (!error.empty()) error = "--image: out of memory: " + error;
            files.push_back({*image.path, picture});
        }
        if (error.empty()) {
            error = replaceFiles(files);
            if (!error.empty()) {
                const bool tableFailed =
                    !options.chainsCsv.empty() && error.rfind(printableText(options.chainsCsv) + ": ", 0) == 0;
                error = (tableFailed ? "--chains-csv: " : "--image: ") + error;
            }
        }
        if (!error.empty()) {
            std::cerr << "brimolax-cli run: " << error << '\n';
            exitCode = kExitMachine;
        }
    }
    return exitCode;
}

}  // namespace

void addRunCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "run", "start up, apply the settings, then make and process N series; one JSON line per state");
    command->allow_extras();
    auto settings = std::make_shared<CliSettings>();
    auto options = std::make_shared<RunOptions>();
    auto image = std::make_shared<ImageOptions>();
    addSettingOptions(*command, *settings);
    addImageOptions(*command, *image);
    addNumber(*command, "--repeat", options->repeats, "number of series to make and process, 0..1000000 (default 1)", 0,
              1000000);
    command
        ->add_option("--chains-csv", options->chainsCsv,
                     "after the last run, write its chain table to FILE as CSV (the window's Save chain table as)")
        ->type_name("FILE")
        ->check(fileName());
    command->add_flag("--progress", options->progress,
                      "show progress on standard error (shown anyway when it is a terminal)");
    command->callback([command, settings, options, image, &exitCode] {
        if (const std::string extra = unexpectedArguments(*command); !extra.empty()) {
            std::cerr << "brimolax-cli run: " << extra << '\n';
            exitCode = kExitUsage;
            return;
        }
        exitCode = runSeries(*settings, *options, *image);
    });
}
