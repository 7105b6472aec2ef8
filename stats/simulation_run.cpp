#include "stats/simulation_run.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "detect/chains_header.h"
#include "detect/processing_dispatch.h"
#include "model/series_generation.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "platform/allocation.h"
#include "platform/message_recorder.h"
#include "stats/error_measures.h"
#include "stats/random_jump.h"
#include "stats/rest_error_header.h"
#include "stats/sequence_variation.h"
#include "stats/series_copy.h"

namespace {
const char kRunCaption[] = "statCutoffTarrowing";
const char kAboutRun[] = " About statCutoffTarrowing ";
const char kAboutSubset[] = " About selectedSubset ";
const char kAboutChains[] = " About ChainsHeader ";

bool isTuples(uint16_t code) { return code == 36 || code == 40; }

// One repeat on its way from making to scoring.
struct Slot {
    SeriesHeader* series = nullptr;  // the series as made, then as processed
    uint16_t* sequence = nullptr;    // the etalon sequence as the series was made with it
    MessageRecorder host;            // its message boxes, shown later in repeat order
    uint16_t k = 0;
    uint16_t j = 0;
    bool lastRepeat = false;
    uint16_t subset = 0;             // e: the selected subset placed (task 40)
    int16_t level = 0;               // noise level of the combination
    RandomState noiseState = 0;      // the noise generator where this series' noise starts
    SignalSeeds seedsAfterMaking;
    RandomState noiseAfterMaking = 0;
    ProcessingOutcome outcome{ProcessingStatus::NoAlgorithm, 0};
    uint16_t sought = 0;             // Q of the chains header after processing
    bool done = false;               // guarded by Pool::mutex
};

// What every processing of the run shares, read-only while workers run.
struct ProcessingPlan {
    ProcessingAlgorithm algorithm = ProcessingAlgorithm::None;
    ProcessingInputs inputs;
    bool candidatesFromSequence = false;  // the slot's own sequence is the candidate list
};

// Noise is added here, on the processing thread: it costs as much as making the series.
void processSlot(const ProcessingPlan& plan, ChainsHeader* chains, Slot& slot) {
    addNoiseToSeries(slot.host, slot.level, slot.series, slot.noiseState);
    ProcessingInputs inputs = plan.inputs;
    if (plan.candidatesFromSequence) inputs.candidates = slot.sequence;
    slot.outcome = runProcessingAlgorithm(slot.host, plan.algorithm, inputs, chains, slot.series);
    slot.sought = chains->wSeekingPulsesQuantity;
}

struct Pool {
    const ProcessingPlan* plan = nullptr;
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable finished;
    std::deque<Slot*> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

void workerLoop(Pool& pool, ChainsHeader* chains) {
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock lock(pool.mutex);
            pool.work.wait(lock, [&] { return pool.stopping || !pool.queue.empty(); });
            if (pool.queue.empty()) return;
            slot = pool.queue.front();
            pool.queue.pop_front();
        }
        processSlot(*pool.plan, chains, *slot);
        {
            std::lock_guard lock(pool.mutex);
            slot->done = true;
        }
        pool.finished.notify_all();
    }
}

// Everything the run allocates, released at one place.
struct Working {
    std::vector<ChainsHeader*> chains;  // [0] is the run's own; one more per extra worker
    uint16_t* sequence = nullptr;
    uint16_t* counters = nullptr;
    int32_t* subsetCopy = nullptr;
    int32_t** subsetRows = nullptr;
    int32_t* subsetSizes = nullptr;
    int32_t* subsetEntries = nullptr;
    std::vector<std::unique_ptr<Slot>> slots;
    Pool pool;
};

void stopWorkers(Pool& pool) {
    {
        std::lock_guard lock(pool.mutex);
        pool.stopping = true;
        pool.queue.clear();  // repeats after a stop are never scored
    }
    pool.work.notify_all();
    for (std::thread& thread : pool.threads) thread.join();
    pool.threads.clear();
}

void releaseWorking(Host& host, Working& w) {
    stopWorkers(w.pool);
    for (ChainsHeader* chains : w.chains) freeChainsHeader(host, chains);
    w.chains.clear();
    for (auto& slot : w.slots) {
        freeSeriesHeader(host, slot->series);
        releaseBlock(slot->sequence);
    }
    w.slots.clear();
    releaseBlock(w.sequence);
    releaseBlock(w.counters);
    releaseBlock(w.subsetCopy);
    releaseBlock(w.subsetRows);
    releaseBlock(w.subsetSizes);
    releaseBlock(w.subsetEntries);
    w.sequence = w.counters = nullptr;
    w.subsetCopy = w.subsetSizes = w.subsetEntries = nullptr;
    w.subsetRows = nullptr;
}

int fail(Host& host, const char* text, const char* caption, Working* working = nullptr) {
    if (working) releaseWorking(host, *working);
    host.messageBox(text, caption, MessageIcon::None);
    return 0;
}

// Values the run relies on, checked before anything is allocated: a bad one would
// divide by zero, read outside the etalon set or make series no processing can score.
bool checkRunInputs(Host& host, const SimulationParameters& run, const RestErrorHeader& table,
                    const SeriesHeader& series, uint16_t n) {
    if (uint16_t(table.repeats) == 0) {
        host.messageBox("Число повторений должно быть больше 0!", kRunCaption, MessageIcon::None);
        return false;
    }
    if (!run.etalons || !run.requiredList || run.requiredNumber == 0 ||
        std::any_of(run.requiredList, run.requiredList + run.requiredNumber,
                    [&](uint16_t e) { return e < 1 || e > run.etalonsNumber; })) {
        host.messageBox("Неверный список требуемых эталонов!", kRunCaption, MessageIcon::None);
        return false;
    }
    if (!checkSeriesGeometry(host, n, series.wTmin, series.wTmax, series.dwSeriesSize, kRunCaption))
        return false;
    // A count outside the admissible range would leave every repeat scored on the
    // samples of an earlier series.
    const SeriesPulseBounds bounds =
        computeSeriesPulseBounds(series.dwSeriesSize, n, series.wTmin, series.wTmax);
    const int32_t most = std::min(bounds.wMaxPulses, series.wMaxPulses);
    for (uint16_t j = 0; j < table.wVariousPulses; ++j) {
        const int32_t pulses = table.wPulseValues[j];
        if (pulses >= bounds.wMinPulses && pulses <= most) continue;
        char text[200];
        std::snprintf(text, sizeof text, "Число импульсов %d вне допустимых пределов %d..%d!",
                      int(pulses), int(bounds.wMinPulses), int(most));
        host.messageBox(text, kRunCaption, MessageIcon::None);
        return false;
    }
    return true;
}

// Copies of the current subset and, for tuple recognition, of the selected subsets, so
// that processing never reads what the run changes in the series.
int copySubsets(Host& host, const SimulationParameters& run, const SeriesHeader& series,
                Working& w, ProcessingPlan& plan, uint16_t& tuples) {
    const uint16_t s = series.wSubsetSize;
    if (s == 0 || (run.taskType == 40 && series.wSubsets == 0))
        return fail(host, "Error: selected Subset is absence!", kAboutSubset, &w);
    w.subsetCopy = allocateArray<int32_t>(s);
    if (!w.subsetCopy) return fail(host, "Ошибка selectedSubset!", kAboutSubset, &w);
    for (uint16_t i = 0; i < s; ++i) w.subsetCopy[i] = series.lpSubset[i];
    plan.inputs.subsetLength = s;
    plan.inputs.selectedSubset = w.subsetCopy;
    if (run.taskType != 40) return 1;

    tuples = series.wSubsets;
    int32_t width = 0;
    for (uint16_t t = 0; t < tuples; ++t) width = std::max<int32_t>(width, series.selectedSubsetSize[t]);
    width = std::min<int32_t>(width, series.wReservedSubsetLength);
    w.subsetRows = allocateArray<int32_t*>(tuples);
    if (!w.subsetRows) return fail(host, "Ошибка selectedSubsetList!", kAboutSubset, &w);
    w.subsetSizes = allocateArray<int32_t>(tuples);
    w.subsetEntries = allocateArray<int32_t>(size_t(tuples) * width);
    if (!w.subsetSizes || !w.subsetEntries) return fail(host, "Ошибка selectedSubset!", kAboutSubset, &w);
    for (uint16_t t = 0; t < tuples; ++t) {
        w.subsetSizes[t] = std::clamp<int32_t>(series.selectedSubsetSize[t], 0, width);
        w.subsetRows[t] = w.subsetEntries + size_t(t) * width;
        for (int32_t i = 0; i < width; ++i) w.subsetRows[t][i] = series.selectedSubsetList[t][i];
    }
    plan.inputs.subsetRows = tuples;
    plan.inputs.subsetSizes = w.subsetSizes;
    plan.inputs.subsetLists = w.subsetRows;
    return 1;
}

// Selected subset e (1-based) becomes the current subset, cut to the series' maximum.
void placeSelectedSubset(const Working& w, uint16_t e, SeriesHeader& series) {
    const int32_t size = std::min<int32_t>(w.subsetSizes[e - 1], series.wMaxPulses);
    for (int32_t i = 0; i < size; ++i) series.lpSubset[i] = int16_t(w.subsetRows[e - 1][i]);
    series.wSubsetSize = uint16_t(size);
}

// The slots, the extra chains headers and the worker threads. False after an
// allocation failure.
bool startProcessing(Host& host, unsigned threads, uint16_t etalonsNumber, const SeriesHeader& series,
                     uint16_t n, size_t sequenceLength, Working& w) {
    const unsigned workers = threads > 1 ? threads : 0;
    // Two slots per worker keep every worker busy while the calling thread makes series.
    const size_t slots = workers > 0 ? 2 * size_t(workers) : 1;
    for (size_t i = 0; i < slots; ++i) {
        auto slot = std::make_unique<Slot>();
        slot->series = getExtSeriesHeader(slot->host, etalonsNumber, n, series.wTmin,
                                          series.wTmax, series.dwSeriesSize, nullptr);
        slot->sequence = allocateArray<uint16_t>(sequenceLength);
        const bool made = slot->series && slot->sequence;
        w.slots.push_back(std::move(slot));
        if (!made) return false;
    }
    for (unsigned i = 1; i < workers; ++i) {
        ChainsHeader* chains = getChainsHeader(host, 10, series.wMaxPulses, nullptr);
        if (!chains) return false;
        w.chains.push_back(chains);
    }
    for (unsigned i = 0; i < workers; ++i) {
        try {
            w.pool.threads.emplace_back(workerLoop, std::ref(w.pool), w.chains[i]);
        } catch (...) {
            break;  // fewer threads, same results
        }
    }
    return true;
}

void dispatch(Working& w, const ProcessingPlan& plan, Slot& slot) {
    if (w.pool.threads.empty()) {
        processSlot(plan, w.chains[0], slot);
        slot.done = true;
        return;
    }
    {
        std::lock_guard lock(w.pool.mutex);
        slot.done = false;
        w.pool.queue.push_back(&slot);
    }
    w.pool.work.notify_one();
}

void waitDone(Working& w, Slot& slot) {
    std::unique_lock lock(w.pool.mutex);
    w.pool.finished.wait(lock, [&] { return slot.done; });
}

int32_t now() { return int32_t(std::time(nullptr)); }
}  // namespace

int statCutoffTarrowing(Host& host, SimulationParameters& run, RestErrorHeader* table,
                        SeriesHeader*& series) {
    if (!series) {
        host.messageBox("Не определен lpSeriesHeader!", kRunCaption, MessageIcon::None);
        return 0;
    }
    const uint16_t savedSubsetSize = series->wSubsetSize;
    if (!table) {
        host.messageBox("Absence of RestoreErrorHeader!", kRunCaption, MessageIcon::None);
        return 0;
    }
    const uint16_t tmin = series->wTmin;
    const uint16_t tmax = series->wTmax;
    const uint16_t maxPulses = series->wMaxPulses;
    const uint32_t length = series->dwSeriesSize;
    const uint16_t n = run.etalons && run.requiredList && run.requiredNumber > 0 &&
                               run.requiredList[0] >= 1 && run.requiredList[0] <= run.etalonsNumber
                           ? run.etalons[run.requiredList[0] - 1].wSize
                           : 0;
    if (!checkRunInputs(host, run, *table, *series, n)) return 0;

    Working w;
    ChainsHeader* chains = getChainsHeader(host, 10, maxPulses, nullptr);
    if (!chains) return fail(host, "Error getChainsHeader!", kAboutChains);
    w.chains.push_back(chains);
    if (!addToChainsHeader(host, run.seriesType, run.taskType, uint16_t(run.makingLevel),
                           uint16_t(run.processingLevel), chains))
        return fail(host, "Error addToChainsHeader!", kAboutChains, &w);
    if (!addInitRestErrHeader(host, run.seriesType, run.taskType, run.makingLevel, run.processingLevel,
                              table))
        return fail(host, "Ошибка addInitRestErrHeader!", " About RestoreErrorHeader ", &w);

    // Task 2 and unknown-number detection take the sequence itself as their candidate
    // list, requiredNumber entries long: it has room for them as well as for the pulses.
    const size_t sequenceLength = std::max(maxPulses, run.requiredNumber);
    w.sequence = allocateArray<uint16_t>(sequenceLength);
    w.counters = allocateArray<uint16_t>(maxPulses);
    if (!w.sequence || !w.counters) return fail(host, "Ошибка lpEtalonNumbersList!", kAboutRun, &w);
    std::fill_n(w.sequence, sequenceLength, uint16_t(1));
    std::fill_n(w.counters, maxPulses, uint16_t(1));

    ProcessingPlan plan;
    plan.algorithm = chooseProcessingAlgorithm(ProcessingCaller::Simulation, run.taskType, run.seriesType);
    plan.inputs.etalons = run.etalons;
    plan.inputs.etalonsNumber = run.etalonsNumber;
    plan.inputs.wTmin = tmin;
    plan.inputs.wTmax = tmax;
    plan.inputs.savedEnergy = uint16_t(run.processingLevel);
    plan.inputs.candidateCount = run.requiredNumber;
    plan.inputs.candidates = run.requiredList;
    plan.inputs.wSubsetProceeding = run.subsetProceeding;
    const bool unknownNumber = run.seriesType == 4 || run.seriesType == 8;
    plan.candidatesFromSequence = run.taskType == 2 || (unknownNumber && !isTuples(run.taskType));

    uint16_t tuples = 0;
    if ((isTuples(run.seriesType) || isTuples(run.taskType)) &&
        !copySubsets(host, run, *series, w, plan, tuples))
        return 0;
    if (!startProcessing(host, run.threads, run.etalonsNumber, *series, n, sequenceLength, w)) {
        for (auto& slot : w.slots) slot->host.replayTo(host);
        return fail(host, "Нет памяти для рабочих записей моделирования!", kAboutRun, &w);
    }
    w.pool.plan = &plan;

    const uint16_t pulseCounts = table->wVariousPulses;
    const uint16_t levels = table->wNoiseLevels;
    const uint16_t repeats = uint16_t(table->repeats);
    run.tSimulationStart = run.tSimulationEnd = now();

    SequenceVariation variation;
    variation.taskType = run.taskType;
    variation.requiredNumber = run.requiredNumber;
    variation.requiredList = run.requiredList;
    variation.tuples = tuples;
    variation.sequence = w.sequence;
    variation.counters = w.counters;

    const long total = long(pulseCounts) * levels * repeats;
    long made = 0;
    long scored = 0;
    CombinationSums sums;
    bool stopped = false;

    // Scores the oldest repeat not yet scored, in repeat order. On a processing that
    // could not run, the run stops as if no later series had been made.
    auto scoreNext = [&]() {
        Slot& slot = *w.slots[scored % w.slots.size()];
        waitDone(w, slot);
        slot.host.replayTo(host);
        ++scored;
        const ProcessingStatus status = slot.outcome.status;
        if (status == ProcessingStatus::Rejected) {
            signalSeeds = slot.seedsAfterMaking;
            *run.noiseSeed = slot.noiseAfterMaking;
            if (series) copySeriesContent(*slot.series, *series);
            stopped = true;
            return;
        }
        sums.restoring += int32_t(getRestoringError(*slot.series));
        sums.detection += detectionFigure(*slot.series, slot.sought);
        if (run.taskType == 40 && slot.outcome.result != slot.subset) ++sums.recognition;
        if (slot.lastRepeat) {
            storeCombination(sums, repeats, slot.k, slot.j, *table);
            sums = {};
        }
        if (run.progress) run.progress(scored, total);
    };

    for (uint16_t j = 0; j < pulseCounts && !stopped; ++j) {
        const uint16_t pulses = uint16_t(table->wPulseValues[j]);
        for (uint16_t k = 0; k < levels && !stopped; ++k) {
            const int16_t level = table->lpNoiseLevel[k];
            startCombination(pulses, repeats, variation);
            if (run.taskType == 1 || run.taskType == 2) series->wSubsetSize = 0;
            if (run.taskType == 40) placeSelectedSubset(w, variation.subset, *series);
            for (uint16_t l = 0; l < repeats && !stopped; ++l) {
                if (run.cancel && run.cancel->load(std::memory_order_relaxed)) stopped = true;
                if (stopped) break;
                if (varySequence(l, variation)) placeSelectedSubset(w, variation.subset, *series);
                Slot& slot = *w.slots[made % w.slots.size()];
                while (scored + long(w.slots.size()) <= made && !stopped) scoreNext();
                if (stopped) break;
                SeriesHeader* result = getCutOffSeries(slot.host, run.etalonsNumber, run.etalons, n, tmin,
                                                       tmax, length, pulses, w.sequence, run.amplitude,
                                                       run.makingLevel, series);
                if (!result) {
                    // The header is gone; what was made before is still scored in order.
                    series = nullptr;
                    while (scored < made && !stopped) scoreNext();
                    if (!stopped) slot.host.replayTo(host);
                    releaseWorking(host, w);
                    return 0;
                }
                // Every series draws exactly twelve noise values per sample.
                slot.level = level;
                slot.noiseState = *run.noiseSeed;
                *run.noiseSeed = jumpRandomState(*run.noiseSeed, 12 * uint64_t(series->dwSeriesSize));
                slot.seedsAfterMaking = signalSeeds;
                slot.noiseAfterMaking = *run.noiseSeed;
                copySeriesContent(*series, *slot.series);
                std::copy_n(w.sequence, sequenceLength, slot.sequence);
                slot.j = j;
                slot.k = k;
                slot.lastRepeat = l + 1 == repeats;
                slot.subset = variation.subset;
                ++made;
                dispatch(w, plan, slot);
            }
        }
    }
    while (scored < made && !stopped) scoreNext();
    stopWorkers(w.pool);
    if (!stopped && made > 0) copySeriesContent(*w.slots[(made - 1) % w.slots.size()]->series, *series);
    run.tSimulationEnd = now();
    series->wSubsetSize = savedSubsetSize;
    releaseWorking(host, w);
    if (stopped) return 0;
    table->ifComplete = 1;
    return 1;
}
