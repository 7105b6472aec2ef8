// Every window command with its n-th allocation failing (tests/allocation_failure_loop.h):
// start-up, each menu command with its dialogs answered, the Next button for every task
// and series type, the panels' preparation, image export, the simulation on two threads
// for whole pulses and for tuples. Each time a failure is reported in a message box, the
// state keeps its invariants, the window still repaints, and once it is closed nothing is
// left allocated.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>

#include "allocation_failure_loop.h"
#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "session/session_events.h"
#include "session/session_invariants.h"
#include "shell/commands/panel_commands.h"
#include "shell/commands/simulation_command.h"
#include "state/selection_panels.h"
#include "stored_subsets.h"
#include "window_fixture.h"

namespace {

// A small window that each attempt starts itself, so that start-up can fail too.
struct SweepWindow : OpenWindow {
    SweepWindow() : OpenWindow({0, 0, 800, 600}, NotStarted{}) {}
};

using Step = std::function<void(SweepWindow&)>;

// Sound answers for every dialog a command may open; a simulation stays small.
void answerDialogs(HeadlessHost& host) {
    host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "200").ok());
    host.dialogAnswers.push_back(DialogAnswer(kDialogLocationParameters)
                                     .type(kCtlPulsesFrom, "2")
                                     .type(kCtlPulsesTo, "3")
                                     .type(kCtlNoiseSteps, "2")
                                     .type(kCtlRepeats, "1")
                                     .ok());
}

void answerFor(int command, HeadlessHost& host) {
    host.dialogAnswers.clear();
    switch (command) {
        case kMenuCreateSeries:
            host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesParameters).ok());
            host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesStructure).type(kCtlSequence, "1 2 3 4 5").ok());
            break;
        case kMenuNewPulses:
            host.dialogAnswers.push_back(DialogAnswer(kDialogRequiredEtalons)
                                             .type(kCtlRequiredNumber, "3")
                                             .type(kCtlRequiredList, "4 5 6")
                                             .ok());
            break;
        case kMenuStatisticalSimulation:
            answerDialogs(host);
            host.dialogAnswers.push_back(DialogAnswer(kDialogStatisticsRecognition).ok());
            host.dialogAnswers.push_back(DialogAnswer(kDialogStatistics).ok());
            break;
        default:
            for (int id :
                 {kDialogSubsetSettings, kDialogDrawingSettings, kDialogStatistics, kDialogStatisticsRecognition})
                host.dialogAnswers.push_back(DialogAnswer(id).ok());
            break;
    }
}

// Runs `act` on a prepared window with allocation n failing.
void attemptWith(long n, const Step& prepare, const Step& act, const std::string& name) {
    SweepWindow w;
    w.start();
    prepare(w);
    w.host.messages.clear();
    failNthAllocation(n);
    act(w);
    const bool fired = !injectedFailurePending();
    failNthAllocation(0);
    if (!fired || w.host.closed) return;
    EXPECT_FALSE(w.host.messages.empty()) << name << ": allocation " << n << " failed without a word";
    for (const RecordedMessage& m : w.host.messages) EXPECT_FALSE(m.text.empty()) << name << ", allocation " << n;
    EXPECT_EQ(stateFault(w.state), "") << name << ", allocation " << n;
    // The window goes on: a full repaint and the next series.
    w.repaintAll();
    EXPECT_EQ(stateFault(w.state), "") << name << ", allocation " << n << ", after a repaint";
}

void sweep(const std::string& name, const Step& prepare, const Step& act) {
    long total = 0;
    {
        SweepWindow w;
        w.start();
        prepare(w);
        const long before = madeAllocationCount();
        act(w);
        total = madeAllocationCount() - before;
    }
    SCOPED_TRACE(name + ", " + std::to_string(total) + " allocations");
    forEachCommandAllocationFailure(total, [&](long n) { attemptWith(n, prepare, act, name); });
}

const Step kNothing = [](SweepWindow&) {};

TEST(AllocationSweep, StartUpAndFirstPicture) {
    long total = 0;
    {
        SweepWindow w;
        const long before = madeAllocationCount();
        w.start();
        total = madeAllocationCount() - before;
    }
    forEachCommandAllocationFailure(total, [&](long n) {
        SweepWindow w;
        failNthAllocation(n);
        const bool made = w.start();
        const bool fired = !injectedFailurePending();
        failNthAllocation(0);
        if (fired) {
            EXPECT_FALSE(w.host.messages.empty()) << "allocation " << n;
        }
        if (made) {
            EXPECT_EQ(stateFault(w.state), "") << "allocation " << n;
        }
    });
}

class MenuCommandSweep : public testing::TestWithParam<int> {};

TEST_P(MenuCommandSweep, ReportsEveryFailureAndLeaksNothing) {
    const int command = GetParam();
    sweep(
        "menu command " + std::to_string(command), [&](SweepWindow& w) { answerFor(command, w.host); },
        [&](SweepWindow& w) { w.command(command); });
}

INSTANTIATE_TEST_SUITE_P(EveryItem, MenuCommandSweep, testing::ValuesIn(menuCommands()));

// The Next button: a new series made, noised and processed, for every task and type.
struct TaskAndType {
    int task, type;
};
class NextDataSweep : public testing::TestWithParam<TaskAndType> {};

TEST_P(NextDataSweep, ReportsEveryFailureAndLeaksNothing) {
    const TaskAndType t = GetParam();
    const Step prepare = [&](SweepWindow& w) {
        w.command(t.task);
        w.command(t.type);
        // A short series keeps each attempt cheap.
        w.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesParameters).type(kCtlSeriesLength, "300").ok());
        w.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesStructure).ok());
        w.command(kMenuCreateSeries);
        w.show(kViewResult);
    };
    sweep("Next with task " + std::to_string(t.task) + ", series type " + std::to_string(t.type), prepare,
          [](SweepWindow& w) { w.click(w.state.layout.nextButtonRect); });
}

INSTANTIATE_TEST_SUITE_P(EveryTaskAndType, NextDataSweep,
                         testing::ValuesIn(std::vector<TaskAndType>{
                             {kMenuTaskDetection, kMenuSeriesFixedWhole},
                             {kMenuTaskRecognition, kMenuSeriesUnfixedWhole},
                             {kMenuTaskJoint, kMenuSeriesFixedCutOff},
                             {kMenuTaskJoint, kMenuSeriesUnfixedCutOff},
                             {kMenuTaskSeriesProcessing, kMenuSeriesFixedWhole},
                             {kMenuTaskSeriesProcessing, kMenuSeriesUnfixedCutOff},
                             {kMenuTaskDetection, kMenuSeriesFixedTuples},
                             {kMenuTaskRecognition, kMenuSeriesUnfixedTuples},
                             {kMenuTaskJoint, kMenuSeriesFixedTuples},
                             {kMenuTaskAlphabet, kMenuSeriesFixedWhole},
                         }));

TEST(AllocationSweep, PanelsPreparedForTheirFirstPicture) {
    for (int view : {kMenuSelectSetOfPulses, kMenuSelectAlphabetSets, kMenuViewSeriesParameters})
        sweep("panel of " + std::to_string(view), kNothing, [&](SweepWindow& w) { w.command(view); });
}

TEST(AllocationSweep, ImageExportInEveryFormat) {
    const std::string dir = std::filesystem::temp_directory_path() / ("brimolax-sweep-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"/picture.bmp", "/picture.pcx", "/picture.png"})
        sweep(std::string("Save image as ") + name, kNothing, [&](SweepWindow& w) {
            w.host.saveFileAnswers.push_back(dir + name);
            w.command(kMenuSaveImageAs);
        });
    std::filesystem::remove_all(dir);
}

// The run itself on two threads: per-thread series, sequences and chains headers, and for
// tuple recognition the copies of the stored subsets.
TEST(AllocationSweep, SimulationOnTwoThreads) {
    SimulationDialogValues values;
    values.dwSeriesLengthInput = 300;
    values.wTminInput = 40;
    values.wTmaxInput = 181;
    values.wSavedEnergyMakingInput = 100;
    values.wSavedEnergyProcessingInput = 100;
    values.wMinPulsesInput = 2;
    values.wMaxPulsesInput = 3;
    values.wNoiseSteps = 2;
    values.wNoiseIncrement = 10;
    values.wRepeats = 2;
    const Step run = [&](SweepWindow& w) { runStatisticalSimulation(w.host, values, {2, nullptr}, w.state); };
    sweep("simulation, whole pulses", kNothing, run);
    const Step tuples = [](SweepWindow& w) {
        w.command(kMenuTaskRecognition);
        w.command(kMenuSeriesFixedTuples);
        w.command(kMenuTaskRecognition);
        ASSERT_EQ(prepareSelectionPanel(w.host, w.state.subsetPanel, w.state), 1);
        storeSubsets(w.host, w.state, {{1, 2}, {3, 4}});
    };
    sweep("simulation, tuple recognition", tuples, run);
}

}  // namespace
