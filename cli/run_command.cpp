#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/settings.h"
#include "cli/started_window.h"
#include "cli/state_json.h"
#include "platform/file_replace.h"
#include "shell/commands/processing_chain.h"

namespace {

struct RunOptions {
    int repeats = 1;
    bool progress = false;
};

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
    // A picture that cannot be written is known before any series is made.
    if (image.path) {
        if (const std::string error = checkImagePath(*image.path); !error.empty()) {
            std::cerr << "brimolax-cli run: --image: " << error << '\n';
            return kExitUsage;
        }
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
    // The path was checked before the runs: what fails now is the machine's.
    if (exitCode == kExitDone && image.path) {
        std::string bytes;
        std::string error = windowImageBytes(host, state, *image.path, bytes);
        if (!error.empty()) error = "out of memory: " + error;
        if (error.empty()) error = replaceFiles({{*image.path, bytes}});
        if (!error.empty()) {
            std::cerr << "brimolax-cli run: --image: " << error << '\n';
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
