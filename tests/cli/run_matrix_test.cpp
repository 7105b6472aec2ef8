#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_lines.h"

namespace {

struct MatrixCase {
    int task;
    int seriesType;
    std::string selection;  // what the task reads from the panels, if anything
    int taskCase;
    bool processes;  // false: a tuple task without its subsets, refused up front
};

std::vector<MatrixCase> everyTaskOnEverySeriesType() {
    std::vector<MatrixCase> cases;
    for (int task : {1, 2, 4, 64, 48}) {
        for (int type : {1, 2, 4, 8, 36, 40}) {
            const bool tuples = type == 36 || type == 40;
            const int taskCase = tuples && task == 1 ? 36 : tuples && task == 2 ? 40 : task;
            std::string selection;
            if (task == 48) selection = "--alphabets \"1,2;3,4\"";
            if (taskCase == 36) selection = "--subset 3,5";
            if (taskCase == 40) selection = "--subsets \"3,5;7,8,9\"";
            cases.push_back({task, type, selection, taskCase, true});
            if (taskCase == 36 || taskCase == 40) cases.push_back({task, type, "", taskCase, false});
        }
    }
    return cases;
}

}  // namespace

// Every task on every series type, cut-off pulses and noise included, runs to the end
// and reports a complete state; a tuple task without the subsets it needs is refused
// before anything runs, with the window's message and status 2.
TEST(CliRunMatrix, EveryTaskOnEverySeriesTypeRunsAndReportsEveryField) {
    for (const MatrixCase& c : everyTaskOnEverySeriesType()) {
        const std::string arguments = "run --task " + std::to_string(c.task) + " --series-type " +
                                      std::to_string(c.seriesType) + " --lost-data 25 --noise 35 " + c.selection +
                                      " --repeat 2";
        SCOPED_TRACE(arguments);
        const CliResult result = runCli(arguments);
        if (!c.processes) {
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err.rfind("brimolax-cli run: Error: selected Subset is absence!", 0), 0u) << result.err;
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
            continue;
        }
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<json> lines = jsonLines(result.out);
        ASSERT_EQ(lines.size(), 3u);
        for (const json& line : lines) expectEveryField(line);
        for (size_t run = 1; run < lines.size(); ++run) {
            EXPECT_EQ(lines[run]["task_case"], c.taskCase);
            EXPECT_EQ(lines[run]["series_type"], c.seriesType);
            EXPECT_TRUE(lines[run]["result"].is_number_integer());
        }
    }
}
