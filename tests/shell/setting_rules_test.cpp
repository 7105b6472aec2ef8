/*
 * Checks the rules that set or refuse values without asking the user: series geometry, requested
 * pulses, noise and lost data, subset settings, tuple selection and simulation parameters. A rule
 * returns a SettingProblem naming the field at fault, with a text for the front end, and a refusal
 * leaves the state as it was. The tuple tests also go through the selection panel, since the
 * subsets they check reach the series from there.
 */
#include <gtest/gtest.h>

#include "allocation_failure_loop.h"
#include "detect/chains_header.h"
#include "platform/allocation.h"
#include "shell/commands/panel_commands.h"
#include "shell/commands/simulation_command.h"
#include "shell/rules/lost_data.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/pulse_count.h"
#include "shell/rules/series_geometry.h"
#include "shell/rules/simulation_values.h"
#include "shell/rules/subset_settings.h"
#include "shell_fixture.h"
#include "state/selection_panels.h"

TEST(SeriesGeometry, CommitsBoundsPulsesSequenceAndChainList) {
    StartedShell shell;
    AppState& s = shell.state;
    // A SettingProblem converts to true when there is a problem, so false means that the geometry
    // was committed.
    ASSERT_FALSE(setSeriesGeometry(shell.host, 2000, 25, 100, s));
    EXPECT_EQ(s.dwSeriesLengthRequested, 2000);
    EXPECT_EQ(s.dwSeriesLength, 1200) << "the series on screen keeps its length";
    EXPECT_EQ(s.wTmin, 25);
    EXPECT_EQ(s.wTmax, 100);
    EXPECT_EQ(s.wMinPulses, 20);  // (2000 + 19) / 100
    EXPECT_EQ(s.wMaxPulses, 80);  // (2000 - 20 + 25) / 25
    EXPECT_EQ(s.wPulsesNumber, 50);
    EXPECT_EQ(s.wEtalonSequenceSize, 80);
    EXPECT_EQ(s.lpEtalonSequence[79], 1);
    EXPECT_EQ(s.lpChainsHeader->wMaxPulses, 80);
    EXPECT_EQ(s.wSeriesType, 1);
    EXPECT_TRUE(shell.host.messages.empty());
}

// Each refusal names the value at fault and says what is wrong with it; no box is shown
// (the front end shows its own) and nothing changes.
TEST(SeriesGeometry, AGeometryWithoutASeriesIsRefusedWithTheStateUnchanged) {
    // The intervals are held in 32 bits so that 70000 reaches the check as it is; cut to 16 bits
    // it would be 4464 and pass as a value in range.
    const struct {
        int32_t length, tmin, tmax;
        SettingField field;
        const char* text;
    } cases[] = {
        {1200, 50, 40, SettingField::Tmax, "largest interval 40 is below the least interval 50"},
        {1200, 10, 15, SettingField::Tmax, "largest interval 15 is below the etalon length 20"},
        {19, 40, 181, SettingField::SeriesLength, "series length 19 is shorter than the etalon length 20"},
        {25, 20, 20, SettingField::SeriesLength, "series length 25 holds no series with pulse starts 20..20 apart"},
        {0, 40, 181, SettingField::SeriesLength, "series length 0 is out of range 1..32767"},
        {40000, 40, 181, SettingField::SeriesLength, "series length 40000 is out of range 1..32767"},
        {1200, 0, 181, SettingField::Tmin, "least interval 0 is out of range 1..65535"},
        {1200, 40, 70000, SettingField::Tmax, "largest interval 70000 is out of range 1..65535"},
    };
    // The rows also fix which value is blamed. Intervals 10 and 15 are both below the etalon
    // length 20, and the largest is named. Length 25 with 20..20 needs at least (25 + 19) / 20 = 2
    // pulses but holds at most (25 - 20 + 20) / 20 = 1, and the length is named.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StartedShell shell;
        AppState& s = shell.state;
        const SettingProblem problem = setSeriesGeometry(shell.host, c.length, c.tmin, c.tmax, s);
        EXPECT_EQ(problem.field, c.field);
        EXPECT_FALSE(problem.noMemory);
        EXPECT_EQ(problem.text, c.text);
        EXPECT_TRUE(shell.host.messages.empty());
        EXPECT_EQ(s.dwSeriesLengthRequested, 1200);
        EXPECT_EQ(s.wTmin, 40);
        EXPECT_EQ(s.wTmax, 181);
        EXPECT_EQ(s.wMaxPulses, 30);
        EXPECT_EQ(s.wEtalonSequenceSize, 30);
    }
}

// A failed allocation is reported by the host and in the result, and the geometry is
// not committed half way.
TEST(SeriesGeometry, AllocationFailuresAreReportedWithoutLeak) {
    forEachAllocationFailure(kFewAllocations, [](long n) {
        StartedShell shell;
        const long before = liveAllocationCount();
        failNthAllocation(n);
        const SettingProblem problem = setSeriesGeometry(shell.host, 2000, 25, 100, shell.state);
        // Must be read before the next line disarms the injection; when the failure never fired,
        // this round has nothing to check.
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        if (!fired) return;
        SCOPED_TRACE(n);
        EXPECT_TRUE(problem.noMemory);
        EXPECT_FALSE(shell.host.messages.empty());
        EXPECT_EQ(shell.state.wTmin, 40);
        EXPECT_EQ(shell.state.dwSeriesLengthRequested, 1200);
        // The etalon sequence may already have grown when a later allocation fails, although the
        // geometry itself is not committed. The live count is therefore compared only while the
        // sequence still has its starting 30 places.
        if (shell.state.wEtalonSequenceSize == 30) {
            EXPECT_EQ(liveAllocationCount(), before);
        }
    });
}

TEST(RequestedValues, AreSetWithinTheirRangesAndRefusedOutside) {
    StartedShell shell;
    AppState& s = shell.state;
    EXPECT_FALSE(setRequestedPulses(7, s));
    EXPECT_FALSE(setRequestedNoiseLevel(10922, s));
    EXPECT_FALSE(setRequestedLostDataLevel(30, s));
    EXPECT_EQ(s.wPulsesNumber, 7);
    EXPECT_EQ(s.wNoiseLevelRequested, 10922);
    EXPECT_EQ(s.wLostDataLevelRequested, 30);
    // Both energies are derived from the lost data level: 100 - 30 = 70.
    EXPECT_EQ(s.wSavedEnergyMakingRequested, 70);
    EXPECT_EQ(s.wSavedEnergyProcessingRequested, 70);

    // The refused calls run while this array is being filled, so the loop only compares their
    // results, and the checks after it see the state left by all four.
    const struct {
        SettingProblem problem;
        SettingField field;
        const char* text;
    } refused[] = {
        {setRequestedPulses(65536, s), SettingField::PulsesNumber, "number of pulses 65536 is out of range 0..65535"},
        {setRequestedNoiseLevel(10923, s), SettingField::NoiseLevel, "noise level 10923 is out of range 0..10922"},
        {setRequestedNoiseLevel(-1, s), SettingField::NoiseLevel, "noise level -1 is out of range 0..10922"},
        {setRequestedLostDataLevel(101, s), SettingField::LostDataLevel, "lost data level 101 is out of range 0..100"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(r.problem.field, r.field);
        EXPECT_EQ(r.problem.text, r.text);
    }
    EXPECT_EQ(s.wPulsesNumber, 7);
    EXPECT_EQ(s.wNoiseLevelRequested, 10922);
    // Still 100 - 30: the refused level 101 did not reach the derived energies.
    EXPECT_EQ(s.wSavedEnergyMakingRequested, 70);
}

TEST(SubsetSettings, AreSetOrRefusedWholly) {
    StartedShell shell;
    AppState& s = shell.state;
    // Only the third value is out of range here, so the first two would have been stored if each
    // were set as soon as it was checked.
    const SettingProblem refused = setSubsetSettings(2, 3, 3, s);
    EXPECT_EQ(refused.field, SettingField::SubsetProceeding);
    EXPECT_EQ(s.wSubsetEmployment, 4) << "nothing set when one value is refused";
    EXPECT_EQ(setSubsetSettings(6, 1, 1, s).field, SettingField::SubsetEmployment);
    EXPECT_EQ(setSubsetSettings(1, 65536, 1, s).field, SettingField::SubsetInitPosition);
    EXPECT_FALSE(setSubsetSettings(2, 3, 2, s));
    EXPECT_EQ(s.wSubsetEmployment, 2);
    EXPECT_EQ(s.wSubsetInitPosition, 3);
    EXPECT_EQ(s.wSubsetProceeding, 2);
}

TEST(TupleSelection, ATupleTaskWithoutItsSubsetsIsRefused) {
    StartedShell shell;
    AppState& s = shell.state;
    EXPECT_FALSE(checkTupleSelection(s)) << "not a tuple task";
    // A tuple series type and a task type together make this a tuple task. Between the checks
    // below wTaskType switches what is demanded, while wTaskCase stays as it was until the subsets
    // are stored.
    s.wSeriesType = kSeriesFixedTuples;
    s.wTaskType = kTaskRecognition;
    const SettingProblem problem = checkTupleSelection(s);
    EXPECT_EQ(problem.field, SettingField::TupleSelection);
    EXPECT_EQ(problem.text, "Error: selected Subset is absence!");

    ASSERT_EQ(prepareSelectionPanel(shell.host, s.subsetPanel, s), 1);
    for (int32_t etalon : {1, 2, 3}) addEtalonToSelection(shell.host, etalon, s.subsetPanel, s);
    // The strip goes into the series as its own subset without an accept, so the panel has no
    // stored row yet.
    storeSingleSubset(shell.host, s);
    s.wTaskType = kTaskDetection;
    EXPECT_FALSE(checkTupleSelection(s)) << "detection needs the subset alone";
    s.wTaskType = kTaskRecognition;
    EXPECT_TRUE(checkTupleSelection(s)) << "recognition also needs the stored subsets";
    // The strip must be accepted before storeAllSubsets, which carries the panel's rows into the
    // series; only then does recognition find what it needs.
    acceptSelection(s.subsetPanel);
    s.wTaskCase = kTaskCaseTupleRecognition;
    storeAllSubsets(shell.host, s);
    EXPECT_FALSE(checkTupleSelection(s));
}

// The run places the series' own subset on a tuple series whatever the task case it
// takes (a series-type command leaves the case as it was).
TEST(TupleSelection, ASimulationOfATupleSeriesNeedsTheSeriesSubsetWhateverTheTask) {
    StartedShell shell;
    AppState& s = shell.state;
    EXPECT_FALSE(checkSimulationSubsets(s)) << "not a tuple series";
    s.wSeriesType = kSeriesUnfixedTuples;
    for (const uint16_t taskCase : {kTaskDetection, kTaskJoint, kTaskAlphabet, kTaskCaseTupleDetection}) {
        // The demand varies with wTaskCase here, whereas checkTupleSelection in the test above
        // follows wTaskType.
        s.wTaskCase = taskCase;
        const SettingProblem problem = checkSimulationSubsets(s);
        EXPECT_EQ(problem.field, SettingField::TupleSelection) << taskCase;
        EXPECT_EQ(problem.text, "Error: selected Subset is absence!");
    }
    ASSERT_EQ(prepareSelectionPanel(shell.host, s.subsetPanel, s), 1);
    for (int32_t etalon : {1, 2}) addEtalonToSelection(shell.host, etalon, s.subsetPanel, s);
    // No row is accepted, so the series has its own subset but no list of stored ones: enough for
    // kTaskJoint, too little for tuple recognition.
    storeSingleSubset(shell.host, s);
    s.wTaskCase = kTaskJoint;
    EXPECT_FALSE(checkSimulationSubsets(s));
    s.wTaskCase = kTaskCaseTupleRecognition;
    EXPECT_TRUE(checkSimulationSubsets(s)) << "recognition steps through the stored subsets";
}

TEST(SimulationProposal, TheDialogsProposeTheCurrentGeometryAndItsPulseRange) {
    StartedShell shell;
    // The pulse range follows from the geometry and the etalon length 20: (1200 + 19) / 181 = 6
    // and (1200 - 20 + 40) / 40 = 30.
    const SimulationDialogValues values = proposeSimulationValues(shell.state);
    EXPECT_EQ(values.dwSeriesLengthInput, 1200);
    EXPECT_EQ(values.wTminInput, 40);
    EXPECT_EQ(values.wTmaxInput, 181);
    EXPECT_EQ(values.wMinPulsesInput, 6);
    EXPECT_EQ(values.wMaxPulsesInput, 30);
    EXPECT_EQ(values.wNoiseSteps, 29);
    EXPECT_EQ(values.wNoiseIncrement, 5);
    EXPECT_EQ(values.wRepeats, 100);
    // The proposal has to pass the check as it stands; the second argument is the etalon length.
    EXPECT_EQ(checkSimulationValues(values, 20).field, SettingField::None);
}

TEST(LocationParameters, AreStoredWhenTheRunCanGoAndLeftAsTheyWereOtherwise) {
    StartedShell shell;
    AppState& s = shell.state;
    LocationParameters location = proposeSimulationValues(s);  // 1200 samples admit 6..30 pulses
    location.wMinPulsesInput = 8;
    location.wMaxPulsesInput = 9;
    location.wRepeats = 3;
    EXPECT_EQ(setLocationParameters(location, s).field, SettingField::None);
    EXPECT_EQ(s.wMinPulsesInput, 8);
    EXPECT_EQ(s.wMaxPulsesInput, 9);
    EXPECT_EQ(s.wRepeats, 3);

    // 31 is one above the admissible 30, while the new repeat count is not at fault; wRepeats
    // staying at 3 shows that one bad value holds back the whole set.
    location.wMaxPulsesInput = 31;
    location.wRepeats = 7;
    const SettingProblem problem = setLocationParameters(location, s);
    EXPECT_EQ(problem.field, SettingField::ToPulses);
    EXPECT_EQ(problem.text, "pulses to 31 is above the admissible 30 for this length");
    EXPECT_EQ(s.wMaxPulsesInput, 9);
    EXPECT_EQ(s.wRepeats, 3);
}
