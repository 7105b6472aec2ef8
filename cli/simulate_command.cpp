// brimolax-cli simulate: the Statistical Simulation command with its dialogs answered
// from the command line, the error table printed as CSV.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "cli/commands.h"
#include "cli/settings.h"
#include "cli/window_picture.h"
#include "platform/file_replace.h"
#include "platform/headless/headless_host.h"
#include "shell/app_state.h"
#include "shell/simulation_command.h"
#include "shell/statistics_display.h"
#include "shell/startup.h"
#include "stats/rest_error_header.h"

namespace {

struct SimulateOptions {
    int from = 0;
    int to = 0;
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
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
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

// The two dialogs answered: 105 with what it shows for the settings, 110 with the options
// given and what it shows for the rest.
SimulationDialogValues dialogValues(const SimulateOptions& o, AppState& state) {
    state.dwSeriesLengthInput = state.dwSeriesLengthRequested;
    state.wTminInput = state.wTmin;
    state.wTmaxInput = state.wTmax;
    state.wSavedEnergyMakingInput = state.wSavedEnergyMaking;
    state.wSavedEnergyProcessingInput = state.wSavedEnergyProcessing;
    state.dwEtalonNumberInput = state.dwEtalonNumber;
    proposeSimulationPulses(state);

    SimulationDialogValues v;
    v.dwSeriesLengthInput = state.dwSeriesLengthInput;
    v.wTminInput = state.wTminInput;
    v.wTmaxInput = state.wTmaxInput;
    v.wSavedEnergyMakingInput = state.wSavedEnergyMakingInput;
    v.wSavedEnergyProcessingInput = state.wSavedEnergyProcessingInput;
    v.wMinPulsesInput = uint16_t(o.from);
    v.wMaxPulsesInput = uint16_t(o.to);
    v.wPulsesIncrement = uint16_t(o.increment.value_or(state.wPulsesIncrement));
    v.wNoiseInitialLevel = uint16_t(o.noiseInitial.value_or(state.wNoiseInitialLevel));
    v.wNoiseSteps = uint16_t(o.noiseSteps.value_or(state.wNoiseSteps));
    v.wNoiseIncrement = uint16_t(o.noiseIncrement.value_or(state.wNoiseIncrement));
    v.wRepeats = uint16_t(o.repeats.value_or(state.wRepeats));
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

// Written beside the target and renamed over it, so an interrupted run never leaves a
// half-written table under the final name.
bool writeFileAtomically(const std::string& path, const std::string& text) {
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool written = true;
    for (size_t done = 0; done < text.size() && written;) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) written = false;
        else done += size_t(n);
    }
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

// "done / total series, elapsed, time left", at most once a second and at the end;
// rewritten in place on a terminal.
class ProgressLine {
public:
    void operator()(long done, long total) {
        const auto now = std::chrono::steady_clock::now();
        if (done != total && now - shown_ < std::chrono::seconds(1)) return;
        shown_ = now;
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        const double left = done > 0 ? elapsed * double(total - done) / double(done) : 0.0;
        std::fprintf(stderr, "%ssimulate: %ld / %ld series, elapsed %.0f s, left %.0f s%s", terminal_ ? "\r" : "",
                     done, total, elapsed, left, terminal_ && done != total ? "" : "\n");
        std::fflush(stderr);
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown_{};
    bool terminal_ = isatty(STDERR_FILENO) != 0;
};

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
    int exitCode = 0;
    if (const std::string error = applySettings(host, settings, state); !error.empty()) {
        std::cerr << "brimolax-cli simulate: " << error << '\n';
        exitCode = 2;
    }
    PictureSize pictureSize;
    if (exitCode == 0 && !options.size.empty()) {
        if (const std::string error = parsePictureSize(options.size, pictureSize); !error.empty()) {
            std::cerr << "brimolax-cli simulate: --size: " << error << '\n';
            exitCode = 2;
        }
    }
    if (exitCode == 0 && !options.image.empty()) {
        // Before the run: hours of work must not end in a picture that cannot be written.
        if (const std::string error = checkOutputFile(options.image); !error.empty()) {
            std::cerr << "brimolax-cli simulate: --image: " << error << '\n';
            exitCode = 2;
        }
    }
    SimulationDialogValues values;
    if (exitCode == 0) {
        commitSimulationEnergyLevels(state);
        values = dialogValues(options, state);
        const SimulationValueProblem problem = checkSimulationValues(values, state.wEtalonSize);
        if (problem.value != SimulationValue::None) {
            std::cerr << "brimolax-cli simulate: " << optionOf(problem.value) << ": " << problem.text << '\n';
            exitCode = 2;
        }
    }
    if (exitCode == 0) {
        host.messages.clear();
        ProgressLine progress;
        runStatisticalSimulation(host, values, {options.threads, std::ref(progress)}, state);
        const RestErrorHeader* table = state.lpRestErrorHeader;
        if (!table || !table->ifComplete) {
            // The summary box comes first; what follows says why the run stopped.
            for (size_t i = 1; i < host.messages.size(); ++i) {
                std::string text = host.messages[i].text;
                std::replace(text.begin(), text.end(), '\n', ' ');
                std::cerr << "brimolax-cli simulate: " << text << '\n';
            }
            exitCode = 1;
        } else {
            if (options.csv.empty()) {
                std::cout << csvTable(*table);
            } else if (!writeFileAtomically(options.csv, csvTable(*table))) {
                std::cerr << "brimolax-cli simulate: --csv: cannot write " << options.csv << '\n';
                exitCode = 1;
            }
            if (!options.image.empty()) {
                chooseGraph(host, options, state);
                if (const std::string error = writeWindowPicture(state, pictureSize, options.image); !error.empty()) {
                    std::cerr << "brimolax-cli simulate: --image: " << error << '\n';
                    exitCode = 2;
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
    auto settings = std::make_shared<CliSettings>();
    auto options = std::make_shared<SimulateOptions>();
    addSettingOptions(*command, *settings);
    command->add_option("--from", options->from, "least number of pulses")->required()->check(CLI::Range(0, 65535));
    command->add_option("--to", options->to, "largest number of pulses")->required()->check(CLI::Range(0, 65535));
    command->add_option("--incr", options->increment, "step of the number of pulses (0 is taken as 1)")
        ->check(CLI::Range(0, 65535));
    command->add_option("--noise-initial", options->noiseInitial, "first noise level (default 0)")
        ->check(CLI::Range(0, 65535));
    command->add_option("--noise-steps", options->noiseSteps, "number of noise levels (default 29)")
        ->check(CLI::Range(0, 65535));
    command->add_option("--noise-incr", options->noiseIncrement, "noise level step (default 5)")
        ->check(CLI::Range(0, 65535));
    command->add_option("--repeats", options->repeats, "series per pulse count and noise level (default 100)")
        ->check(CLI::Range(0, 65535));
    command->add_option("--csv", options->csv, "write the table to this file instead of standard output");
    CLI::Option* image = command->add_option(
        "--image", options->image, "after the run, write the error graphs as the window shows them to this PNG file");
    command->add_option("--size", options->size, "picture size WIDTHxHEIGHT (default 1280x1024)")->needs(image);
    command->add_option("--graph", options->graph, "error shown (handling case): restoring (default), detection, recognition")
        ->check(CLI::IsMember({"restoring", "detection", "recognition"}))
        ->needs(image);
    command->add_option("--view", options->view, "view case: componentwise (default, one curve per pulse count) or summary")
        ->check(CLI::IsMember({"componentwise", "summary"}))
        ->needs(image);
    command->add_option("--bounds", options->bounds, "recognition graphs with the two bound curves: on (default) or off")
        ->check(CLI::IsMember({"on", "off"}))
        ->needs(image);
    command->add_option("--upper-bound", options->upperBound, "fixed upper bound of the value axis, 0.001..1000 (default: fitted to the data)")
        ->check(CLI::Range(0.001, 1000.0))
        ->needs(image);
    command->add_option("--threads", options->threads, "processing threads (default: all cores)")
        ->check(CLI::Range(1, 1024));
    command->callback([settings, options, &exitCode] { exitCode = simulate(*settings, *options); });
}
