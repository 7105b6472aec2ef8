// run --chains-csv: the chain table of the last run, the very bytes the window's
// " Save chain table as..." writes after the same actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_runner.h"
#include "resources/command_ids.h"
#include "window_fixture.h"

namespace {
// Emptied first, so that a table left by an earlier run cannot pass for a new one.
std::string freshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / ("brimolax_chains_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}
}  // namespace

// Two next-data commands in the window match --repeat 2, so both tables describe the second run.
TEST(CliChainTable, EqualsTheWindowsSavedTable) {
    const std::string folder = freshFolder("equal");
    const CliResult cli = runCli("run --task 1 --repeat 2 --chains-csv " + folder + "/cli.csv");
    ASSERT_EQ(cli.exitCode, 0) << cli.err;

    OpenWindow open;
    open.command(kMenuTaskDetection);
    open.command(kMenuProcessingNextData);
    open.command(kMenuProcessingNextData);
    // The answer is queued before the command that asks for a file name.
    open.host.saveFileAnswers.push_back(folder + "/window.csv");
    open.command(kMenuSaveChainTable);
    ASSERT_TRUE(open.host.messages.empty());
    const std::string table = readFile(folder + "/window.csv");
    EXPECT_EQ(readFile(folder + "/cli.csv"), table);
    // readFile gives empty text for a file it cannot open, so two missing tables would compare
    // equal; the header at position 0 rules that out.
    EXPECT_EQ(table.rfind("distance,count,alphabet,etalons,positions,begins,ends\n", 0), 0u) << table;
}

TEST(CliChainTable, AnUnwritableTableIsRefusedBeforeTheRuns) {
    const std::string folder = freshFolder("refused");
    // One path lies in a folder that does not exist, the other is also the picture's output.
    for (const std::string& arguments : {"--chains-csv " + folder + "/missing/t.csv",
                                         "--chains-csv " + folder + "/same.png --image " + folder + "/same.png"}) {
        const CliResult result = runCli("run --repeat 1 " + arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        EXPECT_NE(result.err.find("--chains-csv"), std::string::npos) << result.err;
    }
    // runCli keeps its captured streams beside this folder, not in it, so anything found here came
    // from the command.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}
