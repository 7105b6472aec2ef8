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
#include "cli/partial_file.h"
#include "cli/settings.h"
#include "cli/table_output.h"
#include "platform/file_replace.h"
#include "platform/headless/headless_host.h"
#include "shell/app_state.h"
#include "shell/simulation_command.h"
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
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::string shard;    // "I/N", with partial
    std::string partial;
};

// "I/N" with 1 <= I <= N: the slice to run.
bool parseShard(const std::string& text, long& slice, long& slices) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    auto number = [](const std::string& digits, long& value) {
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
    if (o.shard.empty() && o.partial.empty()) return "";
    if (o.partial.empty()) return "--shard: needs --partial FILE to write the slice's result to";
    if (o.shard.empty()) return "--partial: needs --shard I/N";
    if (!o.csv.empty()) return "--csv: a slice writes no table; merge the parts to get it";
    if (!parseShard(o.shard, slice, slices))
        return "--shard: '" + o.shard + "' is not I/N with 1 <= I <= N <= 9999999";
    return "";
}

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

// What a slice leaves for merge: its sums, with the table's axes and the program version
// folded into the fingerprint.
PartialResult partialResult(const SimulationSums& sums, long slice, long slices, const RestErrorHeader& table) {
    PartialResult p;
    p.version = BRIMOLAX_VERSION;
    p.fingerprint = fingerprintWithVersion(sums.fingerprint, p.version);
    p.slice = slice;
    p.slices = slices;
    p.first = sums.first;
    p.end = sums.end;
    p.total = sums.total;
    p.repeats = table.repeats;
    p.pulses.assign(table.wPulseValues, table.wPulseValues + table.wVariousPulses);
    p.levels.assign(table.lpNoiseLevel, table.lpNoiseLevel + table.wNoiseLevels);
    p.cells = sums.cells;
    return p;
}

int simulate(const CliSettings& settings, const SimulateOptions& options) {
    HeadlessHost host;
    AppState state;
    initAppState(state);
    startAppState(host, state);
    int exitCode = 0;
    long slice = 1, slices = 1;
    if (const std::string error = shardProblem(options, slice, slices); !error.empty()) {
        std::cerr << "brimolax-cli simulate: " << error << '\n';
        exitCode = 2;
    } else if (const std::string error = applySettings(host, settings, state); !error.empty()) {
        std::cerr << "brimolax-cli simulate: " << error << '\n';
        exitCode = 2;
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
        SimulationExecution execution{options.threads, std::ref(progress)};
        execution.slice = slice;
        execution.slices = slices;
        SimulationSums sums;
        execution.sums = &sums;
        const auto status = runStatisticalSimulation(host, values, execution, state);
        const RestErrorHeader* table = state.lpRestErrorHeader;
        if (status != SimulationStatus::Completed) {
            // The summary box comes first; what follows says why the run stopped.
            for (size_t i = 1; i < host.messages.size(); ++i) {
                std::string text = host.messages[i].text;
                std::replace(text.begin(), text.end(), '\n', ' ');
                std::cerr << "brimolax-cli simulate: " << text << '\n';
            }
            exitCode = 1;
        } else if (!options.partial.empty()) {
            const std::string failed =
                replaceFile(options.partial, formatPartialResult(partialResult(sums, slice, slices, *table)));
            if (!failed.empty()) {
                std::cerr << "brimolax-cli simulate: --partial: " << failed << '\n';
                exitCode = 1;
            }
        } else if (options.csv.empty()) {
            std::cout << csvTable(*table);
        } else if (const std::string failed = replaceFile(options.csv, csvTable(*table)); !failed.empty()) {
            std::cerr << "brimolax-cli simulate: --csv: " << failed << '\n';
            exitCode = 1;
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
    command->add_option("--threads", options->threads, "worker threads (default: all cores); same results for any")
        ->check(CLI::Range(1, 1024));
    command->add_option("--shard", options->shard,
                        "I/N: run only the I-th of N contiguous slices of the series order (1 <= I <= N), on its "
                        "own; with --partial");
    command->add_option("--partial", options->partial,
                        "with --shard: write the slice's partial result (exact sums per table cell) to this file "
                        "instead of the table; 'brimolax-cli merge' adds the N parts up");
    command->callback([settings, options, &exitCode] { exitCode = simulate(*settings, *options); });
}
