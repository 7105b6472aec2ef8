// The simulation commands of the window, driven through its procedure on the headless
// backend with scripted dialog answers, compared with brimolax-cli simulate for the same
// settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "model/series_header.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "stats/error_table_csv.h"
#include "stats/rest_error_header.h"
#include "window_fixture.h"

namespace {

// The series dialog with this length, the location dialog with these pulses, noise steps
// and repeats; then the graph dialog with OK.
void answerSimulation(HeadlessHost& host, const std::string& length, const std::string& from, const std::string& to,
                      const std::string& steps, const std::string& repeats) {
    host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, length).ok());
    host.dialogAnswers.push_back(DialogAnswer(kDialogLocationParameters)
                                     .type(kCtlPulsesFrom, from)
                                     .type(kCtlPulsesTo, to)
                                     .type(kCtlNoiseSteps, steps)
                                     .type(kCtlRepeats, repeats)
                                     .ok());
    host.dialogAnswers.push_back(DialogAnswer(kDialogStatistics).ok());
}

// What a cancelled run must leave as it found: the settings in use, the series and the
// generator states.
struct StateInUse {
    int32_t length, lengthRequested;
    uint16_t tmin, tmax, minPulses, maxPulses, pulseSteps;
    uint32_t seriesSize;
    uint16_t seriesTmin, seriesTmax, pulses;
    std::vector<int16_t> noisy;
    uint16_t noiseSeed;
    SignalSeeds seeds;

    explicit StateInUse(const AppState& s)
        : length(s.dwSeriesLength),
          lengthRequested(s.dwSeriesLengthRequested),
          tmin(s.wTmin),
          tmax(s.wTmax),
          minPulses(s.wMinPulses),
          maxPulses(s.wMaxPulses),
          pulseSteps(s.wPulseSteps),
          seriesSize(s.lpSeriesHeader->dwSeriesSize),
          seriesTmin(s.lpSeriesHeader->wTmin),
          seriesTmax(s.lpSeriesHeader->wTmax),
          pulses(s.lpSeriesHeader->wImpulseQuantity),
          noisy(s.lpSeriesHeader->lpNoisyData, s.lpSeriesHeader->lpNoisyData + s.lpSeriesHeader->dwSeriesSize),
          noiseSeed(s.wNoiseSeed),
          seeds(s.signalSeeds) {}
    bool operator==(const StateInUse& o) const {
        return length == o.length && lengthRequested == o.lengthRequested && tmin == o.tmin && tmax == o.tmax &&
               minPulses == o.minPulses && maxPulses == o.maxPulses && pulseSteps == o.pulseSteps &&
               seriesSize == o.seriesSize && seriesTmin == o.seriesTmin && seriesTmax == o.seriesTmax &&
               pulses == o.pulses && noisy == o.noisy && noiseSeed == o.noiseSeed &&
               std::memcmp(&seeds, &o.seeds, sizeof seeds) == 0;
    }
};

TEST(WindowSimulation, RunToTheEndGivesTheTableOfTheCliAndShowsTheGraph) {
    OpenWindow open;
    open.command(kMenuTaskDetection);
    answerSimulation(open.host, "1200", "6", "8", "3", "5");
    open.command(kMenuStatisticalSimulation);
    ASSERT_NE(open.state.lpRestErrorHeader, nullptr);
    ASSERT_EQ(open.state.lpRestErrorHeader->ifComplete, 1);
    EXPECT_EQ(open.host.backgroundCaptions, std::vector<std::string>{" Statistical Simulation "});
    ASSERT_FALSE(open.host.progressReports.empty());
    EXPECT_EQ(open.host.progressReports.back(), std::make_pair(45L, 45L));
    ASSERT_EQ(open.host.messages.size(), 1u);
    EXPECT_EQ(open.host.messages[0].caption, "getPulseEstAsRepeats");
    ASSERT_EQ(open.host.dialogs.size(), 3u);
    EXPECT_EQ(open.host.dialogs[2].dialogId, kDialogStatistics);
    EXPECT_EQ(open.state.dwViewMode, kViewResult);
    EXPECT_EQ(open.state.wResultView, 2);
    EXPECT_EQ(open.state.dwGraphMode, 0);

    const CliResult cli = runCli("simulate --task 1 --from 6 --to 8 --noise-steps 3 --repeats 5");
    ASSERT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_EQ(errorTableCsv(*open.state.lpRestErrorHeader), cli.out);
}

// The second run, on other settings, is cancelled after 40 of its 140 series: the table,
// the settings, the series and the generators are those of before, and Show draws the
// very picture it drew before.
TEST(WindowSimulation, CancelHalfWayLeavesTableStateAndGraphAsBefore) {
    OpenWindow open;
    open.command(kMenuTaskDetection);
    answerSimulation(open.host, "1200", "6", "8", "3", "5");
    open.command(kMenuStatisticalSimulation);
    ASSERT_EQ(open.state.lpRestErrorHeader->ifComplete, 1);
    const std::string table = errorTableCsv(*open.state.lpRestErrorHeader);
    const StateInUse state(open.state);
    const std::vector<uint32_t> graph = open.host.frame.pixels;

    open.host.dialogs.clear();
    open.host.messages.clear();
    answerSimulation(open.host, "600", "3", "9", "4", "5");
    open.host.dialogAnswers.pop_back();  // the cancelled run asks for no graph
    open.host.cancelAfterReports = 40;
    open.command(kMenuStatisticalSimulation);
    EXPECT_EQ(open.host.dialogs.size(), 2u);
    ASSERT_EQ(open.host.messages.size(), 2u);  // the summary of the run asked for, then the Cancel's
    EXPECT_EQ(open.host.messages[1].text, "The simulation was cancelled: the last complete result is kept.");
    EXPECT_EQ(open.host.progressReports.size(), 40u);
    EXPECT_EQ(open.host.progressReports.back().second, 140L);
    EXPECT_EQ(errorTableCsv(*open.state.lpRestErrorHeader), table);
    EXPECT_EQ(open.state.lpRestErrorHeader->ifComplete, 1);
    EXPECT_TRUE(StateInUse(open.state) == state);
    // The dialogs propose what was typed last.
    EXPECT_EQ(open.state.dwSeriesLengthInput, 600);
    EXPECT_EQ(open.state.wMaxPulsesInput, 9);

    open.host.cancelAfterReports = -1;
    open.host.dialogAnswers.push_back(DialogAnswer(kDialogStatistics).ok());
    open.command(kMenuShowStatisticalSimulation);
    EXPECT_TRUE(open.host.frame.pixels == graph);
}

// Length 256 with tmin 2 admits 119 pulses, more than the start-up series' header holds:
// the run's header gets a block for 256 samples, and the series of 1200 put back after
// the Cancel must find room for all of them again.
TEST(WindowSimulation, CancelledRunOfAShorterSeriesWithMorePulsesGivesTheSeriesBackWhole) {
    OpenWindow open;
    open.command(kMenuTaskDetection);
    open.command(kMenuProcessingNextData);
    ASSERT_EQ(open.state.lpSeriesHeader->dwSeriesSize, 1200u);
    const StateInUse state(open.state);

    open.host.dialogAnswers.push_back(
        DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "256").type(kCtlTmin, "2").ok());
    open.host.dialogAnswers.push_back(DialogAnswer(kDialogLocationParameters)
                                          .type(kCtlPulsesFrom, "1")
                                          .type(kCtlPulsesTo, "6")
                                          .type(kCtlNoiseSteps, "2")
                                          .type(kCtlRepeats, "100")
                                          .ok());
    open.host.cancelAfterReports = 3;
    open.command(kMenuStatisticalSimulation);
    const SeriesHeader& series = *open.state.lpSeriesHeader;
    EXPECT_LE(series.dwSeriesSize, series.dwReservedSize);
    EXPECT_LE(series.wImpulseQuantity, series.wReservedQuantity);
    EXPECT_TRUE(StateInUse(open.state) == state);
}

TEST(WindowSimulation, ShowSaysSoWhenThereIsNothingToShowBeforeAnyRunOrAfterACancelledFirstRun) {
    const std::string nothing = "There is no complete simulation to show: run Statistical Simulation first.";
    OpenWindow open;
    const int32_t viewMode = open.state.dwViewMode;
    open.host.dialogAnswers.push_back(DialogAnswer(kDialogStatistics).ok());
    open.command(kMenuShowStatisticalSimulation);
    EXPECT_TRUE(open.host.dialogs.empty());
    EXPECT_EQ(open.state.dwViewMode, viewMode);
    ASSERT_EQ(open.host.messages.size(), 1u);
    EXPECT_EQ(open.host.messages[0].text, nothing);

    open.host.dialogAnswers.clear();
    open.host.messages.clear();
    answerSimulation(open.host, "1200", "6", "8", "3", "5");
    open.host.dialogAnswers.pop_back();
    open.host.cancelAfterReports = 10;
    open.command(kMenuStatisticalSimulation);
    EXPECT_EQ(open.state.lpRestErrorHeader, nullptr);
    ASSERT_EQ(open.host.messages.size(), 2u);  // the summary of the run asked for, then the Cancel's
    EXPECT_EQ(open.host.messages[1].text, "The simulation was cancelled: there is no complete result to show.");
    open.host.dialogs.clear();
    open.host.messages.clear();
    open.host.dialogAnswers.push_back(DialogAnswer(kDialogStatistics).ok());
    open.command(kMenuShowStatisticalSimulation);
    EXPECT_TRUE(open.host.dialogs.empty());
    EXPECT_EQ(open.state.dwViewMode, viewMode);
    ASSERT_EQ(open.host.messages.size(), 1u);
    EXPECT_EQ(open.host.messages[0].text, nothing);
}

// Cancel in either dialog: no summary box, no run, the last table and its graph stay.
TEST(WindowSimulation, CancelledDialogLeavesTableAndSummaryUntouched) {
    for (int cancelled : {kDialogSeriesParameters, kDialogLocationParameters}) {
        SCOPED_TRACE(cancelled);
        OpenWindow open;
        answerSimulation(open.host, "1200", "6", "7", "2", "2");
        open.command(kMenuStatisticalSimulation);
        ASSERT_EQ(open.state.lpRestErrorHeader->ifComplete, 1);
        const std::string table = errorTableCsv(*open.state.lpRestErrorHeader);
        const StateInUse state(open.state);
        open.host.messages.clear();
        open.host.backgroundCaptions.clear();

        const DialogAnswer series = DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "600");
        if (cancelled == kDialogSeriesParameters) {
            open.host.dialogAnswers.push_back(DialogAnswer(series).cancel());
        } else {
            open.host.dialogAnswers.push_back(DialogAnswer(series).ok());
            open.host.dialogAnswers.push_back(
                DialogAnswer(kDialogLocationParameters).type(kCtlPulsesFrom, "3").cancel());
        }
        open.command(kMenuStatisticalSimulation);
        EXPECT_TRUE(open.host.messages.empty());
        EXPECT_TRUE(open.host.backgroundCaptions.empty());
        EXPECT_EQ(errorTableCsv(*open.state.lpRestErrorHeader), table);
        EXPECT_TRUE(StateInUse(open.state) == state);
    }
}

}  // namespace
