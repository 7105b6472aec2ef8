#include "stats/simulation_run.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

#include "detect/chains_header.h"
#include "detect/processing_dispatch.h"
#include "model/series_copy.h"
#include "model/series_generation.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "model/task_codes.h"
#include "platform/allocation.h"
#include "platform/message_recorder.h"
#include "stats/rest_error_header.h"
#include "stats/series_walk.h"
#include "stats/simulation_fingerprint.h"
#include "stats/worker_pool.h"

namespace {
const char kRunCaption[] = "statCutoffTarrowing";
const char kAboutRun[] = " About statCutoffTarrowing ";
const char kAboutSubset[] = " About selectedSubset ";
const char kAboutChains[] = " About ChainsHeader ";

// What every series of the run shares, read-only while the workers run.
struct ProcessingPlan {
    ProcessingAlgorithm algorithm = ProcessingAlgorithm::None;
    ProcessingInputs inputs;
    bool candidatesFromSequence = false;  // the series' own sequence is the candidate list
};

// One worker's own records: each series is made, noised, processed and scored in them.
struct Worker {
    MessageRecorder recorder;  // the series' message boxes, shown after the run
    SeriesHeader* series = nullptr;
    ChainsHeader* chains = nullptr;
    uint16_t* sequence = nullptr;
    SignalSeeds seeds;
    RandomState noise = 0;
    std::vector<CombinationSums> cells;
    std::vector<std::pair<long, RecordedMessage>> messages;  // with the series that showed them
};

// Everything the run allocates, released at one place.
struct Working {
    SeriesWalk walk;
    uint16_t* counters = nullptr;
    int16_t* walkSubset = nullptr;
    int32_t* subsetCopy = nullptr;
    int32_t** subsetRows = nullptr;
    int32_t* subsetSizes = nullptr;
    int32_t* subsetEntries = nullptr;
    size_t sequenceLength = 0;
    std::vector<Worker> workers;
    SeriesHeader* lastSeries = nullptr;  // the series the run ends on, as it was scored
    WorkerPool* pool = nullptr;
};

void releaseWorking(Messages& messages, Working& w) {
    destroyWorkerPool(w.pool);
    w.pool = nullptr;
    for (Worker& worker : w.workers) {
        freeChainsHeader(messages, worker.chains);
        freeSeriesHeader(messages, worker.series);
        releaseBlock(worker.sequence);
    }
    w.workers.clear();
    freeSeriesHeader(messages, w.lastSeries);
    releaseBlock(w.walk.variation.sequence);
    releaseBlock(w.counters);
    releaseBlock(w.walkSubset);
    releaseBlock(w.subsetCopy);
    releaseBlock(w.subsetRows);
    releaseBlock(w.subsetSizes);
    releaseBlock(w.subsetEntries);
    w = Working{};
}

SimulationStatus fail(Messages& messages, const char* text, const char* caption, Working* working = nullptr) {
    if (working) releaseWorking(messages, *working);
    messages.messageBox(text, caption, MessageIcon::None);
    return SimulationStatus::Stopped;
}

// Values the run relies on, checked before anything is allocated: a bad one would
// divide by zero, read outside the etalon set or make series no processing can score.
bool checkRunInputs(Messages& messages, const SimulationParameters& run, const RestErrorHeader& table,
                    const SeriesHeader& series, uint16_t n) {
    if (run.slices < 1 || run.slice < 1 || run.slice > run.slices) {
        messages.messageBox("Неверно задана часть моделирования!", kRunCaption, MessageIcon::None);
        return false;
    }
    if (uint16_t(table.repeats) == 0) {
        messages.messageBox("Число повторений должно быть больше 0!", kRunCaption, MessageIcon::None);
        return false;
    }
    if (!run.etalons || !run.requiredList || run.requiredNumber == 0 ||
        std::any_of(run.requiredList, run.requiredList + run.requiredNumber,
                    [&](uint16_t e) { return e < 1 || e > run.etalonsNumber; })) {
        messages.messageBox("Неверный список требуемых эталонов!", kRunCaption, MessageIcon::None);
        return false;
    }
    if (!checkSeriesGeometry(messages, n, series.wTmin, series.wTmax, series.dwSeriesSize, kRunCaption)) return false;
    // A count outside the admissible range would leave every repeat scored on the
    // samples of an earlier series.
    const PulseBounds bounds = computePulseBounds(series.dwSeriesSize, n, series.wTmin, series.wTmax).withLeastOne();
    const int32_t most = std::min(bounds.wMax, series.wMaxPulses);
    for (uint16_t j = 0; j < table.wVariousPulses; ++j) {
        const int32_t pulses = table.wPulseValues[j];
        if (pulses >= bounds.wMin && pulses <= most) continue;
        char text[200];
        std::snprintf(text, sizeof text, "Число импульсов %d вне допустимых пределов %d..%d!", int(pulses),
                      int(bounds.wMin), int(most));
        messages.messageBox(text, kRunCaption, MessageIcon::None);
        return false;
    }
    return true;
}

// Copies of the current subset and, for tuple recognition, of the selected subsets, so
// that processing never reads what the run changes in the series.
bool copySubsets(Messages& messages, const SimulationParameters& run, const SeriesHeader& series, Working& w,
                 ProcessingPlan& plan) {
    const uint16_t s = series.wSubsetSize;
    if (s == 0 || (run.taskType == kTaskCaseTupleRecognition && series.wSubsets == 0)) {
        fail(messages, "Error: selected Subset is absence!", kAboutSubset, &w);
        return false;
    }
    w.subsetCopy = allocateArray<int32_t>(s);
    if (!w.subsetCopy) {
        fail(messages, "Ошибка selectedSubset!", kAboutSubset, &w);
        return false;
    }
    for (uint16_t i = 0; i < s; ++i) w.subsetCopy[i] = series.lpSubset[i];
    plan.inputs.subsetLength = s;
    plan.inputs.selectedSubset = w.subsetCopy;
    if (run.taskType != kTaskCaseTupleRecognition) return true;

    const uint16_t tuples = series.wSubsets;
    int32_t width = 0;
    for (uint16_t t = 0; t < tuples; ++t) width = std::max<int32_t>(width, series.selectedSubsetSize[t]);
    width = std::min<int32_t>(width, series.wReservedSubsetLength);
    w.subsetRows = allocateArray<int32_t*>(tuples);
    if (!w.subsetRows) {
        fail(messages, "Ошибка selectedSubsetList!", kAboutSubset, &w);
        return false;
    }
    w.subsetSizes = allocateArray<int32_t>(tuples);
    w.subsetEntries = allocateArray<int32_t>(size_t(tuples) * width);
    if (!w.subsetSizes || !w.subsetEntries) {
        fail(messages, "Ошибка selectedSubset!", kAboutSubset, &w);
        return false;
    }
    for (uint16_t t = 0; t < tuples; ++t) {
        w.subsetSizes[t] = std::clamp<int32_t>(series.selectedSubsetSize[t], 0, width);
        w.subsetRows[t] = w.subsetEntries + size_t(t) * width;
        for (int32_t i = 0; i < width; ++i) w.subsetRows[t][i] = series.selectedSubsetList[t][i];
    }
    plan.inputs.subsetRows = tuples;
    plan.inputs.subsetSizes = w.subsetSizes;
    plan.inputs.subsetLists = w.subsetRows;
    w.walk.variation.tuples = tuples;
    w.walk.subsetSizes = w.subsetSizes;
    w.walk.subsetRows = w.subsetRows;
    return true;
}

// The walk through the series order, from the generator states and the subset the run
// starts with. Its sequence and counters are the run's etalon sequence and counters.
bool startWalk(Messages& messages, const SimulationParameters& run, const RestErrorHeader& table,
               const SeriesHeader& series, Working& w) {
    SeriesWalk& walk = w.walk;
    walk.table = &table;
    walk.repeats = uint16_t(table.repeats);
    walk.etalonsNumber = run.etalonsNumber;
    walk.seriesLength = series.dwSeriesSize;
    walk.maxPulses = series.wMaxPulses;
    walk.seeds = *run.signalSeeds;
    walk.noise = *run.noiseSeed;
    // Task 2 and unknown-number detection take the sequence itself as their candidate
    // list, requiredNumber entries long: it has room for them as well as for the pulses.
    w.sequenceLength = std::max(series.wMaxPulses, run.requiredNumber);
    walk.variation.sequence = allocateArray<uint16_t>(w.sequenceLength);
    w.counters = allocateArray<uint16_t>(series.wMaxPulses);
    if (!walk.variation.sequence || !w.counters) {
        fail(messages, "Ошибка lpEtalonNumbersList!", kAboutRun, &w);
        return false;
    }
    std::fill_n(walk.variation.sequence, w.sequenceLength, uint16_t(1));
    std::fill_n(w.counters, series.wMaxPulses, uint16_t(1));
    walk.variation.taskType = run.taskType;
    walk.variation.requiredNumber = run.requiredNumber;
    walk.variation.requiredList = run.requiredList;
    walk.variation.counters = w.counters;

    w.walkSubset = allocateArray<int16_t>(series.wReservedQuantity);
    if (!w.walkSubset) {
        fail(messages, "Нет памяти для рабочих записей моделирования!", kAboutRun, &w);
        return false;
    }
    std::copy_n(series.lpSubset, series.wReservedQuantity, w.walkSubset);
    walk.subset.lpSubset = w.walkSubset;
    walk.subset.wReservedQuantity = series.wReservedQuantity;
    walk.subset.wSubsetSize = series.wSubsetSize;
    walk.subset.wSubsetMode = series.wSubsetMode;
    walk.subset.wSubsetPosition = series.wSubsetPosition;
    return true;
}

// The workers' records, the header that keeps the last series, and the threads.
bool startWorkers(Messages& messages, const SimulationParameters& run, const SeriesHeader& series, uint16_t n,
                  Working& w) {
    const unsigned count = std::max(run.threads, 1u);
    const size_t cells = size_t(w.walk.table->wVariousPulses) * w.walk.table->wNoiseLevels;
    auto header = [&] {
        return getExtSeriesHeader(messages, run.etalonsNumber, n, series.wTmin, series.wTmax, series.dwSeriesSize,
                                  nullptr);
    };
    w.workers.resize(count);
    for (Worker& worker : w.workers) {
        worker.chains = getChainsHeader(messages, 10, series.wMaxPulses, nullptr);
        if (!worker.chains) {
            fail(messages, "Error getChainsHeader!", kAboutChains, &w);
            return false;
        }
        if (!addToChainsHeader(messages, run.seriesType, run.taskType, uint16_t(run.makingLevel),
                               uint16_t(run.processingLevel), worker.chains)) {
            fail(messages, "Error addToChainsHeader!", kAboutChains, &w);
            return false;
        }
        worker.series = header();
        worker.sequence = allocateArray<uint16_t>(w.sequenceLength);
        if (!worker.series || !worker.sequence) {
            fail(messages, "Нет памяти для рабочих записей моделирования!", kAboutRun, &w);
            return false;
        }
        worker.cells.assign(cells, CombinationSums{});
    }
    w.lastSeries = header();
    if (!w.lastSeries) {
        fail(messages, "Нет памяти для рабочих записей моделирования!", kAboutRun, &w);
        return false;
    }
    if (count > 1) w.pool = createWorkerPool(count);  // null: the calling thread works alone
    return true;
}

// What the workers share while they run, guarded by `mutex` but for the counters.
struct Progress {
    std::mutex mutex;
    long end = 0;               // first series not in the slice
    long stopAt = LONG_MAX;     // earliest series that stopped the run
    long lastIndex = LONG_MAX;  // series held in lastSeries
    SignalSeeds lastSeeds;      // generators after it
    RandomState lastNoise = 0;
    std::atomic<long> done{0};
    std::atomic<bool> cancelled{false};
};

// The series a worker is given: where it starts, copied out of the walk.
struct SeriesStart {
    long index = 0;
    uint16_t j = 0, k = 0, pulses = 0;
    int16_t level = 0;
    uint16_t subset = 0;  // e, the selected subset placed (task 40)
};

// Takes the next series of the slice off the walk; false when none is left or the run
// stops or is cancelled.
bool takeSeries(const SeriesHeader& initial, Working& w, Progress& progress, const std::atomic<bool>* cancel,
                Worker& worker, SeriesStart& start) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
        progress.cancelled = true;
        return false;
    }
    // Every series starts from the header as the run found it, whatever this worker
    // processed before, so no result depends on which worker made which series.
    copySeriesFields(initial, *worker.series);
    std::lock_guard lock(progress.mutex);
    SeriesWalk& walk = w.walk;
    if (walk.index >= progress.end || walk.index > progress.stopAt) return false;
    beginSeries(walk);
    start = {walk.index, walk.j, walk.k, walkPulses(walk), walkNoiseLevel(walk), walk.variation.subset};
    std::copy_n(walk.variation.sequence, w.sequenceLength, worker.sequence);
    SeriesHeader& series = *worker.series;
    std::copy_n(walk.subset.lpSubset, std::min(walk.subset.wReservedQuantity, series.wReservedQuantity),
                series.lpSubset);
    series.wSubsetSize = std::min(walk.subset.wSubsetSize, series.wReservedQuantity);
    worker.seeds = walk.seeds;
    worker.noise = walk.noise;
    endSeries(walk);
    return true;
}

// Makes, noises, processes and scores one series in the worker's records. A series that
// could not be made as planned (its maker showed why) or whose processing refused its
// inputs stops the run there, as if no later series had been made.
void runSeries(const SimulationParameters& run, const ProcessingPlan& plan, uint16_t n, const SeriesStart& start,
               Working& w, Progress& progress, Worker& worker) {
    SeriesHeader& series = *worker.series;
    bool stops = !makeExtSeries(worker.recorder, run.etalonsNumber, run.etalons, n, series.wTmin, series.wTmax,
                                series.dwSeriesSize, start.pulses, worker.sequence, run.amplitude, run.makingLevel,
                                &series, worker.seeds);
    if (!stops) {
        addNoiseToSeries(worker.recorder, start.level, &series, worker.noise);
        ProcessingInputs inputs = plan.inputs;
        if (plan.candidatesFromSequence) inputs.candidates = worker.sequence;
        const ProcessingOutcome outcome =
            runProcessingAlgorithm(worker.recorder, plan.algorithm, inputs, worker.chains, &series);
        stops = outcome.status == ProcessingStatus::Rejected;
        CombinationSums& cell = worker.cells[size_t(start.j) * w.walk.table->wNoiseLevels + start.k];
        cell.restoring += int32_t(getRestoringError(series));
        cell.detection += detectionFigure(series, worker.chains->wSeekingPulsesQuantity);
        if (run.taskType == kTaskCaseTupleRecognition && outcome.result != start.subset) ++cell.recognition;
        ++cell.repeats;
    }
    for (RecordedMessage& m : worker.recorder.messages) worker.messages.emplace_back(start.index, std::move(m));
    worker.recorder.messages.clear();
    if (stops || start.index == progress.end - 1) {
        std::lock_guard lock(progress.mutex);
        if (stops) progress.stopAt = std::min(progress.stopAt, start.index);
        if (start.index < progress.lastIndex) {
            progress.lastIndex = start.index;
            copySeriesContent(series, *w.lastSeries);
            progress.lastSeeds = worker.seeds;
            progress.lastNoise = worker.noise;
        }
    }
    ++progress.done;
}

// Runs the series of the slice on the workers, or on the calling thread when there is
// no pool, reporting progress on the calling thread: every count of series done once,
// in order, as a run on one thread would, and none once Cancel was raised.
void runSlice(const SimulationParameters& run, const ProcessingPlan& plan, const SeriesHeader& initial, uint16_t n,
              Working& w, Progress& progress) {
    const long total = progress.end - w.walk.index;
    long reported = 0;
    auto report = [&] {
        if (!run.progress) return;
        const long done = progress.done;
        while (reported < done && !(run.cancel && run.cancel->load(std::memory_order_relaxed)))
            run.progress(++reported, total);
    };
    auto work = [&](unsigned index) {
        Worker& worker = w.workers[index];
        SeriesStart start;
        while (takeSeries(initial, w, progress, run.cancel, worker, start)) {
            runSeries(run, plan, n, start, w, progress, worker);
            if (!w.pool) report();
        }
    };
    if (w.pool)
        runWorkerPool(*w.pool, work, report);
    else
        work(0);
    if (progress.done == total) report();
}

// The messages of the series up to the one the run ended on, in series order.
void showMessages(Messages& messages, Working& w, long last) {
    std::vector<std::pair<long, RecordedMessage>*> all;
    for (Worker& worker : w.workers)
        for (auto& message : worker.messages)
            if (message.first <= last) all.push_back(&message);
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (auto* message : all) {
        const RecordedMessage& m = message->second;
        messages.messageBox(m.text, m.caption ? m.caption->c_str() : nullptr, m.icon);
    }
}

int32_t now() {
    return int32_t(std::time(nullptr));
}

// The processing every series of the run gets, and the inputs it shares.
ProcessingPlan processingPlan(const SimulationParameters& run, const SeriesHeader& series) {
    ProcessingPlan plan;
    plan.algorithm = chooseProcessingAlgorithm(ProcessingCaller::Simulation, run.taskType, run.seriesType);
    plan.inputs.etalons = run.etalons;
    plan.inputs.etalonsNumber = run.etalonsNumber;
    plan.inputs.wTmin = series.wTmin;
    plan.inputs.wTmax = series.wTmax;
    plan.inputs.savedEnergy = uint16_t(run.processingLevel);
    plan.inputs.candidateCount = run.requiredNumber;
    plan.inputs.candidates = run.requiredList;
    plan.inputs.wSubsetProceeding = run.subsetProceeding;
    const bool unknownNumber = hasUnknownNumber(run.seriesType) && !isTupleSeries(run.seriesType);
    plan.candidatesFromSequence = run.taskType == kTaskRecognition || (unknownNumber && !isTupleTask(run.taskType));
    return plan;
}

// After the slice: a cancelled run changes nothing; otherwise the messages are shown,
// the series and the generators left as the run's last (or stopping) series left them,
// and a completed run's sums handed on and, for the whole order, stored in the table.
SimulationStatus finishRun(Messages& messages, SimulationParameters& run, long first, long total, uint64_t fingerprint,
                           const Progress& progress, Working& w, RestErrorHeader& table, SeriesHeader& series) {
    const bool stopped = progress.stopAt != LONG_MAX;
    if (!stopped && progress.cancelled && progress.done < progress.end - first) {
        releaseWorking(messages, w);
        return SimulationStatus::Cancelled;
    }
    showMessages(messages, w, std::min(progress.stopAt, progress.end - 1));
    run.tSimulationEnd = now();
    if (progress.lastIndex != LONG_MAX) {
        const uint16_t savedSubsetSize = series.wSubsetSize;
        copySeriesContent(*w.lastSeries, series);
        series.wSubsetSize = savedSubsetSize;
        *run.signalSeeds = progress.lastSeeds;
        *run.noiseSeed = progress.lastNoise;
    }
    if (!stopped) {
        std::vector<CombinationSums> cells = std::move(w.workers[0].cells);
        for (size_t i = 1; i < w.workers.size(); ++i)
            for (size_t c = 0; c < cells.size(); ++c) addCombinationSums(w.workers[i].cells[c], cells[c]);
        if (first == 0 && progress.end == total) {
            addInitRestErrHeader(messages, run.seriesType, run.taskType, run.makingLevel, run.processingLevel, &table);
            storeSimulationSums(cells, uint16_t(table.repeats), table);
            table.ifComplete = 1;
        }
        if (run.sums) *run.sums = {fingerprint, first, progress.end, total, std::move(cells)};
    }
    releaseWorking(messages, w);
    return stopped ? SimulationStatus::Stopped : SimulationStatus::Completed;
}
}  // namespace

void storeSimulationSums(const std::vector<CombinationSums>& cells, int32_t repeats, RestErrorHeader& table) {
    const uint16_t levels = table.wNoiseLevels;
    for (uint16_t j = 0; j < table.wVariousPulses; ++j)
        for (uint16_t k = 0; k < levels; ++k) storeCombination(cells[size_t(j) * levels + k], repeats, k, j, table);
}

SimulationStatus statCutoffTarrowing(Messages& messages, SimulationParameters& run, RestErrorHeader* table,
                                     SeriesHeader*& series) {
    if (!series) {
        messages.messageBox("Не определен lpSeriesHeader!", kRunCaption, MessageIcon::None);
        return SimulationStatus::Stopped;
    }
    if (!table) {
        messages.messageBox("Absence of RestoreErrorHeader!", kRunCaption, MessageIcon::None);
        return SimulationStatus::Stopped;
    }
    const uint16_t n = run.etalons && run.requiredList && run.requiredNumber > 0 && run.requiredList[0] >= 1 &&
                               run.requiredList[0] <= run.etalonsNumber
                           ? run.etalons[run.requiredList[0] - 1].wSize
                           : 0;
    if (!checkRunInputs(messages, run, *table, *series, n)) return SimulationStatus::Stopped;
    const uint64_t fingerprint = simulationFingerprint(run, *table, *series);

    Working w;
    // Released on every way out, also when memory taken outside the allocation hook (the
    // workers' slots and message lists) runs out and std::bad_alloc unwinds the run.
    const struct Release {
        Messages& messages;
        Working& w;
        ~Release() { releaseWorking(messages, w); }
    } release{messages, w};
    ProcessingPlan plan = processingPlan(run, *series);
    if (!startWalk(messages, run, *table, *series, w)) return SimulationStatus::Stopped;
    if ((isTupleSeries(run.seriesType) || isTupleTask(run.taskType)) && !copySubsets(messages, run, *series, w, plan))
        return SimulationStatus::Stopped;
    if (!startWorkers(messages, run, *series, n, w)) return SimulationStatus::Stopped;

    const long total = seriesInOrder(w.walk);
    Progress progress;
    const SeriesRange range = sliceOfSeriesOrder(total, run.slice, run.slices);
    const long first = range.first;
    progress.end = range.end;
    run.tSimulationStart = run.tSimulationEnd = now();
    skipSeries(w.walk, first);
    runSlice(run, plan, *series, n, w, progress);

    return finishRun(messages, run, first, total, fingerprint, progress, w, *table, *series);
}
