// A whole statistical simulation as the menu runs it: detection with a known number of
// whole pulses on the default 1200-sample geometry, 6 to 10 pulses, 29 noise levels from
// 0 in steps of 5, 100 repeats (14,500 series); with one worker thread and with two, in
// the same run, and with one per core. The series and the results are the same either way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/headless/headless_host.h"
#include "resources/command_ids.h"
#include "shell/commands/simulation_command.h"
#include "shell/commands/startup.h"
#include "shell/window/command_handler.h"
#include "state/app_state.h"
#include "stats/rest_error_header.h"

namespace {
std::vector<int32_t> tableFigures(const RestErrorHeader& t) {
    std::vector<int32_t> all;
    for (int32_t** table : {t.lpErrors, t.lpDetectionErrors, t.lpRecognitionErrors})
        for (int k = 0; k < t.wNoiseLevels; ++k) all.insert(all.end(), table[k], table[k] + t.wVariousPulses);
    return all;
}

void WholeSimulation(benchmark::State& state) {
    const unsigned threads =
        state.range(0) > 0 ? unsigned(state.range(0)) : std::max(1u, std::thread::hardware_concurrency());
    SimulationDialogValues values;
    values.dwSeriesLengthInput = 1200;
    values.wTminInput = 40;
    values.wTmaxInput = 181;
    values.wSavedEnergyMakingInput = 100;
    values.wSavedEnergyProcessingInput = 100;
    values.wMinPulsesInput = 6;
    values.wMaxPulsesInput = 10;
    values.wPulsesIncrement = 1;
    values.wNoiseInitialLevel = 0;
    values.wNoiseSteps = 29;
    values.wNoiseIncrement = 5;
    values.wRepeats = 100;
    for (auto _ : state) {
        HeadlessHost host;
        AppState app;
        initAppState(app);
        startAppState(host, app);
        onCommand(host, kMenuTaskDetection, app);
        runStatisticalSimulation(host, values, {threads, nullptr}, app);
        if (!app.lpRestErrorHeader || !app.lpRestErrorHeader->ifComplete) {
            state.SkipWithError("run stopped");
        } else {
            // Every thread count must give the figures of the first run, bit for bit.
            static std::vector<int32_t> first;
            const std::vector<int32_t> figures = tableFigures(*app.lpRestErrorHeader);
            if (first.empty()) first = figures;
            if (figures != first) state.SkipWithError("figures differ from the first run's");
        }
        releaseAppState(host, app);
    }
    state.counters["threads"] = threads;
    state.counters["series/s"] = benchmark::Counter(5.0 * 29 * 100, benchmark::Counter::kIsIterationInvariantRate);
}
}  // namespace

// Arg 0: one thread per core.
BENCHMARK(WholeSimulation)->Arg(1)->Arg(2)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
