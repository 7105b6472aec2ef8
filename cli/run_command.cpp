#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/image_output.h"
#include "cli/settings.h"
#include "cli/state_json.h"
#include "platform/file_replace.h"
#include "platform/headless/headless_host.h"
#include "shell/app_state.h"
#include "shell/processing_chain.h"
#include "shell/startup.h"

namespace {

std::string line(const nlohmann::ordered_json& record) {
    // Message texts are the program's own UTF-8; replace rather than fail on a cut one.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

// The whole output is kept until every run has worked, so a failing run prints nothing
// on standard output. The headless window has the picture's size, so that its picture
// can be painted afterwards.
int runSeries(const CliSettings& settings, int repeats, const ImageOptions& image) {
    // A picture that cannot be written is known before any series is made.
    if (image.path) {
        if (const std::string error = checkOutputFile(*image.path); !error.empty()) {
            std::cerr << "brimolax-cli run: --image: " << error << '\n';
            return 2;
        }
    }
    HeadlessHost host(Rect{0, 0, image.width, image.height});
    AppState state;
    initAppState(state);
    startAppState(host, state);
    int exitCode = 0;
    std::string output;
    if (const std::string error = applySettings(host, settings, state); !error.empty()) {
        std::cerr << "brimolax-cli run: " << error << '\n';
        exitCode = 2;
    } else {
        output += line(describeRun(0, std::nullopt, host.messages, state));
        for (int run = 1; run <= repeats; ++run) {
            host.messages.clear();
            const ProcessingOutcome outcome = processNextData(host, state);
            const bool ran = outcome.status == ProcessingStatus::Ran;
            output += line(describeRun(run, ran ? std::optional<int32_t>(outcome.result) : std::nullopt,
                                       host.messages, state));
        }
    }
    if (exitCode == 0) std::cout << output << std::flush;
    if (exitCode == 0 && image.path) {
        if (const std::string error = writeWindowImage(host, state, *image.path); !error.empty()) {
            std::cerr << "brimolax-cli run: --image: " << error << '\n';
            exitCode = 2;
        }
    }
    releaseAppState(host, state);
    return exitCode;
}

}  // namespace

void addRunCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "run", "start up, apply the settings, then make and process N series; one JSON line per state");
    auto settings = std::make_shared<CliSettings>();
    auto repeats = std::make_shared<int>(1);
    auto image = std::make_shared<ImageOptions>();
    addSettingOptions(*command, *settings);
    addImageOptions(*command, *image);
    command->add_option("--repeat", *repeats, "number of series to make and process (default 1)")
        ->check(CLI::Range(0, 1000000));
    command->callback([settings, repeats, image, &exitCode] { exitCode = runSeries(*settings, *repeats, *image); });
}
