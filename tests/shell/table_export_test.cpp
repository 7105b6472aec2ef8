// The chain table and the error table out of the window: saved through the save dialog
// as CSV, or copied to the clipboard; the same bytes either way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "detect/chain_table_csv.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "stats/error_table_csv.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace {

// The process id and the test name keep concurrent runs apart. A leftover of the same name is
// removed first, so the folder starts empty; the caller removes it at the end.
std::string freshFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("brimolax-tables-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

// Binary mode keeps line endings as written, which a byte comparison needs. A file that cannot be
// opened reads as an empty string, so the comparison fails instead of throwing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A small simulation answered through its dialogs, its graph shown.
void simulate(OpenWindow& open) {
    // The answers to all three dialogs are queued before the command, because the command runs the
    // dialogs itself and returns after they are answered.
    open.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "600").ok());
    open.host.dialogAnswers.push_back(DialogAnswer(kDialogLocationParameters)
                                          .type(kCtlPulsesFrom, "3")
                                          .type(kCtlPulsesTo, "4")
                                          .type(kCtlNoiseSteps, "2")
                                          .type(kCtlRepeats, "2")
                                          .ok());
    open.host.dialogAnswers.push_back(DialogAnswer(kDialogStatistics).ok());
    open.command(kMenuStatisticalSimulation);
}

}  // namespace

TEST(TableExport, SavedAndCopiedTablesAreTheCsvOfTheRecords) {
    const std::string folder = freshFolder();
    OpenWindow open;
    open.command(kMenuTaskDetection);
    // Processing a series supplies the chain table; the simulation that follows supplies the error
    // table.
    open.command(kMenuProcessingNextData);
    simulate(open);
    ASSERT_TRUE(open.host.messages.empty() || open.host.messages.size() == 1u);  // the run's summary at most
    // Drops the summary, so that the message counts below concern the exports alone.
    open.host.messages.clear();
    // The expected texts are built after the simulation, from the same records the menu commands
    // will read, with no command in between that could alter them.
    const std::string chains = chainTableCsv(*open.state.lpChainsHeader);
    const std::string errors = errorTableCsv(*open.state.lpRestErrorHeader);
    // More than one line break means at least one line beyond the first, so the comparison is not
    // made on a bare heading.
    ASSERT_GT(std::count(chains.begin(), chains.end(), '\n'), 1);

    const struct {
        int save, copy;
        // A reference, bound to chains or errors, both of which outlive the loop.
        const std::string& expected;
        const char* title;
    } tables[] = {{kMenuSaveChainTable, kMenuCopyChainTable, chains, "Chain Table File Name"},
                  {kMenuSaveErrorTable, kMenuCopyErrorTable, errors, "Error Table File Name"}};
    for (const auto& table : tables) {
        SCOPED_TRACE(table.title);
        // Both rounds use the same path, so the second save must replace the first table
        // completely.
        const std::string path = folder + "/table.csv";
        open.host.saveFileAnswers.push_back(path);
        open.command(table.save);
        EXPECT_EQ(readFile(path), table.expected);
        // Stops here if no dialog was opened, since back() on an empty list is undefined.
        ASSERT_FALSE(open.host.saveFileRequests.empty());
        const SaveFileRequest& request = open.host.saveFileRequests.back();
        EXPECT_EQ(request.title, table.title);
        EXPECT_EQ(request.defaultExtension, "csv");
        ASSERT_EQ(request.filters.size(), 1u);
        EXPECT_EQ(request.filters[0].pattern, "*.csv");

        open.command(table.copy);
        EXPECT_EQ(open.host.clipboard, table.expected);

        // Cancelled, the earlier file stays; refused by the file system, it says where and why.
        open.host.saveFileAnswers.push_back(std::nullopt);
        // The empty answer plays a cancelled dialog: the file keeps its bytes and no message
        // appears.
        open.command(table.save);
        EXPECT_EQ(readFile(path), table.expected);
        EXPECT_TRUE(open.host.messages.empty());
        open.host.saveFileAnswers.push_back(folder + "/missing/table.csv");
        // The folder "missing" was not created, so opening the file fails.
        open.command(table.save);
        ASSERT_EQ(open.host.messages.size(), 1u);
        // rfind from position 0 tests the beginning of the text. The reason after the colon is
        // left open, as its wording comes from the system.
        EXPECT_EQ(open.host.messages[0].text.rfind(folder + "/missing/table.csv: ", 0), 0u)
            << open.host.messages[0].text;
        // Cleared so that the next table can again expect exactly one message.
        open.host.messages.clear();
    }
    fs::remove_all(folder);
}

// With no table yet, the items say why, open no dialog and leave the clipboard alone.
TEST(TableExport, NoTableYetSaysWhy) {
    const struct {
        int command;
        const char* message;
    } rows[] = {
        {kMenuSaveChainTable, "There is no chain table: process a series first."},
        {kMenuCopyChainTable, "There is no chain table: process a series first."},
        {kMenuSaveErrorTable, "There is no complete simulation: run Statistical Simulation first."},
        {kMenuCopyErrorTable, "There is no complete simulation: run Statistical Simulation first."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        // A new window for each row keeps the message count at one and the clipboard empty,
        // whatever the row before did.
        OpenWindow open;
        // An answer is ready although no dialog should open. If one did, the request would be
        // recorded and the save could go on to create never.csv, which the checks below would
        // notice.
        open.host.saveFileAnswers.push_back("never.csv");
        open.command(row.command);
        ASSERT_EQ(open.host.messages.size(), 1u);
        EXPECT_EQ(open.host.messages[0].text, row.message);
        EXPECT_TRUE(open.host.saveFileRequests.empty());
        EXPECT_EQ(open.host.clipboard, "");
        EXPECT_FALSE(fs::exists("never.csv"));
    }
}
