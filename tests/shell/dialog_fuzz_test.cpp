// Every dialog answered with random and mutated texts (tests/session/dialog_answers.h:
// sound values, edges, garbage, overlong lists) through the command that opens it: each
// answer is taken or refused with a message, and the state keeps its invariants.
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "session/dialog_answers.h"
#include "session/session_invariants.h"
#include "window_fixture.h"

namespace {

struct DialogCommand {
    int command;
    std::vector<int> dialogs;  // in the order the command opens them
};

const std::vector<DialogCommand> kDialogCommands = {
    {kMenuCreateSeries, {kDialogSeriesParameters, kDialogSeriesStructure}},
    {kMenuNewPulses, {kDialogRequiredEtalons}},
    {kMenuSubsetSettings, {kDialogSubsetSettings}},
    {kMenuDrawingSettings, {kDialogDrawingSettings}},
    {kMenuStatisticalSimulation, {kDialogSeriesParameters, kDialogLocationParameters, kDialogStatistics}},
    {kMenuShowStatisticalSimulation, {kDialogStatistics, kDialogStatisticsRecognition}},
};

class DialogFuzz : public testing::TestWithParam<uint64_t> {};

TEST_P(DialogFuzz, EveryAnswerIsTakenOrRefusedInWords) {
    SessionRandom random(mixSeed(GetParam(), 1));
    OpenWindow w;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const DialogCommand& c = random.pick(kDialogCommands);
        w.host.dialogAnswers.clear();
        w.host.messages.clear();
        for (int id : c.dialogs) w.host.dialogAnswers.push_back(randomDialogAnswer(*findDialogTemplate(id), random));
        // A simulation the values let through stays short: Cancel after its first report.
        w.host.cancelAfterReports = 1;
        w.command(c.command);
        SCOPED_TRACE("command " + std::to_string(c.command) + ", attempt " + std::to_string(attempt));
        for (const RecordedMessage& m : w.host.messages) EXPECT_FALSE(m.text.empty());
        ASSERT_EQ(stateFault(w.state), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DialogFuzz, testing::Range<uint64_t>(1, 9));

}  // namespace
