/*
 * Runs the statistical simulation from dialog values to the finished error table. The values are
 * checked first, then the settings are committed, the series and a new table are sized, a summary
 * is shown and the pulse and noise steps are run. The tests compare results across thread counts,
 * check that a refused value changes nothing, and make one allocation fail to see that the
 * settings and the series are put back.
 */
#include "shell/commands/simulation_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/series_header.h"
#include "platform/allocation.h"
#include "resources/command_ids.h"
#include "shell/window/command_handler.h"
#include "shell_fixture.h"
#include "stats/rest_error_header.h"
#include "stored_subsets.h"

namespace {

// A short simulation on 200-sample series: 2 to 4 pulses, noise 0, 10, 20, 3 repeats.
SimulationDialogValues smallRun() {
    SimulationDialogValues v;
    v.dwSeriesLengthInput = 200;
    v.wTminInput = 40;
    v.wTmaxInput = 181;
    v.wSavedEnergyMakingInput = 100;
    v.wSavedEnergyProcessingInput = 100;
    // Length 200 with intervals 40..181 and an etalon of 20 admits (200 + 19) / 181 = 1 to (200 -
    // 20 + 40) / 40 = 5 pulses, so 2..4 is accepted.
    v.wMinPulsesInput = 2;
    v.wMaxPulsesInput = 4;
    v.wPulsesIncrement = 1;
    v.wNoiseInitialLevel = 0;
    v.wNoiseSteps = 3;
    v.wNoiseIncrement = 10;
    v.wRepeats = 3;
    return v;
}

std::vector<int32_t> figures(const RestErrorHeader& t) {
    std::vector<int32_t> all;
    // The three tables are joined in a fixed order, with noise levels outside and pulse counts
    // inside; smallRun gives 3 * 3 * 3 = 27 figures. Being copies, they can be compared after the
    // table has changed.
    for (int32_t** table : {t.lpErrors, t.lpDetectionErrors, t.lpRecognitionErrors})
        for (int k = 0; k < t.wNoiseLevels; ++k)
            for (int j = 0; j < t.wVariousPulses; ++j) all.push_back(table[k][j]);
    return all;
}

TEST(SimulationCommand, CommitsShowsTheSummaryAndRuns) {
    StartedShell shell;
    shell.host.messages.clear();
    SimulationDialogValues values = smallRun();
    values.wPulsesIncrement = 0;  // taken as 1
    ASSERT_TRUE(runStatisticalSimulation(shell.host, values, {2, nullptr}, shell.state));
    const AppState& s = shell.state;
    EXPECT_EQ(s.dwSeriesLength, 200);
    EXPECT_EQ(s.dwSeriesLengthRequested, 200);
    EXPECT_EQ(s.wMinPulses, 2);
    EXPECT_EQ(s.wMaxPulses, 4);
    EXPECT_EQ(s.wPulsesIncrement, 1);
    EXPECT_EQ(s.wPulseSteps, 3);
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_EQ(shell.host.messages[0].caption, std::string("getPulseEstAsRepeats"));
    EXPECT_EQ(shell.host.messages[0].text,
              "Create series parameters:\nдлина серии: 200\nwTmin: 40\nwTmax: 181\nдлина эталона: 20\n"
              "MinPulses: 2 -> 2\nMaxPulses: 4 -> 4\n\npulses: 3, from 2 to 4 incr 1 \n"
              "noise level: from 0 to 3 incr 10\nnumber of repeats: 3\n");
    const RestErrorHeader* table = s.lpRestErrorHeader;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->ifComplete, 1);
    // Index 2 is the last step on each axis: 2 + 2 * 1 = 4 pulses and noise 0 + 2 * 10 = 20. The
    // series is left with these same two values.
    EXPECT_EQ(table->wPulseValues[2], 4);
    EXPECT_EQ(table->lpNoiseLevel[2], 20);
    EXPECT_EQ(table->wTaskType, s.wTaskCase);
    EXPECT_EQ(s.lpSeriesHeader->wNoiseLevel, 20);
    EXPECT_GT(s.tSimulationStart, 0);
    EXPECT_EQ(s.lpSeriesHeader->dwSeriesSize, 200u);
    EXPECT_EQ(s.lpSeriesHeader->wImpulseQuantity, 4);
}

TEST(SimulationCommand, SameResultsWithOneOrTwoThreads) {
    std::vector<int32_t> results[2];
    for (unsigned threads : {1u, 2u}) {
        StartedShell shell;
        ASSERT_TRUE(runStatisticalSimulation(shell.host, smallRun(), {threads, nullptr}, shell.state));
        results[threads - 1] = figures(*shell.state.lpRestErrorHeader);
        // The seed left after the run is compared too, so both thread counts must bring it to the
        // same value as well as reach equal error counts.
        results[threads - 1].push_back(shell.state.wNoiseSeed);
    }
    EXPECT_EQ(results[0], results[1]);
}

// One way of making valid dialog values invalid, with the field that must be blamed. The lambdas
// capture nothing, so they convert to the plain function pointer.
struct Refusal {
    const char* name;
    void (*spoil)(SimulationDialogValues&);
    SettingField field;
};

class RefusedSimulation : public ::testing::TestWithParam<Refusal> {};

// A refused value is shown in a warning box; the committed settings, the last table and
// the series stay as they were.
TEST_P(RefusedSimulation, LeavesStateAndTableUntouched) {
    StartedShell shell;
    ASSERT_TRUE(runStatisticalSimulation(shell.host, smallRun(), {1, nullptr}, shell.state));
    const std::vector<int32_t> before = figures(*shell.state.lpRestErrorHeader);
    const uint16_t noiseSeed = shell.state.wNoiseSeed;
    shell.host.messages.clear();

    SimulationDialogValues values = smallRun();
    values.dwSeriesLengthInput = 600;  // 3 to 15 pulses
    values.wMinPulsesInput = 3;
    values.wRepeats = 5;
    // Up to here the values are valid and differ from the first run in length and repeats, so
    // anything committed from them would show. The spoiler then breaks one rule.
    GetParam().spoil(values);
    EXPECT_EQ(checkSimulationValues(values, 20).field, GetParam().field);
    EXPECT_FALSE(runStatisticalSimulation(shell.host, values, {1, nullptr}, shell.state));
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_EQ(shell.host.messages[0].caption, std::string(" Statistical Simulation "));
    EXPECT_EQ(shell.host.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(shell.host.messages[0].text, checkSimulationValues(values, 20).text);
    EXPECT_EQ(shell.state.dwSeriesLength, 200);
    EXPECT_EQ(shell.state.wRepeats, 3);
    EXPECT_EQ(shell.state.lpRestErrorHeader->ifComplete, 1);
    EXPECT_EQ(shell.state.lpRestErrorHeader->repeats, 3);
    EXPECT_EQ(figures(*shell.state.lpRestErrorHeader), before);
    EXPECT_EQ(shell.state.wNoiseSeed, noiseSeed);
}

// Some limits are computed. With 3 noise steps an increment of 16384 makes the last level 2 *
// 16384 = 32768, one above 32767. Length 600 admits at most (600 - 20 + 40) / 40 = 15 pulses, so
// 16 is refused. When the first pulse count exceeds the last, 5 against 4, the last one is blamed.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedSimulation,
    ::testing::Values(
        Refusal{"ZeroRepeats", [](SimulationDialogValues& v) { v.wRepeats = 0; }, SettingField::Repeats},
        Refusal{"ZeroNoiseSteps", [](SimulationDialogValues& v) { v.wNoiseSteps = 0; }, SettingField::NoiseSteps},
        Refusal{"FromAboveTo", [](SimulationDialogValues& v) { v.wMinPulsesInput = 5; }, SettingField::ToPulses},
        Refusal{"NoiseBeyond16Bits", [](SimulationDialogValues& v) { v.wNoiseIncrement = 16384; },
                SettingField::NoiseIncrement},
        Refusal{"InitialNoiseBeyond16Bits", [](SimulationDialogValues& v) { v.wNoiseInitialLevel = 40000; },
                SettingField::NoiseInitialLevel},
        Refusal{"ToAboveAdmissible", [](SimulationDialogValues& v) { v.wMaxPulsesInput = 16; }, SettingField::ToPulses},
        Refusal{"FromBelowAdmissible",
                [](SimulationDialogValues& v) {
                    // At length 1200 the least admissible count is (1200 + 19) / 181 = 6, so a
                    // range starting at 2 begins too low.
                    v.wMinPulsesInput = 2;
                    v.dwSeriesLengthInput = 1200;
                },
                SettingField::FromPulses},
        Refusal{"ZeroPulses", [](SimulationDialogValues& v) { v.wMinPulsesInput = 0; }, SettingField::FromPulses},
        Refusal{"ZeroLength", [](SimulationDialogValues& v) { v.dwSeriesLengthInput = 0; }, SettingField::SeriesLength},
        Refusal{"ZeroTmin", [](SimulationDialogValues& v) { v.wTminInput = 0; }, SettingField::Tmin},
        Refusal{"TmaxBelowEtalon",
                [](SimulationDialogValues& v) {
                    // The least interval goes down to 10 so that 19 is not below it, and only the
                    // etalon length 20 rules the value out.
                    v.wTminInput = 10;
                    v.wTmaxInput = 19;
                },
                SettingField::Tmax},
        Refusal{"SavedEnergyAbove100", [](SimulationDialogValues& v) { v.wSavedEnergyProcessingInput = 101; },
                SettingField::SavedEnergyProcessing}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(SimulationCommand, TableThatCannotBeMadeStopsBeforeTheRun) {
    StartedShell shell;
    shell.host.messages.clear();
    failNthAllocation(4);  // after the three of the kept series: the new error table's header
    EXPECT_FALSE(runStatisticalSimulation(shell.host, smallRun(), {1, nullptr}, shell.state));
    failNthAllocation(0);
    ASSERT_EQ(shell.host.messages.size(), 3u);
    EXPECT_EQ(shell.host.messages[1].text, "Нет памяти для newRestErrorHeader!");
    EXPECT_EQ(shell.host.messages[2].text, "Нет RestoreErrorHeader!");
    EXPECT_EQ(shell.host.messages[2].caption, std::string(" About RestoreErrorHeader "));
    // No run has finished in this shell, so there is no earlier table to keep.
    EXPECT_EQ(shell.state.lpRestErrorHeader, nullptr);
    // The settings and the series sized before the table are put back.
    EXPECT_EQ(shell.state.dwSeriesLength, 1200);
    EXPECT_EQ(shell.state.lpSeriesHeader->dwSeriesSize, 1200u);
}

// The series header is grown for a run on longer series than it holds. When that fails
// the header goes, and the copy put back in its place must still hold the subsets stored
// for tuple recognition: otherwise the next series finds none, though the panel shows them.
TEST(SimulationCommand, FailedGrowthOfTheSeriesKeepsTheStoredSubsets) {
    StartedShell shell;
    // The type comes before the task, because the recognition command derives the tuple
    // recognition case from the series type already set.
    onCommand(shell.host, kMenuSeriesFixedTuples, shell.state);
    onCommand(shell.host, kMenuTaskRecognition, shell.state);
    ASSERT_EQ(prepareSelectionPanel(shell.host, shell.state.subsetPanel, shell.state), 1);
    storeSubsets(shell.host, shell.state, {{1, 2}, {3, 4}});
    // The rows are copied out of the header, because the failed run replaces the header itself and
    // pointers into the old one could not be compared.
    const auto stored = [](const SeriesHeader& series) {
        std::vector<std::vector<int16_t>> rows;
        for (uint16_t t = 0; t < series.wSubsets; ++t)
            rows.emplace_back(series.selectedSubsetList[t],
                              series.selectedSubsetList[t] + series.selectedSubsetSize[t]);
        return rows;
    };
    const std::vector<std::vector<int16_t>> before = stored(*shell.state.lpSeriesHeader);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(shell.state.lpSeriesHeader->dwSeriesSize, 1200u);

    SimulationDialogValues values = smallRun();
    // 2400 exceeds the 1200 samples that the header holds, which forces the growth. This length
    // admits 13 to 60 pulses, so 14..15 passes the check and the run gets as far as allocating.
    values.dwSeriesLengthInput = 2400;
    values.wMinPulsesInput = 14;
    values.wMaxPulsesInput = 15;
    shell.host.messages.clear();
    // The same number hits another block than in the test above: there 200 samples fit the header,
    // so no sample block had to be allocated before the table.
    failNthAllocation(4);  // after the three of the kept series: the grown sample block
    EXPECT_FALSE(runStatisticalSimulation(shell.host, values, {1, nullptr}, shell.state));
    failNthAllocation(0);
    ASSERT_EQ(shell.host.messages.size(), 3u);
    EXPECT_EQ(shell.host.messages[2].text, "Не могу выделить память для lpCutOffSeriesHeader!");
    ASSERT_NE(shell.state.lpSeriesHeader, nullptr);
    EXPECT_EQ(shell.state.lpSeriesHeader->dwSeriesSize, 1200u);
    EXPECT_EQ(stored(*shell.state.lpSeriesHeader), before);
}

TEST(SimulationCommand, EnergyLevelsAndProposedPulseRange) {
    StartedShell shell;
    AppState& s = shell.state;
    s.wLostDataLevelRequested = 25;
    s.wSavedEnergyMakingRequested = 75;
    s.wSavedEnergyProcessingRequested = 60;
    commitSimulationEnergyLevels(s);
    EXPECT_EQ(s.wLostDataLevel, 25);
    EXPECT_EQ(s.wSavedEnergyMaking, 75);
    EXPECT_EQ(s.wSavedEnergyProcessing, 60);

    // With the etalon length 20 these values give (600 + 19) / 181 = 3 and (600 - 20 + 40) / 40 =
    // 15 pulses.
    s.dwSeriesLengthInput = 600;
    s.wTminInput = 40;
    s.wTmaxInput = 181;
    s.dwEtalonNumberInput = 7;
    proposeSimulationPulses(s);
    EXPECT_EQ(s.wMinPulsesInput, 3);
    EXPECT_EQ(s.wMaxPulsesInput, 15);
    EXPECT_EQ(s.lpEtalonSequence[0], 7);
    EXPECT_EQ(s.lpEtalonSequence[s.wMaxPulses - 1], 7);
    EXPECT_EQ(s.dwFirstSimulationSetup, 0);
    // The second call still renews the range, to 1..5 for 200 samples, but etalon 9 is not written
    // because dwFirstSimulationSetup is already 0.
    s.dwEtalonNumberInput = 9;
    s.dwSeriesLengthInput = 200;
    proposeSimulationPulses(s);  // only the first set-up fills the sequence
    EXPECT_EQ(s.wMinPulsesInput, 1);
    EXPECT_EQ(s.wMaxPulsesInput, 5);
    EXPECT_EQ(s.lpEtalonSequence[0], 7);
}

}  // namespace
