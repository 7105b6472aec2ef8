/*
 * Sends menu commands through onCommand to a headless shell and checks what they leave in the
 * application state, the menu check marks and the recorded repaints. A task command derives the
 * task case from the task and the series type in force, while a series type command leaves the
 * case alone, so the order of the two matters.
 */
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "shell/window/command_handler.h"
#include "shell_fixture.h"

namespace {
std::vector<uint16_t> requiredList(const AppState& state) {
    return std::vector<uint16_t>(state.lpRequiredList, state.lpRequiredList + state.wRequiredNumber);
}
}  // namespace

TEST(TaskCommands, DetectionOnWholePulsesRequiresTheCurrentEtalonAlone) {
    StartedShell shell;
    shell.state.dwEtalonNumber = 7;
    onCommand(shell.host, kMenuTaskDetection, shell.state);
    EXPECT_EQ(shell.state.wTaskType, 1);
    EXPECT_EQ(shell.state.wTaskCase, 1);
    EXPECT_EQ(requiredList(shell.state), std::vector<uint16_t>{7});
    // Etalon 7 sits at index 6. The other flags must be cleared, since a started shell has all 20
    // etalons marked as required.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shell.state.EtalonFlags[i], i == 6 ? kEtalonRequired : 0);
    EXPECT_FALSE(shell.host.menuChecks[kMenuTaskAlphabet]);
    EXPECT_TRUE(shell.host.menuChecks[kMenuTaskDetection]);
}

TEST(TaskCommands, DetectionOnTuplesKeepsTheRequiredList) {
    StartedShell shell;
    // The series type has to be set first, because the detection command derives the case from it:
    // type 40 gives case 36. Types and cases share some numbers but are separate values.
    onCommand(shell.host, kMenuSeriesUnfixedTuples, shell.state);
    onCommand(shell.host, kMenuTaskDetection, shell.state);
    EXPECT_EQ(shell.state.wTaskCase, 36);
    EXPECT_EQ(shell.state.wRequiredNumber, 20);
    for (uint16_t flags : shell.state.EtalonFlags) EXPECT_EQ(flags, kEtalonRequired);
}

TEST(TaskCommands, EachTaskGivesItsCaseAndCheckMark) {
    struct Case {
        int command;
        uint16_t seriesType;
        uint16_t taskType, taskCase;
    };
    // Recognition gives case 2 on whole pulses and 40 on both tuple types, while the joint task
    // gives 4 even on type 36.
    for (const Case c : {Case{kMenuTaskRecognition, 1, 2, 2}, Case{kMenuTaskRecognition, 36, 2, 40},
                         Case{kMenuTaskRecognition, 40, 2, 40}, Case{kMenuTaskJoint, 36, 4, 4},
                         Case{kMenuTaskSeriesProcessing, 1, 64, 64}}) {
        StartedShell shell;
        shell.state.wSeriesType = c.seriesType;
        // Starting from view 2 makes the reset visible: series processing puts the view back to 1,
        // and the other tasks leave it.
        shell.state.wResultView = 2;
        onCommand(shell.host, c.command, shell.state);
        EXPECT_EQ(shell.state.wTaskType, c.taskType) << c.command;
        EXPECT_EQ(shell.state.wTaskCase, c.taskCase) << c.command;
        for (int item :
             {kMenuTaskDetection, kMenuTaskRecognition, kMenuTaskJoint, kMenuTaskSeriesProcessing, kMenuTaskAlphabet}) {
            EXPECT_EQ(shell.host.menuChecks[item], item == c.command) << c.command << " item " << item;
        }
        EXPECT_EQ(shell.state.wResultView, c.taskType == 64 ? 1 : 2);
    }
}

TEST(SeriesTypeCommands, SetTheTypeCheckItAloneAndResetLostDataForWholePulses) {
    struct Case {
        int command;
        uint16_t seriesType;
        bool resetsLostData;
    };
    const int items[] = {kMenuSeriesFixedWhole,    kMenuSeriesUnfixedWhole, kMenuSeriesFixedCutOff,
                         kMenuSeriesUnfixedCutOff, kMenuSeriesFixedTuples,  kMenuSeriesUnfixedTuples};
    // The two cut-off types keep the lost data settings. The tuple types reset them just as the
    // whole-pulse ones do: level 0, choice 1 and energies of 100.
    for (const Case c : {Case{kMenuSeriesFixedWhole, 1, true}, Case{kMenuSeriesUnfixedWhole, 4, true},
                         Case{kMenuSeriesFixedCutOff, 2, false}, Case{kMenuSeriesUnfixedCutOff, 8, false},
                         Case{kMenuSeriesFixedTuples, 36, true}, Case{kMenuSeriesUnfixedTuples, 40, true}}) {
        StartedShell shell;
        AppState& s = shell.state;
        s.dwLostDataLevelChoice = 3;
        s.wLostDataLevelRequested = s.wLostDataLevel = 50;
        s.wSavedEnergyMakingRequested = s.wSavedEnergyMaking = 50;
        s.wSavedEnergyProcessingRequested = s.wSavedEnergyProcessing = 50;
        // Recognition on a tuple type would derive case 40, so a case still at 2 shows that the
        // series type command did not recompute it.
        s.wTaskType = 2;
        s.wTaskCase = 2;
        onCommand(shell.host, c.command, s);
        EXPECT_EQ(s.wSeriesType, c.seriesType);
        EXPECT_EQ(s.wTaskCase, 2) << "the task case waits for the next command that derives it";
        EXPECT_EQ(s.wLostDataLevel, c.resetsLostData ? 0 : 50) << c.command;
        EXPECT_EQ(s.wLostDataLevelRequested, c.resetsLostData ? 0 : 50) << c.command;
        EXPECT_EQ(s.dwLostDataLevelChoice, c.resetsLostData ? 1 : 3) << c.command;
        EXPECT_EQ(s.wSavedEnergyProcessing, c.resetsLostData ? 100 : 50) << c.command;
        EXPECT_EQ(s.wSavedEnergyMakingRequested, c.resetsLostData ? 100 : 50) << c.command;
        for (int item : items) EXPECT_EQ(shell.host.menuChecks[item], item == c.command) << c.command;
    }
}

TEST(ViewCommands, SelectionPanelsRepaintTheWorkAreaRaisedByTenPixels) {
    StartedShell shell;
    shell.state.layout.workAreaRect = {10, 50, 800, 600};
    onCommand(shell.host, kMenuSelectSetOfPulses, shell.state);
    EXPECT_EQ(shell.state.dwViewMode, 9);
    onCommand(shell.host, kMenuSelectAlphabetSets, shell.state);
    EXPECT_EQ(shell.state.dwViewMode, 11);
    ASSERT_EQ(shell.host.invalidations.size(), 2u);
    // Both commands invalidate the same rectangle, with erasing, and the work area kept in the
    // layout must come out of them unchanged.
    for (const RecordedInvalidation& done : shell.host.invalidations) {
        EXPECT_EQ(done.rect, (Rect{0, 0, 1000, 700}));
        EXPECT_TRUE(done.erase);
    }
    EXPECT_EQ(shell.state.layout.workAreaRect, (InclusiveRect{10, 50, 800, 600}));
}
