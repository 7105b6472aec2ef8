// A given series processed the way `process` in the Python module and `brimolax-cli
// process` run it (cli/given_run.h): the series make_series(series_type=T, task=4) makes,
// the program's 20 etalons, joint detection and identification, the number of pulses
// known or not. bench/python_process.py times the Python call on the very same series
// against this, so the ratio is the call's own cost: the values' checks, the results
// copied into arrays.
#include <benchmark/benchmark.h>

#include "cli/given_run.h"
#include "cli/program_etalons.h"
#include "cli/settings.h"
#include "cli/started_window.h"
#include "detect/chain_reading.h"
#include "model/series_header.h"
#include "model/task_codes.h"
#include "platform/message_recorder.h"
#include "shell/commands/processing_chain.h"

namespace {

// state.range(0): the series type; state.range(1): 1 when the number of pulses is given.
void ProcessGivenSeries(benchmark::State& state) {
    StartedWindow window;
    CliSettings settings;
    settings.seriesType = static_cast<int>(state.range(0));
    settings.task = kTaskJoint;
    if (!applySettings(window.host, settings, window.state).error.empty()) state.SkipWithError("settings refused");
    processNextData(window.host, window.state);
    const SeriesHeader& series = *window.state.lpSeriesHeader;
    const EtalonTable etalons = etalonTable(window.state);

    GivenSamples given;
    given.series = series.lpNoisyData;
    given.length = series.dwSeriesSize;
    given.etalons = etalons.samples.data();
    given.etalonCount = etalons.count;
    given.etalonSize = etalons.size;
    given.etalonStride = etalons.size;
    given.tmin = series.wTmin;
    given.tmax = series.wTmax;
    if (state.range(1) == 1) given.pulses = series.wImpulseQuantity;
    GivenTask task;
    task.taskCase = kTaskJoint;

    for (auto _ : state) {
        MessageRecorder messages;
        GivenRun run(messages);
        if (run.run(given, task)) state.SkipWithError("the run refused the series");
        // Read as any caller reads them; Python copies them into its arrays.
        benchmark::DoNotOptimize(foundChain(run.series()));
        benchmark::DoNotOptimize(candidateChains(run.chains()));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(ProcessGivenSeries)->Args({1, 1})->Args({4, 0})->Unit(benchmark::kMillisecond);
