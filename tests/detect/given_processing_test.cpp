// Processing a series given from outside: the task's groups checked against the given
// etalons, and the chain of planted pulses found by each kind of task.
#include <gtest/gtest.h>

#include <vector>

#include "allocation_failure_loop.h"
#include "detect/chains_header.h"
#include "detect/given_processing.h"
#include "model/given_series.h"
#include "model/series_header.h"
#include "platform/headless/headless_host.h"

namespace {

// Three shapes of 8 samples planted at known starts of a 320-sample series, no noise.
const int16_t kShapes[3][8] = {
    {0, 40, 80, 40, 0, -40, -80, -40}, {60, 60, 60, 60, 60, 60, 60, 60}, {0, 30, 60, 90, 90, 60, 30, 0}};
// The spacings are 58, 61, 59 and 70, all inside the 40..90 that the planted series is given as
// its interval.
const int kStarts[5] = {12, 70, 131, 190, 260};

// `given` points into the struct's own series, so the struct must live as long as those samples
// are read.
struct Planted {
    std::vector<int16_t> series = std::vector<int16_t>(320, 0);
    GivenSamples given;

    // The rows are indexes from 0 into kShapes, one for each of the five starts, while results
    // number the etalons from 1. Samples outside the pulses stay zero.
    explicit Planted(const std::vector<int>& rows, std::optional<int32_t> pulses = 5) {
        for (int k = 0; k < 5; ++k)
            for (int i = 0; i < 8; ++i) series[kStarts[k] + i] = kShapes[rows[k]][i];
        given.series = series.data();
        given.length = 320;
        given.etalons = &kShapes[0][0];
        given.etalonCount = 3;
        given.etalonSize = 8;
        given.etalonStride = 8;
        given.tmin = 40;
        given.tmax = 90;
        given.pulses = pulses;
    }
};

// Runs the whole sequence in its constructor: check the samples, check the task, make the records,
// process them. The destructor frees the chains and the records with the same host, so results
// must be read while the object lives.
struct Processed {
    HeadlessHost host;
    GivenSeries records;
    ChainsHeader* chains = nullptr;
    ProcessingOutcome outcome{ProcessingStatus::NoAlgorithm, 0};

    Processed(const GivenSamples& given, const GivenTask& task) {
        // EXPECT is used because a fatal assertion cannot stand in a constructor.
        EXPECT_FALSE(checkGivenSamples(given));
        EXPECT_FALSE(checkGivenTask(task, given.etalonCount));
        EXPECT_TRUE(makeGivenSeries(host, given, records));
        outcome = processGivenSeries(host, task, records, chains);
    }
    ~Processed() {
        freeChainsHeader(host, chains);
        freeGivenSeries(host, records);
    }
    // Reads as many entries as the series reports found pulses. It suits both the positions and
    // the etalons, which are widened to int for comparison.
    std::vector<int> found(const int16_t* values) const {
        return std::vector<int>(values, values + records.series->wFoundPulses);
    }
};

GivenTask taskOf(int32_t taskCase) {
    GivenTask task;
    task.taskCase = taskCase;
    return task;
}

}  // namespace

TEST(GivenProcessing, TheTaskIsCheckedAgainstTheGivenEtalons) {
    struct Case {
        const char* what;
        GivenTask task;
        TaskValue value;
        const char* text;
    };
    // Starts from a task with nothing set but its number and applies one change, so the problem
    // reported can be traced to that change.
    auto with = [](int32_t taskCase, auto change) {
        GivenTask task = taskOf(taskCase);
        change(task);
        return task;
    };
    // For tasks that are wrong just as they stand, because the group of etalons they need is
    // absent.
    const auto none = [](GivenTask&) {};
    const Case cases[] = {
        {"unknown task", taskOf(8), TaskValue::Task, "8 is not one of 1, 2, 4, 64, 48, 36, 40"},
        {"lost data", with(1, [](GivenTask& t) { t.lostData = 101; }), TaskValue::LostData,
         "101 is out of range 0..100"},
        {"proceeding", with(36, [](GivenTask& t) { t.subsetProceeding = 3; }), TaskValue::SubsetProceeding,
         "3 is not 1 or 2"},
        {"candidate",
         with(2,
              [](GivenTask& t) {
                  t.candidates = std::vector<int32_t>{1, 4};
              }),
         TaskValue::Candidates, "etalon 4 is not one of the etalons 1..3"},
        {"candidates of a tuple task", with(40, [](GivenTask& t) { t.candidates = std::vector<int32_t>{1}; }),
         TaskValue::Candidates, "alphabet and tuple tasks take their etalons from the alphabets or tuples"},
        {"no alphabets", with(48, none), TaskValue::Alphabets, "none given; alphabet recognition (task 48) needs them"},
        {"alphabets unused", with(1, [](GivenTask& t) { t.alphabets = {{1}}; }), TaskValue::Alphabets,
         "only alphabet recognition (task 48) uses them"},
        {"empty alphabet",
         with(48,
              [](GivenTask& t) {
                  // The first alphabet is valid, so the check has to go on to the second, and the
                  // message counts alphabets from 1.
                  t.alphabets = {{1}, {}};
              }),
         TaskValue::Alphabets, "alphabet 2: no etalon given"},
        {"no subset", with(36, none), TaskValue::Subset, "none given; tuple detection (task 36) needs them"},
        {"subset etalon", with(36, [](GivenTask& t) { t.subset = {0}; }), TaskValue::Subset,
         "etalon 0 is not one of the etalons 1..3"},
        {"no tuples", with(40, none), TaskValue::Subsets, "none given; tuple recognition (task 40) needs them"},
        {"tuple etalon",
         with(40,
              [](GivenTask& t) {
                  // Etalons 1, 2 and 3 exist, so 9 is the first bad number, and the message must
                  // name both the tuple and the etalon.
                  t.subsets = {{1, 2}, {3, 9}};
              }),
         TaskValue::Subsets, "tuple 2: etalon 9 is not one of the etalons 1..3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count 3 is what the expected texts mean by 1..3. The texts are compared in full, so
        // a change of wording has to be made here as well.
        const TaskProblem problem = checkGivenTask(c.task, 3);
        EXPECT_EQ(problem.value, c.value);
        EXPECT_EQ(problem.text, c.text);
    }
    // A list of candidates need not be in ascending order to be accepted.
    EXPECT_FALSE(checkGivenTask(with(2, [](GivenTask& t) { t.candidates = std::vector<int32_t>{3, 1}; }), 3));
}

TEST(GivenProcessing, PlantedPulsesAreFoundWithAKnownOrAnUnknownNumber) {
    for (const std::optional<int32_t> pulses : {std::optional<int32_t>(5), std::optional<int32_t>()}) {
        SCOPED_TRACE(pulses ? "known" : "unknown");
        // Rows 2, 0, 2, 1, 0 are etalons 3, 1, 3, 2, 1 in the results. There is no noise, so the
        // exact starts are expected whether or not the number of pulses is given.
        const Planted planted({2, 0, 2, 1, 0}, pulses);
        for (const int32_t task : {kTaskDetection, kTaskJoint, kTaskSeriesProcessing}) {
            const Processed run(planted.given, taskOf(task));
            ASSERT_EQ(run.outcome.status, ProcessingStatus::Ran);
            EXPECT_EQ(run.found(run.records.series->lpFoundPositions), std::vector<int>(kStarts, kStarts + 5));
            EXPECT_EQ(run.found(run.records.series->lpFoundEtalons), (std::vector<int>{3, 1, 3, 2, 1}));
            // Asserted first because distance[0] means something only if at least one chain was
            // listed.
            ASSERT_GE(run.chains->wPretenders, 1);
            EXPECT_LT(run.chains->distance[0], 0);
        }
    }
}

TEST(GivenProcessing, RecognitionAlphabetsAndTuplesNameWhatThePulsesAre) {
    GivenTask recognition = taskOf(kTaskRecognition);
    // Row 1 planted five times is etalon 2, hence the answer 2. The temporary Planted lives to the
    // end of the full expression, which covers the processing done in the constructor.
    EXPECT_EQ(Processed(Planted({1, 1, 1, 1, 1}).given, recognition).outcome.result, 2);
    GivenTask alphabets = taskOf(kTaskAlphabet);
    // Rows 0 and 2 are etalons 1 and 3, which only the second alphabet contains, so the answer is
    // its number, counted from 1.
    alphabets.alphabets = {{2}, {1, 3}};
    EXPECT_EQ(Processed(Planted({0, 2, 2, 0, 2}).given, alphabets).outcome.result, 2);
    GivenTask tuple = taskOf(kTaskCaseTupleDetection);
    tuple.subset = {1, 2, 3};
    // The pulses are etalons 1, 2, 3, 1, 2: one full pass through the tuple and one cut short, and
    // the unfinished pass counts as a group too. The planted samples are gone after this
    // statement; the line below reads the records alone.
    const Processed grouped(Planted({0, 1, 2, 0, 1}).given, tuple);
    EXPECT_EQ(grouped.records.series->wTupleGroups, 2);
    GivenTask tuples = taskOf(kTaskCaseTupleRecognition);
    // The pulses are etalons 3, 2, 3, 2, 3, so the second tuple repeats and ends half way. The
    // number of pulses is left unknown here.
    tuples.subsets = {{1, 2}, {3, 2}};
    EXPECT_EQ(Processed(Planted({2, 1, 2, 1, 2}, std::nullopt).given, tuples).outcome.result, 2);
}

TEST(GivenProcessing, AFailedAllocationLeavesNothingBehind) {
    const Planted planted({2, 0, 2, 1, 0});
    forEachAllocationFailure(kFewAllocations, [&](long n) {
        HeadlessHost host;
        GivenSeries records;
        ChainsHeader* chains = nullptr;
        failNthAllocation(n);
        // Processing runs only on records that were made completely. If making them fails, chains
        // is still null when the frees below are reached.
        if (makeGivenSeries(host, planted.given, records)) processGivenSeries(host, taskOf(1), records, chains);
        // Disarmed before the cleanup, which runs after each attempt, however far it got.
        failNthAllocation(0);
        freeChainsHeader(host, chains);
        freeGivenSeries(host, records);
    });
}
