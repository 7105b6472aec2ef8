// The simulation's dialogs answered from arguments, its run, and the merge of its slices,
// in this process: what brimolax-cli simulate and merge and the Python module share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/part_merge.h"
#include "cli/settings.h"
#include "cli/simulation_answer.h"
#include "cli/started_window.h"
#include "platform/allocation.h"
#include "state/app_state.h"
#include "stats/error_table_csv.h"
#include "stats/rest_error_header.h"

namespace {

LocationOptions brief() {
    LocationOptions o;
    o.from = 6;
    o.to = 7;
    o.noiseSteps = 2;
    o.noiseIncrement = 60;
    o.repeats = 4;
    return o;
}

// The table, or the partial result of slice `slice` of `slices`, of the brief detection run.
struct BriefRun {
    StartedWindow window;
    SimulationSums sums;
    std::string why;
    bool completed = false;

    explicit BriefRun(long slice = 1, long slices = 1, std::function<bool(long, long)> waiting = nullptr,
                      const LocationOptions& location = brief()) {
        CliSettings settings;
        settings.task = 1;
        EXPECT_TRUE(applySettings(window.host, settings, window.state).error.empty());
        EXPECT_FALSE(answerSimulationDialogs(location, window.state));
        window.host.waiting = std::move(waiting);
        completed = runAnsweredSimulation(window, {1, slice, slices, nullptr}, sums, why);
    }
    std::string csv() const { return errorTableCsv(*window.state.lpRestErrorHeader); }
    PartialResult part(long slice, long slices) const {
        return partialResult(sums, slice, slices, *window.state.lpRestErrorHeader);
    }
};

}  // namespace

TEST(SimulationAnswer, RefusedValuesNameTheirOption) {
    StartedWindow window;
    LocationOptions o = brief();
    o.from = 3;
    const SettingProblem problem = answerSimulationDialogs(o, window.state);
    EXPECT_EQ(problem.field, SettingField::FromPulses);
    EXPECT_EQ(std::string(optionNaming(problem.field)), "--from");
    EXPECT_EQ(problem.text, "pulses from 3 is outside the admissible 6..30 for this length");
}

TEST(SimulationAnswer, SlicesMergeIntoTheTableOfTheWholeRun) {
    const BriefRun whole;
    ASSERT_TRUE(whole.completed) << whole.why;
    std::vector<NamedPart> parts;
    for (long slice : {3L, 1L, 2L}) {
        const BriefRun run(slice, 3);
        ASSERT_TRUE(run.completed) << run.why;
        parts.push_back({"part " + std::to_string(slice), run.part(slice, 3)});
        // Parts go through their text, as files and pickles carry them.
        PartialResult read;
        ASSERT_EQ(parsePartialResult(formatPartialResult(parts.back().result), read), "");
    }
    const MergedTable merged = mergeParts(parts);
    ASSERT_NE(merged.table, nullptr) << merged.error;
    EXPECT_EQ(errorTableCsv(*merged.table), whole.csv());

    parts.pop_back();
    const MergedTable missing = mergeParts(parts);
    EXPECT_EQ(missing.table, nullptr);
    EXPECT_EQ(missing.error, "slice 2/3 is missing; given: part 1 (1/3), part 3 (3/3)");
    parts.push_back(parts.front());
    EXPECT_EQ(mergeParts(parts).error, "part 3: slice 3/3 given twice (also part 3)");
}

// Cancelled from the waiting thread (Ctrl+C in Python) in the middle of the dialogs' own
// proposal (72500 series): the run stops with nothing to say, and once the window goes
// nothing it made is left.
TEST(SimulationAnswer, ACancelledRunStopsQuietlyAndLeavesNothing) {
    const long live = liveAllocationCount();
    {
        long calls = 0;
        const BriefRun cancelled(
            1, 1, [&calls](long, long) { return ++calls >= 1; }, LocationOptions{});
        EXPECT_FALSE(cancelled.completed);
        EXPECT_EQ(cancelled.why, "");
        EXPECT_GE(calls, 1);
    }
    EXPECT_EQ(liveAllocationCount(), live);
    const BriefRun after;
    EXPECT_TRUE(after.completed);
    EXPECT_EQ(after.csv(), BriefRun().csv());
}
