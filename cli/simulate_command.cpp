// brimolax-cli simulate: the Statistical Simulation command with its dialogs answered
// from the command line, the error table printed as CSV.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "cli/commands.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/settings.h"
#include "cli/window_picture.h"
#include "model/random_state.h"
#include "platform/file_replace.h"
#include "platform/headless/headless_host.h"
#include "platform/printable_text.h"
#include "shell/setting_changes.h"
#include "shell/simulation_command.h"
#include "shell/startup.h"
#include "shell/statistics_display.h"
#include "state/app_state.h"
#include "stats/rest_error_header.h"

namespace {

unsigned cores() { return std::max(1u, std::thread::hardware_concurrency()); }

struct SimulateOptions {
    std::optional<int> from;
    std::optional<int> to;
    std::optional<int> increment;
    std::optional<int> noiseInitial;
    std::optional<int> noiseSteps;
    std::optional<int> noiseIncrement;
    std::optional<int> repeats;
    std::string csv;
    std::string image;
    std::string size;
    std::string graph = "restoring";
    std::string view = "componentwise";
    std::string bounds = "on";
    std::optional<double> upperBound;
    int threads = int(cores());
};

const char* optionOf(SimulationValue value) {
    switch (value) {
        case SimulationValue::SeriesLength: return "--length";
        case SimulationValue::Tmin: return "--tmin";
        case SimulationValue::Tmax: return "--tmax";
        case SimulationValue::SavedEnergyMaking:
        case SimulationValue::SavedEnergyProcessing: return "--lost-data";
        case SimulationValue::FromPulses: return "--from";
        case SimulationValue::ToPulses: return "--to";
        case SimulationValue::NoiseInitialLevel: return "--noise-initial";
        case SimulationValue::NoiseSteps: return "--noise-steps";
        case SimulationValue::NoiseIncrement: return "--noise-incr";
        case SimulationValue::Repeats: return "--repeats";
        case SimulationValue::None: break;
    }
    return "";
}

// The two dialogs answered: what they propose for the settings, with the options given.
SimulationDialogValues dialogValues(const SimulateOptions& o, AppState& state) {
    SimulationDialogValues v = proposeSimulationValues(state);
    v.wMinPulsesInput = uint16_t(o.from.value_or(v.wMinPulsesInput));
    v.wMaxPulsesInput = uint16_t(o.to.value_or(v.wMaxPulsesInput));
    v.wPulsesIncrement = uint16_t(o.increment.value_or(v.wPulsesIncrement));
    v.wNoiseInitialLevel = uint16_t(o.noiseInitial.value_or(v.wNoiseInitialLevel));
    v.wNoiseSteps = uint16_t(o.noiseSteps.value_or(v.wNoiseSteps));
    v.wNoiseIncrement = uint16_t(o.noiseIncrement.value_or(v.wNoiseIncrement));
    v.wRepeats = uint16_t(o.repeats.value_or(v.wRepeats));
    return v;
}

std::string csvTable(const RestErrorHeader& t) {
    std::ostringstream out;
    out << "pulses,noise,restoring,detection,recognition\n";
    for (int j = 0; j < t.wVariousPulses; ++j)
        for (int k = 0; k < t.wNoiseLevels; ++k)
            out << t.wPulseValues[j] << ',' << t.lpNoiseLevel[k] << ',' << t.lpErrors[k][j] << ','
                << t.lpDetectionErrors[k][j] << ',' << t.lpRecognitionErrors[k][j] << '\n';
    return out.str();
}

// What the statistics dialog sets when answered with these options, then the graph shown.
void chooseGraph(Host& host, const SimulateOptions& o, AppState& state) {
    state.wResultView = 2;
    state.dwHandlingCase = o.graph == "detection" ? 2 : o.graph == "recognition" ? 3 : 1;
    state.dwViewCase = o.view == "summary" ? 2 : 1;
    state.dwBoundsIncluded = o.bounds == "on" ? 1 : 0;
    state.dwFixedUpperBound = o.upperBound ? 1 : 0;
    if (o.upperBound) state.UpperBound = *o.upperBound;
    showSimulationGraph(host, state);
}

int simulate(const CliSettings& settings, const SimulateOptions& options) {
    HeadlessHost host;
    AppState state;
    initAppState(state);
    startAppState(host, state);
    int exitCode = kExitDone;
    if (const SettingsOutcome outcome = applySettings(host, settings, state); !outcome.error.empty()) {
        std::cerr << "brimolax-cli simulate: " << outcome.error << '\n';
        exitCode = outcome.noMemory ? kExitMachine : kExitUsage;
    } else if (!options.csv.empty()) {
        // Before the run, not after hours of it.
        if (const std::string problem = checkOutputFile(options.csv); !problem.empty()) {
            std::cerr << "brimolax-cli simulate: --csv: " << problem << '\n';
            exitCode = kExitUsage;
        }
    }
    PictureSize pictureSize;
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
        }
    }
    SimulationDialogValues values;
    if (exitCode == kExitDone) {
        commitSimulationEnergyLevels(state);
        values = dialogValues(options, state);
        const SimulationValueProblem problem = checkSimulationValues(values, state.wEtalonSize);
        if (problem.value != SimulationValue::None) {
            std::cerr << "brimolax-cli simulate: " << optionOf(problem.value) << ": " << problem.text << '\n';
            exitCode = kExitUsage;
        }
    }
    if (exitCode == kExitDone) {
        host.messages.clear();
        ProgressLine progress("simulate");
        runStatisticalSimulation(host, values, {unsigned(options.threads), std::ref(progress)}, state);
        const RestErrorHeader* table = state.lpRestErrorHeader;
        if (!table || !table->ifComplete) {
            // The values were checked, so what stops a run is the machine (memory). The
            // summary box comes first; what follows says why the run stopped.
            for (size_t i = 1; i < host.messages.size(); ++i) {
                std::cerr << "brimolax-cli simulate: " << printableText(host.messages[i].text) << '\n';
            }
            exitCode = kExitMachine;
        } else {
            if (options.csv.empty()) {
                const std::string text = csvTable(*table);
                if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
                    std::cerr << "brimolax-cli simulate: standard output: " << std::strerror(errno) << '\n';
                    exitCode = kExitMachine;
                }
            } else if (const std::string problem = replaceFile(options.csv, csvTable(*table)); !problem.empty()) {
                std::cerr << "brimolax-cli simulate: --csv: " << problem << '\n';
                exitCode = kExitMachine;
            }
            if (exitCode == kExitDone && !options.image.empty()) {
                chooseGraph(host, options, state);
                if (const std::string error = writeWindowPicture(state, pictureSize, options.image); !error.empty()) {
                    std::cerr << "brimolax-cli simulate: --image: " << error << '\n';
                    exitCode = kExitUsage;
                }
            }
        }
    }
    releaseAppState(host, state);
    return exitCode;
}

}  // namespace

void addSimulateCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "simulate", "run a statistical simulation over pulse counts and noise levels; the error table as CSV");
    command->allow_extras();
    auto settings = std::make_shared<CliSettings>();
    auto options = std::make_shared<SimulateOptions>();
    addSettingOptions(*command, *settings);
    const std::string maxNoise = std::to_string(kMaxNoiseLevel);
    addNumber(*command, "--from", options->from, "least number of pulses (default: as the dialog proposes)", 0,
              65535);
    addNumber(*command, "--to", options->to, "largest number of pulses (default: as the dialog proposes)", 0, 65535);
    addNumber(*command, "--incr", options->increment, "step of the number of pulses, 0 is taken as 1 (default 1)", 0,
              65535);
    addNumber(*command, "--noise-initial", options->noiseInitial, "first noise level, 0.." + maxNoise + " (default 0)",
              0, 65535);
    addNumber(*command, "--noise-steps", options->noiseSteps, "number of noise levels, 1..65535 (default 29)", 0,
              65535);
    addNumber(*command, "--noise-incr", options->noiseIncrement,
              "noise level step; every level stays within 0.." + maxNoise + " (default 5)", 0, 65535);
    addNumber(*command, "--repeats", options->repeats, "series per pulse count and noise level, 1..65535 (default 100)",
              0, 65535);
    command->add_option("--csv", options->csv, "write the table to FILE instead of standard output")
        ->type_name("FILE");
    CLI::Option* image = command->add_option(
        "--image", options->image, "after the run, write the error graphs as the window shows them to this PNG file")
        ->type_name("FILE");
    command->add_option("--size", options->size, "picture size WIDTHxHEIGHT (default 1280x1024)")
        ->type_name("WxH")
        ->needs(image);
    command->add_option("--graph", options->graph, "error shown (handling case): restoring (default), detection, recognition")
        ->type_name("restoring|detection|recognition")
        ->check(CLI::IsMember({"restoring", "detection", "recognition"}).description(""))
        ->needs(image);
    command->add_option("--view", options->view, "view case: componentwise (default, one curve per pulse count) or summary")
        ->type_name("componentwise|summary")
        ->check(CLI::IsMember({"componentwise", "summary"}).description(""))
        ->needs(image);
    command->add_option("--bounds", options->bounds, "recognition graphs with the two bound curves: on (default) or off")
        ->type_name("on|off")
        ->check(CLI::IsMember({"on", "off"}).description(""))
        ->needs(image);
    command->add_option("--upper-bound", options->upperBound, "fixed upper bound of the value axis, 0.001..1000 (default: fitted to the data)")
        ->type_name("X")
        ->check(CLI::Range(0.001, 1000.0).description(""))
        ->needs(image);
    // Threads beyond a few per core only cost memory (each holds its series).
    const long long most = 4LL * cores();
    addNumber(*command, "--threads", options->threads,
              "processing threads, 1.." + std::to_string(most) + " (default: one per core)", 1, most);
    command->callback([command, settings, options, &exitCode] {
        if (const std::string extra = unexpectedArguments(*command); !extra.empty()) {
            std::cerr << "brimolax-cli simulate: " << extra << '\n';
            exitCode = kExitUsage;
            return;
        }
        exitCode = simulate(*settings, *options);
    });
}
