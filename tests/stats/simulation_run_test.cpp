#include "stats/simulation_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "allocation_failure_loop.h"
#include "model/etalons.h"
#include "model/required_list.h"
#include "model/series_header.h"
#include "model/signal_seeds.h"
#include "model/subsets.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"
#include "simulation_reference.h"
#include "stats/rest_error_header.h"

namespace {

// Everything a run leaves behind that must not depend on how it was run.
struct Outcome {
    SimulationStatus result{};
    std::vector<int32_t> figures;
    std::vector<uint16_t> seeds;
    std::vector<int32_t> series;
    std::vector<std::string> messages;
    bool operator==(const Outcome&) const = default;
};

// A 200-sample geometry (1 to 5 pulses with etalons of 20 and starts 40..181 apart) on
// the default etalon set, all 20 etalons required.
struct SimulationTest : ::testing::Test {
    HeadlessHost host;
    long liveBefore = liveAllocationCount();
    PulseHeader etalons[20] = {};
    uint16_t* required = nullptr;
    SeriesHeader* series = nullptr;
    RestErrorHeader* table = nullptr;
    RandomState noise = 10597;
    SignalSeeds seeds;
    SimulationParameters run;

    void SetUp() override {
        ASSERT_EQ(makeEtalonSet(host, 128, 20, 20, 60, etalons, seeds), 1);
        required = getRequiredList(host, 20, nullptr);
        run.etalonsNumber = 20;
        run.etalons = etalons;
        run.requiredNumber = 20;
        run.requiredList = required;
        run.amplitude = 128;
        run.noiseSeed = &noise;
        run.signalSeeds = &seeds;
        run.seriesType = 1;
        run.taskType = 1;
    }
    void TearDown() override {
        releaseSeriesAndTable();
        releaseBlock(required);
        freeEtalonSet(20, etalons);
        failNthAllocation(0);
        EXPECT_EQ(liveAllocationCount(), liveBefore);
    }

    void releaseSeriesAndTable() {
        freeSeriesHeader(host, series);
        freeRestErrHeader(host, table);
        series = nullptr;
        table = nullptr;
    }

    // Three stored subsets (3,5), (7,1,9), (2,4), the first current, placed completely.
    void storeSubsets() {
        const int32_t a[] = {3, 5}, b[] = {7, 1, 9}, c[] = {2, 4};
        const int32_t sizes[] = {2, 3, 2};
        const int32_t* lists[] = {a, b, c};
        ASSERT_EQ(addSomeSelectedSubsetToSeriesHeader(host, sizes, lists, 3, 3, 3, 1, 4, 1, series), 1);
    }

    // A fresh start: first generator states, a new series header and error table.
    void prepare(uint16_t pulses, uint16_t fromPulses, uint16_t levels, uint16_t noiseStep, uint16_t repeats) {
        seeds = {};
        noise = 10597;
        host.messages.clear();
        releaseSeriesAndTable();
        series = getExtSeriesHeader(host, 20, 20, 40, 181, 200, nullptr);
        table = getRestErrHeader(host, pulses, levels, repeats, nullptr);
        ASSERT_NE(series, nullptr);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(initRestErrHeader(host, pulses, fromPulses, 1, levels, 0, noiseStep, repeats, table), 1);
        if (run.seriesType == 36 || run.seriesType == 40) storeSubsets();
    }

    Outcome outcome(SimulationStatus result) const {
        Outcome o;
        o.result = result;
        for (int32_t** t : {table->lpErrors, table->lpDetectionErrors, table->lpRecognitionErrors})
            for (int k = 0; k < table->wNoiseLevels; ++k)
                for (int j = 0; j < table->wVariousPulses; ++j) o.figures.push_back(t[k][j]);
        o.figures.push_back(table->ifComplete);
        const SignalSeeds& s = seeds;
        o.seeds = {s.wShapeSeed, s.wCountSeed,        s.wPositionSeed,  s.wBeginSeed,
                   s.wEndSeed,   s.wSubsetOffsetSeed, s.wSubsetGapSeed, noise};
        for (uint32_t i = 0; i < series->dwSeriesSize; ++i) {
            o.series.push_back(series->lpPureData[i]);
            o.series.push_back(series->lpNoisyData[i]);
        }
        for (int p = 0; p < series->wReservedQuantity; ++p)
            for (int16_t* a : {series->lpEtalonNumbers, series->lpPositions, series->lpBegins, series->lpEnds,
                               series->lpFoundEtalons, series->lpFoundPositions, series->lpFoundBegins,
                               series->lpFoundEnds, series->lpSubset})
                o.series.push_back(a[p]);
        o.series.insert(o.series.end(), {series->wImpulseQuantity, series->wFoundPulses, series->wNoiseLevel,
                                         series->wSubsetSize, series->wFoundTuple, series->wTupleGroups});
        for (const RecordedMessage& m : host.messages) o.messages.push_back(m.caption.value_or("") + m.text);
        return o;
    }
};

struct RunCase {
    uint16_t task, seriesType;
    int16_t makingLevel, processingLevel;
};

// A run of the case's task and series type at its saved energies.
class ThreadedRun : public SimulationTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        run.taskType = GetParam().task;
        run.seriesType = GetParam().seriesType;
        run.makingLevel = GetParam().makingLevel;
        run.processingLevel = GetParam().processingLevel;
    }
};

// The error table, the generator states and the series left in the header are those of
// the plain one-thread reading, whatever the number of threads.
TEST_P(ThreadedRun, MatchesThePlainRunForEveryThreadCount) {
    prepare(3, 2, 3, 15, 5);
    const Outcome expected = outcome(referenceSimulation(host, run, table, series));
    ASSERT_EQ(expected.result, SimulationStatus::Completed);
    for (unsigned threads : {1u, 2u, 3u}) {
        prepare(3, 2, 3, 15, 5);
        run.threads = threads;
        long last = 0;
        run.progress = [&](long done, long total) {
            EXPECT_GT(done, last);
            last = done;
            EXPECT_EQ(total, 45);
        };
        EXPECT_EQ(outcome(statCutoffTarrowing(host, run, table, series)), expected) << threads << " threads";
        EXPECT_EQ(last, 45);
        EXPECT_LE(run.tSimulationStart, run.tSimulationEnd);
        EXPECT_EQ(table->wDescribed, 2);
        EXPECT_EQ(table->wTaskType, GetParam().task);
    }
}

INSTANTIATE_TEST_SUITE_P(Tasks, ThreadedRun,
                         ::testing::Values(RunCase{1, 1, 100, 100}, RunCase{2, 2, 75, 75}, RunCase{4, 1, 100, 100},
                                           RunCase{8, 1, 100, 100}, RunCase{48, 16, 100, 100}, RunCase{64, 2, 50, 75},
                                           RunCase{1, 4, 100, 100}, RunCase{2, 8, 75, 75}, RunCase{4, 8, 100, 100},
                                           RunCase{36, 36, 100, 100}, RunCase{40, 36, 100, 100},
                                           RunCase{36, 40, 100, 100}, RunCase{40, 40, 100, 100}));

std::vector<int64_t> flatten(const std::vector<CombinationSums>& cells) {
    std::vector<int64_t> all;
    for (const CombinationSums& c : cells) all.insert(all.end(), {c.restoring, c.detection, c.recognition, c.repeats});
    return all;
}

// The N slices of the series order, each run on its own from the inputs alone, cover it
// contiguously and their sums add up exactly to those of the whole run; the fingerprint
// is the same for every slice.
TEST_P(ThreadedRun, SlicesAddUpToTheWholeRun) {
    SimulationSums whole;
    run.sums = &whole;
    prepare(3, 2, 3, 15, 5);
    ASSERT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Completed);
    EXPECT_EQ(whole.total, 45);
    for (long slices : {2L, 3L, 7L}) {
        std::vector<CombinationSums> added(whole.cells.size());
        long covered = 0;
        for (long slice = 1; slice <= slices; ++slice) {
            SimulationSums part;
            run.sums = &part;
            run.slice = slice;
            run.slices = slices;
            run.threads = unsigned(slice % 2 + 1);
            prepare(3, 2, 3, 15, 5);
            ASSERT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Completed);
            EXPECT_EQ(table->ifComplete, 0);  // a slice fills no table
            EXPECT_EQ(part.fingerprint, whole.fingerprint);
            EXPECT_EQ(part.first, covered);
            covered = part.end;
            for (size_t i = 0; i < added.size(); ++i) addCombinationSums(part.cells[i], added[i]);
        }
        EXPECT_EQ(covered, 45);
        EXPECT_EQ(flatten(added), flatten(whole.cells)) << slices << " slices";
    }
}

// T = 3 selected subsets and R = 9: each subset is placed for three repeats, so the last
// series carries subset 3; afterwards the current subset's size is put back.
TEST_F(SimulationTest, TupleRecognitionStepsThroughTheSelectedSubsets) {
    run.seriesType = 36;
    run.taskType = 40;
    prepare(1, 4, 1, 0, 9);
    ASSERT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Completed);
    const std::vector<int> etalonsOfLastSeries(series->lpEtalonNumbers, series->lpEtalonNumbers + 4);
    EXPECT_EQ(etalonsOfLastSeries, (std::vector<int>{2, 4, 2, 4}));
    EXPECT_EQ(series->wSubsetSize, 2);
    EXPECT_EQ(series->lpSubset[0], 2);  // the entries stay as the run left them
    EXPECT_GE(table->lpRecognitionErrors[0][0], 0);
    EXPECT_LE(table->lpRecognitionErrors[0][0], 9);
}

// Task 8 makes and scores series but processes none: the found fields stay as the series
// maker reset them, so every pulse counts as missed only through the restoring error.
TEST_F(SimulationTest, TaskEightScoresWithoutProcessing) {
    run.taskType = 8;
    prepare(1, 3, 2, 20, 4);
    ASSERT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Completed);
    EXPECT_EQ(series->wFoundPulses, 0);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(series->lpFoundPositions[p], -1);
        EXPECT_EQ(series->lpFoundEtalons[p], 0);
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(table->lpErrors[k][0], 0);
        EXPECT_EQ(table->lpDetectionErrors[k][0], 0);
    }
}

TEST_F(SimulationTest, CurrentSubsetSizeIsPutBackAfterTheRun) {
    prepare(1, 2, 1, 0, 2);
    const int32_t subset[] = {3, 5};
    setSelectedSubset(host, subset, 2, 4, 1, series);
    run.taskType = 1;  // detection places no subset while it runs
    ASSERT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Completed);
    EXPECT_EQ(series->wSubsetSize, 2);
    EXPECT_EQ(series->lpSubset[0], 3);
}

TEST_F(SimulationTest, TupleSeriesWithoutSubsetStops) {
    prepare(1, 2, 1, 0, 2);
    run.seriesType = 36;
    run.taskType = 36;
    ASSERT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Stopped);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Error: selected Subset is absence!");
    EXPECT_EQ(host.messages[0].caption, std::string(" About selectedSubset "));
    EXPECT_EQ(table->ifComplete, 0);
    EXPECT_EQ(seeds.wPositionSeed, 12345);
}

// A processing that refuses its inputs (here a subset naming etalon 25) stops the run at
// the first repeat: one message, result 0, and generators and series as if no later
// series had been made, however many the other threads had already been given.
TEST_F(SimulationTest, RefusedProcessingStopsAsIfNoLaterSeriesWereMade) {
    run.seriesType = 36;
    run.taskType = 36;
    Outcome outcomes[2];
    for (unsigned threads : {1u, 2u}) {
        prepare(2, 2, 2, 10, 4);
        const int32_t subset[] = {3, 25};
        setSelectedSubset(host, subset, 2, 4, 1, series);
        run.threads = threads;
        outcomes[threads - 1] = outcome(statCutoffTarrowing(host, run, table, series));
        ASSERT_EQ(host.messages.size(), 1u) << threads << " threads";
        EXPECT_EQ(table->ifComplete, 0);
    }
    EXPECT_EQ(outcomes[0].result, SimulationStatus::Stopped);
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

// A raised cancel flag, before the run or from the progress report in the middle of it,
// ends the run with nothing changed: table, generators, series, messages.
TEST_F(SimulationTest, CancelledRunChangesNothing) {
    run.taskType = 2;
    run.seriesType = 2;
    // Raised in the middle only on the calling thread alone, where the report follows
    // every series; with workers the run may be over before the flag is looked at.
    for (auto [threads, cancelAfter] : {std::pair{1u, 0L}, {2u, 0L}, {1u, 7L}}) {
        {
            prepare(2, 2, 2, 10, 5);
            table->lpErrors[0][0] = 42;
            const Outcome before = outcome(SimulationStatus::Cancelled);
            std::atomic<bool> cancel{cancelAfter == 0};
            run.cancel = &cancel;
            run.threads = threads;
            run.progress = [&](long done, long) {
                if (done >= cancelAfter) cancel = true;
            };
            EXPECT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Cancelled);
            EXPECT_EQ(outcome(SimulationStatus::Cancelled), before) << threads << " threads, " << cancelAfter;
            EXPECT_EQ(table->wDescribed, 0);
        }
    }
}

// A slice number outside 1..N is refused before anything is made.
TEST_F(SimulationTest, SliceOutsideTheOrderIsRefused) {
    prepare(2, 2, 2, 10, 5);
    for (auto [slice, slices] : {std::pair{0L, 3L}, {4L, 3L}, {1L, 0L}}) {
        run.slice = slice;
        run.slices = slices;
        host.messages.clear();
        EXPECT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Stopped);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(seeds.wPositionSeed, 12345);
    }
}

struct BadInput {
    const char* name;
    void (*spoil)(SimulationTest&);
    const char* text;
};

class RefusedRun : public SimulationTest, public ::testing::WithParamInterface<BadInput> {};

// Refused before anything is made: no series, no figure, no description changes.
TEST_P(RefusedRun, ShowsWhyAndChangesNothing) {
    prepare(2, 2, 2, 5, 3);
    table->lpErrors[0][0] = 42;
    GetParam().spoil(*this);
    ASSERT_EQ(statCutoffTarrowing(host, run, table, series), SimulationStatus::Stopped);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().text, GetParam().text);
    EXPECT_EQ(table->lpErrors[0][0], 42);
    EXPECT_EQ(table->ifComplete, 0);
    EXPECT_EQ(table->wDescribed, 0);
    EXPECT_EQ(seeds.wPositionSeed, 12345);
    EXPECT_EQ(noise, 10597);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRun,
    ::testing::Values(BadInput{"ZeroRepeats", [](SimulationTest& test) { test.table->repeats = 65536; },
                               "Число повторений должно быть больше 0!"},
                      BadInput{"NoRequiredEtalon", [](SimulationTest& test) { test.run.requiredNumber = 0; },
                               "Неверный список требуемых эталонов!"},
                      BadInput{"RequiredEtalonOutsideTheSet", [](SimulationTest& test) { test.required[5] = 21; },
                               "Неверный список требуемых эталонов!"},
                      BadInput{"TooManyPulses", [](SimulationTest& test) { test.table->wPulseValues[1] = 6; },
                               "Число импульсов 6 вне допустимых пределов 1..5!"},
                      BadInput{"NoPulses", [](SimulationTest& test) { test.table->wPulseValues[0] = 0; },
                               "Число импульсов 0 вне допустимых пределов 1..5!"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SimulationTest, NullTableStops) {
    prepare(1, 2, 1, 0, 1);
    EXPECT_EQ(statCutoffTarrowing(host, run, nullptr, series), SimulationStatus::Stopped);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Absence of RestoreErrorHeader!");
    EXPECT_EQ(host.messages[0].caption, std::string("statCutoffTarrowing"));
}

// Every allocation of a small run failed in turn: either the run stops with 0 or it
// completes (a failed processing or energy table is reported and the repeat scored);
// nothing is left allocated, and the series pointer handed back stays usable.
TEST_F(SimulationTest, AllocationFailuresLeaveNothingBehind) {
    forEachAllocationFailure(kFewAllocations, [&](long n) {
        prepare(1, 2, 1, 0, 2);
        const long live = liveAllocationCount();
        failNthAllocation(n);
        const SimulationStatus result = statCutoffTarrowing(host, run, table, series);
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        EXPECT_EQ(liveAllocationCount(), live) << "failure " << n;
        EXPECT_NE(series, nullptr) << "failure " << n;
        if (!fired) {
            EXPECT_EQ(result, SimulationStatus::Completed);
            EXPECT_TRUE(host.messages.empty());
        } else {
            EXPECT_FALSE(host.messages.empty()) << "failure " << n;
            EXPECT_EQ(table->ifComplete, result == SimulationStatus::Completed) << "failure " << n;
        }
        releaseSeriesAndTable();
    });
}

}  // namespace
