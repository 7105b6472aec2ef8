// What does nothing, or less than was asked, says why in one line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/command_ids.h"
#include "resources/dialog_templates.h"
#include "window_fixture.h"

namespace {

// Compared as a whole with the message text, so a change of wording in the program has to be
// repeated here.
const std::string kNoAlphabet = "No alphabet is stored: click its etalons, then Accept (or Quick), then OK.";

// Each row acts on a new window, which starts on the alphabet panel with nothing stored. That is
// why the first three rows click at once, while the others first choose a task.
TEST(NoOpMessages, EachSaysWhyInOneLine) {
    const struct {
        const char* what;
        std::function<void(OpenWindow&)> act;
        std::string message;
        int32_t view;  // the view after it
    } rows[] = {
        {"Next with no alphabet stored", [](OpenWindow& w) { w.click(w.state.layout.nextButtonRect); }, kNoAlphabet,
         kViewAlphabetPanel},
        {"OK with no alphabet stored", [](OpenWindow& w) { w.click(w.state.alphabetPanel.buttonRects[kOkButton]); },
         kNoAlphabet, kViewAlphabetPanel},
        {"a value panel with no alphabet stored",
         [](OpenWindow& w) { w.click(w.state.layout.seriesLengthItemRect[0]); }, kNoAlphabet, kViewAlphabetPanel},
        {"Next on tuple detection with no subset assembled",
         [](OpenWindow& w) {
             w.command(kMenuSeriesFixedTuples);
             w.command(kMenuTaskDetection);
             w.command(kMenuSelectSetOfPulses);
             w.click(w.state.layout.nextButtonRect);
         },
         "No subset is assembled: click its etalons, then OK.", kViewSubsetPanel},
        {"a number of pulses the geometry cannot hold",
         [](OpenWindow& w) {
             w.command(kMenuTaskDetection);
             // Both answers are queued before the command that opens the dialogs. The typed 200 is
             // outside 6..30, so the message must name the 18 pulses used instead.
             w.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesParameters).ok());
             w.host.dialogAnswers.push_back(DialogAnswer(kDialogSeriesStructure).type(kCtlPulsesNumber, "200").ok());
             w.command(kMenuCreateSeries);
         },
         "\"Number of Pulses in Series\": 200 is outside 6..30; the series is made with 18.", kViewResult},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OpenWindow w;
        // Taken after start-up and before the action, so the comparison below covers the action
        // alone.
        const uint32_t sequence = w.state.dwSequenceRandomState;
        const int32_t lengthChoice = w.state.dwSeriesLengthChoice;
        row.act(w);
        // Stops the row before messages[0] is read from an empty list.
        ASSERT_EQ(w.host.messages.size(), 1u);
        EXPECT_EQ(w.host.messages[0].text, row.message);
        EXPECT_EQ(w.state.dwViewMode, row.view);
        // Nothing else changed: no new sequence was drawn, no value was taken.
        EXPECT_EQ(w.state.dwSequenceRandomState, sequence);
        EXPECT_EQ(w.state.dwSeriesLengthChoice, lengthChoice);
    }
}

// The series is still made (scripts make series in this task without alphabets), but
// nothing is searched for and the panel that stores an alphabet comes up.
TEST(NoOpMessages, AlphabetRecognitionWithoutAlphabetSaysWhy) {
    for (const int commandId : {kMenuProcessingNextData, kMenuProcessingSameData}) {
        SCOPED_TRACE(commandId);
        OpenWindow w;
        w.command(kMenuTaskDetection);
        // A detection run comes first, so that processing the same data has a series to work on.
        w.command(kMenuProcessingNextData);
        w.command(kMenuTaskAlphabet);
        // Drops what the setup may have reported, so the single message counted below belongs to
        // the command under test.
        w.host.messages.clear();
        w.command(commandId);
        ASSERT_EQ(w.host.messages.size(), 1u);
        EXPECT_EQ(w.host.messages[0].text, kNoAlphabet);
        EXPECT_EQ(w.state.dwViewMode, kViewAlphabetPanel);
        EXPECT_TRUE(w.state.seriesMade);
    }
}

}  // namespace
