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
#include "cli/state_json.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"
#include "platform/printable_text.h"
#include "shell/processing_chain.h"
#include "shell/startup.h"
#include "state/app_state.h"

namespace {

struct RunOptions {
    int repeats = 1;
    bool progress = false;
};

// One JSON line, out at once: a reader sees each run as soon as it is done, and memory
// stays the same whatever the number of runs. False when standard output fails.
bool printLine(const nlohmann::ordered_json& record) {
    // Message texts are the program's own UTF-8; replace rather than fail on a cut one.
    const std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0;
}

// The engine reports a failed allocation in a message box, which here is a line of the
// output: a script is also told by the status.
bool ranOutOfMemory(long failedBefore, const std::vector<RecordedMessage>& messages) {
    if (failedAllocationCount() == failedBefore) return false;
    std::string texts;
    for (const RecordedMessage& message : messages) texts += (texts.empty() ? "" : "; ") + message.text;
    std::cerr << "brimolax-cli run: out of memory: " << printableText(texts) << '\n';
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
    HeadlessHost host(Rect{0, 0, image.size.width, image.size.height});
    AppState state;
    initAppState(state);
    const long failedBefore = failedAllocationCount();
    startAppState(host, state);
    int exitCode = kExitDone;
    if (const SettingsOutcome outcome = applySettings(host, settings, state); !outcome.error.empty()) {
        std::cerr << "brimolax-cli run: " << outcome.error << '\n';
        exitCode = outcome.noMemory ? kExitMachine : kExitUsage;
    } else if (ranOutOfMemory(failedBefore, host.messages)) {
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
            const ChainOutcome outcome = processNextData(host, state);
            const bool ran = outcome && outcome->status == ProcessingStatus::Ran;
            if (!printLine(describeRun(run, ran ? std::optional<int32_t>(outcome->result) : std::nullopt,
                                       host.messages, state))) {
                exitCode = failedOutput();
            } else if (ranOutOfMemory(failedBefore, host.messages)) {
                exitCode = kExitMachine;
            }
            if (progress) (*progress)(run, options.repeats);
        }
    }
    if (exitCode == kExitDone && image.path) {
        if (const std::string error = writeWindowImage(host, state, *image.path); !error.empty()) {
            std::cerr << "brimolax-cli run: --image: " << error << '\n';
            exitCode = kExitUsage;
        }
    }
    releaseAppState(host, state);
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
    addNumber(*command, "--repeat", options->repeats, "number of series to make and process, 0..1000000 (default 1)",
              0, 1000000);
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
