// The simulation commands of the window, driven on the headless backend with scripted
// dialog answers, compared with brimolax-cli simulate for the same settings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli_runner.h"
#include "model/signal_seeds.h"
#include "platform/headless/headless_host.h"
#include "shell/app_state.h"
#include "shell/command_handler.h"
#include "shell/command_ids.h"
#include "shell/startup.h"
#include "stats/rest_error_header.h"

namespace {

struct WindowShell {
    HeadlessHost host;
    AppState state;
    WindowShell() {
        signalSeeds = {};
        initAppState(state);
        startAppState(host, state);
    }
    ~WindowShell() { releaseAppState(host, state); }

    // 105 as it opens, 110 with these values; then the graph dialog with OK.
    void answerSimulation(const std::string& from, const std::string& to, const std::string& steps,
                          const std::string& repeats) {
        host.dialogAnswers.push_back(DialogAnswer(105).ok());
        host.dialogAnswers.push_back(DialogAnswer(110)
                                         .type(1015, from)
                                         .type(1016, to)
                                         .type(1018, steps)
                                         .type(1021, repeats)
                                         .ok());
        host.dialogAnswers.push_back(DialogAnswer(113).ok());
    }
};

std::string csvOf(const RestErrorHeader& t) {
    std::ostringstream out;
    out << "pulses,noise,restoring,detection,recognition\n";
    for (int j = 0; j < t.wVariousPulses; ++j)
        for (int k = 0; k < t.wNoiseLevels; ++k)
            out << t.wPulseValues[j] << ',' << t.lpNoiseLevel[k] << ',' << t.lpErrors[k][j] << ','
                << t.lpDetectionErrors[k][j] << ',' << t.lpRecognitionErrors[k][j] << '\n';
    return out.str();
}

TEST(WindowSimulation, RunToTheEndGivesTheTableOfTheCliAndShowsTheGraph) {
    WindowShell shell;
    onCommand(shell.host, kMenuTaskDetection, shell.state);
    shell.answerSimulation("6", "8", "3", "5");
    onCommand(shell.host, kMenuStatisticalSimulation, shell.state);
    ASSERT_NE(shell.state.lpRestErrorHeader, nullptr);
    ASSERT_EQ(shell.state.lpRestErrorHeader->ifComplete, 1);
    EXPECT_EQ(shell.host.backgroundCaptions.size(), 1u);
    ASSERT_FALSE(shell.host.progressReports.empty());
    EXPECT_EQ(shell.host.progressReports.back(), std::make_pair(45L, 45L));
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_EQ(shell.host.messages[0].caption, "getPulseEstAsRepeats");
    ASSERT_EQ(shell.host.dialogs.size(), 3u);
    EXPECT_EQ(shell.host.dialogs[2].dialogId, 113);
    EXPECT_EQ(shell.state.dwViewMode, kViewResult);
    EXPECT_EQ(shell.state.wResultView, 2);
    EXPECT_EQ(shell.state.dwGraphMode, 0);

    const CliResult cli = runCli("simulate --task 1 --from 6 --to 8 --noise-steps 3 --repeats 5");
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_EQ(csvOf(*shell.state.lpRestErrorHeader), cli.out);
}

TEST(WindowSimulation, CancelHalfWayLeavesTableAndStateAsBefore) {
    WindowShell shell;
    onCommand(shell.host, kMenuTaskDetection, shell.state);
    shell.answerSimulation("6", "8", "3", "5");
    onCommand(shell.host, kMenuStatisticalSimulation, shell.state);
    ASSERT_EQ(shell.state.lpRestErrorHeader->ifComplete, 1);
    const std::string before = csvOf(*shell.state.lpRestErrorHeader);
    const int32_t viewMode = shell.state.dwViewMode;
    const int32_t graphMode = shell.state.dwGraphMode;

    shell.host.dialogs.clear();
    shell.host.dialogAnswers.clear();
    shell.answerSimulation("6", "9", "4", "5");
    shell.host.cancelAfterReports = 40;  // of 80
    onCommand(shell.host, kMenuStatisticalSimulation, shell.state);
    ASSERT_NE(shell.state.lpRestErrorHeader, nullptr);
    EXPECT_EQ(csvOf(*shell.state.lpRestErrorHeader), before);
    EXPECT_EQ(shell.state.lpRestErrorHeader->ifComplete, 1);
    EXPECT_EQ(shell.state.dwViewMode, viewMode);
    EXPECT_EQ(shell.state.dwGraphMode, graphMode);
    // The cancelled run shows no graph dialog.
    EXPECT_EQ(shell.host.dialogs.size(), 2u);
    EXPECT_LT(shell.host.progressReports.size(), 80u);
}

TEST(WindowSimulation, ShowDoesNothingBeforeAnyRunOrAfterACancelledFirstRun) {
    WindowShell shell;
    onCommand(shell.host, kMenuShowStatisticalSimulation, shell.state);
    EXPECT_TRUE(shell.host.dialogs.empty());
    EXPECT_NE(shell.state.dwViewMode, kViewResult);

    shell.answerSimulation("6", "8", "3", "5");
    shell.host.cancelAfterReports = 10;
    onCommand(shell.host, kMenuStatisticalSimulation, shell.state);
    shell.host.dialogs.clear();
    shell.host.dialogAnswers.clear();
    shell.host.dialogAnswers.push_back(DialogAnswer(113).ok());
    onCommand(shell.host, kMenuShowStatisticalSimulation, shell.state);
    EXPECT_TRUE(shell.host.dialogs.empty());
    EXPECT_NE(shell.state.wResultView, 2);
}

TEST(WindowSimulation, CancelledSeriesDialogLeavesTableAndSummaryUntouched) {
    WindowShell shell;
    shell.host.dialogAnswers.push_back(DialogAnswer(105).cancel());
    onCommand(shell.host, kMenuStatisticalSimulation, shell.state);
    EXPECT_EQ(shell.state.lpRestErrorHeader, nullptr);
    EXPECT_TRUE(shell.host.messages.empty());
    EXPECT_TRUE(shell.host.backgroundCaptions.empty());
}

}  // namespace
