// The keys of the drawn buttons: each key does what a click on its button does, and
// nothing where the view shown has no such button.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "resources/command_ids.h"
#include "shell/input/button_keys.h"
#include "state/params_header.h"
#include "window_fixture.h"

namespace {

// The window opens on the alphabet panel, so its buttons can be clicked without changing the view
// first.
void alphabetsMadeQuick(OpenWindow& w) {
    w.click(w.state.alphabetPanel.buttonRects[kQuickButton]);
}

// Nothing to do: the panel with the Quick button is already shown.
void startOfTheProgram(OpenWindow&) {}

// Leaves two palette entries chosen but not accepted.
void alphabetTyped(OpenWindow& w) {
    w.click(w.state.alphabetPanel.paletteRects[0]);
    w.click(w.state.alphabetPanel.paletteRects[1]);
}

// Delete needs a marked entry to act on. Without one the key could leave the picture unchanged,
// which the test reports as a failure.
void alphabetEntryMarked(OpenWindow& w) {
    alphabetTyped(w);
    w.click(w.state.alphabetPanel.slotRects[0]);
}

// The tuple series type and the recognition task are chosen before the command that opens the
// subset panel. The palette rectangles are read after that, once the panel is there to be clicked.
void tupleSubsetTyped(OpenWindow& w) {
    w.command(kMenuSeriesUnfixedTuples);
    w.command(kMenuTaskRecognition);
    w.command(kMenuSelectSetOfPulses);
    w.click(w.state.subsetPanel.paletteRects[0]);
    w.click(w.state.subsetPanel.paletteRects[1]);
}

void tupleSubsetAccepted(OpenWindow& w) {
    tupleSubsetTyped(w);
    w.click(w.state.subsetPanel.buttonRects[kAcceptButton]);
}

// The task is switched first, away from the alphabet recognition the program starts with.
void recognitionEtalonSet(OpenWindow& w) {
    w.command(kMenuTaskRecognition);
    w.show(kViewEtalonSet);
}

// Next is what runs the processing and brings up the result view.
void recognitionResult(OpenWindow& w) {
    recognitionEtalonSet(w);
    w.click(w.state.layout.nextButtonRect);
}

void parameterPanel(OpenWindow& w) {
    w.state.wTaskType = kTaskJoint;  // the next series needs no alphabet
    w.command(kMenuViewSeriesParameters);
}

// One row of the table. The set-up runs on two separate windows, so it must lead both to the same
// state. The button is a function rather than a rectangle because the rectangles are known only
// after the set-up.
struct KeyCase {
    const char* name;
    std::function<void(OpenWindow&)> setUp;
    int key;
    // The button the key stands for, as the set-up window lays it out; none: no button.
    std::function<std::optional<InclusiveRect>(const AppState&)> button;
};

// Only the texts are kept, so captions are not part of the comparison.
std::vector<std::string> messageTexts(const OpenWindow& w) {
    std::vector<std::string> texts;
    for (const RecordedMessage& message : w.host.messages) texts.push_back(message.text);
    return texts;
}

std::optional<InclusiveRect> noButton(const AppState&) {
    return std::nullopt;
}

// Some keys appear twice to show that they depend on the view: Q acts on the alphabet panel but
// not on the subset panel, and A acts on the subset panel but not on the result.
const KeyCase kCases[] = {
    {"EnterIsOkOnTheAlphabetPanel", alphabetsMadeQuick, kKeyReturn,
     [](const AppState& s) { return s.alphabetPanel.buttonRects[kOkButton]; }},
    {"EscapeIsCancelOnTheAlphabetPanel", alphabetsMadeQuick, kKeyEscape,
     [](const AppState& s) { return s.alphabetPanel.buttonRects[kCancelButton]; }},
    {"EnterIsOkOnTheSubsetPanel", tupleSubsetAccepted, kKeyReturn,
     [](const AppState& s) { return s.subsetPanel.buttonRects[kOkButton]; }},
    {"EscapeIsCancelOnTheSubsetPanel", tupleSubsetAccepted, kKeyEscape,
     [](const AppState& s) { return s.subsetPanel.buttonRects[kCancelButton]; }},
    {"EnterIsNextOnTheEtalonSet", recognitionEtalonSet, kKeyReturn,
     [](const AppState& s) { return s.layout.nextButtonRect; }},
    {"EnterIsNextOnTheResult", recognitionResult, kKeyReturn,
     [](const AppState& s) { return s.layout.nextButtonRect; }},
    {"EnterIsOkOnTheParameterPanel", parameterPanel, kKeyReturn,
     [](const AppState& s) { return s.lpParamsHeader->paramsOkRect; }},
    {"EscapeIsCancelOnTheParameterPanel", parameterPanel, kKeyEscape,
     [](const AppState& s) { return s.lpParamsHeader->paramsCancelRect; }},
    {"EscapeDoesNothingOnTheEtalonSet", recognitionEtalonSet, kKeyEscape, noButton},
    {"EscapeDoesNothingOnTheResult", recognitionResult, kKeyEscape, noButton},
    {"ALetterPressesNoButton", recognitionResult, 'N', noButton},
    {"QIsQuickOnTheAlphabetPanel", startOfTheProgram, 'Q',
     [](const AppState& s) { return s.alphabetPanel.buttonRects[kQuickButton]; }},
    {"DeleteIsDeleteOnTheAlphabetPanel", alphabetEntryMarked, kKeyDelete,
     [](const AppState& s) { return s.alphabetPanel.buttonRects[kDeleteButton]; }},
    {"ShiftDeleteIsDeleteAllOnTheAlphabetPanel", alphabetTyped, kKeyShiftDelete,
     [](const AppState& s) { return s.alphabetPanel.buttonRects[kDeleteAllButton]; }},
    {"AIsAcceptOnTheSubsetPanel", tupleSubsetTyped, 'A',
     [](const AppState& s) { return s.subsetPanel.buttonRects[kAcceptButton]; }},
    {"CIsClearAllOnTheSubsetPanel", tupleSubsetAccepted, 'C',
     [](const AppState& s) { return s.subsetPanel.buttonRects[kClearAllButton]; }},
    {"QDoesNothingOnTheSubsetPanel", tupleSubsetAccepted, 'Q', noButton},
    {"APressesNoButtonOnTheResult", recognitionResult, 'A', noButton},
};

class ButtonKeys : public testing::TestWithParam<KeyCase> {};

// GoogleTest needs names that are unique and made of letters, digits and underscores, so a new row
// in the table must keep to that.
std::string caseName(const testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Views, ButtonKeys, testing::ValuesIn(kCases), caseName);

}  // namespace

// Two windows get the same set-up, then one gets the key and the other the click. They must end
// with the same view, messages and pixels.
TEST_P(ButtonKeys, TheKeyDoesWhatAClickOnItsButtonDoes) {
    const KeyCase& c = GetParam();
    OpenWindow byKey;
    OpenWindow byMouse;
    c.setUp(byKey);
    c.setUp(byMouse);
    // A copy taken before the key is pressed, since the host's frame is painted over afterwards.
    const PixelBuffer before = byKey.host.frame;
    const int32_t viewBefore = byKey.state.dwViewMode;

    byKey.press(c.key);
    if (const std::optional<InclusiveRect> button = c.button(byMouse.state)) {
        byMouse.click(*button);
        // Without this check a key and a click that both did nothing would pass the comparisons
        // below.
        EXPECT_NE(byKey.host.frame.pixels, before.pixels) << "the key changed nothing";
    } else {
        // With no button the second window is left as set up, so the comparisons below also show
        // that the key raised no message.
        EXPECT_EQ(byKey.state.dwViewMode, viewBefore);
        EXPECT_EQ(byKey.host.frame.pixels, before.pixels);
    }
    EXPECT_EQ(byKey.state.dwViewMode, byMouse.state.dwViewMode);
    EXPECT_EQ(messageTexts(byKey), messageTexts(byMouse));
    EXPECT_EQ(byKey.host.frame.pixels, byMouse.host.frame.pixels);
}

TEST(ButtonKeysBeforeTheFirstRepaint, PressNothing) {
    // The window is created but not started, so nothing has been painted and no key may yield a
    // point to click.
    OpenWindow w({0, 0, 1280, 1024}, OpenWindow::NotStarted{});
    ASSERT_TRUE(w.window.create(w.host));
    EXPECT_FALSE(buttonPointForKey(w.state, kKeyReturn));
    EXPECT_FALSE(buttonPointForKey(w.state, kKeyEscape));
}
