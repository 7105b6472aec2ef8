/*
 * Runs three dialogs over AppState. Each entry function builds a procedure object on its own stack
 * and passes it to Host::dialogBox with a template; initDialog fills the controls from the state
 * and command answers the control ids. The required etalons dialog reads its typed text only at
 * OK, while the subset and drawing dialogs follow clicks in members that their constructors copy
 * from the state. The procedures keep a reference to the state, which must therefore outlive the
 * dialogBox call.
 */
#include "shell/dialogs/settings_dialogs.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/host.h"
#include "resources/dialog_templates.h"
#include "shell/dialogs/dialog_fields.h"
#include "shell/rules/subset_settings.h"
#include "state/app_state.h"

namespace {

// A radio button and the value it stands for.
struct RadioValue {
    int controlId;
    int value;
};

class RequiredEtalonsProcedure : public DialogProcedure {
public:
    RequiredEtalonsProcedure(Host& host, AppState& state) : host_(host), state_(state) {}

    void initDialog(DialogControls& controls) override {
        controls.setText(kCtlRequiredNumber, std::to_string(state_.wRequiredNumber));
        char label[120];
        std::snprintf(label, sizeof label, "List of Required Etalons (from 1 to %d)", state_.wEtalonsNumber);
        controls.setText(kCtlRequiredListLabel, label);
        controls.setText(kCtlRequiredList, joinEtalonList(state_.lpRequiredList, listed()));
    }

    void command(DialogControls& controls, int controlId) override {
        answerOkOrCancel(controls, controlId, state_.dwDialogAccepted, [&] { return accept(controls); });
    }

private:
    // An unallocated list counts as empty whatever wRequiredNumber says, so joinEtalonList never
    // gets a null pointer together with a count above 0.
    uint16_t listed() const { return state_.lpRequiredList == nullptr ? 0 : state_.wRequiredNumber; }

    // Reads and parses both fields into locals and writes the state only in the last lines, so a
    // refusal at any point leaves the old count and list as they were.
    bool accept(const DialogControls& controls) {
        const auto number = readControlText(host_, controls, kCtlRequiredNumber, "Number of Required Etalons");
        if (!number) return false;
        const auto list =
            readControlText(host_, controls, kCtlRequiredList, "List of Required Etalons", kRequiredTextBuffer);
        if (!list) return false;
        const int64_t n = readDecimal(*number);
        // The range test runs on the 64-bit number before it is narrowed; 65537 cast straight to
        // 16 bits would pass as 1. With a capacity of 50 and 4 current entries, typing 6 gives 6
        // entries, while 0 or 60 keeps 4.
        const uint16_t entries = n > 0 && n <= state_.wRequiredCapacity ? uint16_t(n) : state_.wRequiredNumber;
        std::basic_string<uint16_t> values(entries, 0);
        if (!readEtalonList(*list, values.data(), values.size())) {
            refuseDialogValue(host_, "\"List of Required Etalons\": a number does not fit 16 bits.");
            return false;
        }
        // Without an allocated list OK still succeeds, but the typed count is dropped along with
        // the entries, so the count does not grow for storage that is absent.
        if (state_.lpRequiredList == nullptr) return true;
        state_.wRequiredNumber = entries;
        for (uint16_t i = 0; i < entries; ++i) state_.lpRequiredList[i] = values[i];
        return true;
    }

    Host& host_;
    AppState& state_;
};

// The values are the ones kept in wSubsetEmployment. initDialog tests the range 1..5 separately,
// so a new row here needs that test widened too.
constexpr RadioValue kEmploymentRadios[] = {
    {kCtlEmploymentSingleRandom, 1}, {kCtlEmploymentSingleFixed, 2},     {kCtlEmploymentMultipleRandom, 3},
    {kCtlEmploymentComplete, 4},     {kCtlEmploymentShiftedComplete, 5},
};
constexpr RadioValue kProceedingRadios[] = {{kCtlProceedingComplete, 1}, {kCtlProceedingShifted, 2}};

class SubsetSettingsProcedure : public DialogProcedure {
public:
    SubsetSettingsProcedure(Host& host, AppState& state)
        : host_(host), state_(state), employment_(state.wSubsetEmployment), proceeding_(state.wSubsetProceeding) {}

    void initDialog(DialogControls& controls) override {
        // An employment outside 1..5, such as 0, is shown as Complete. Only the radio button is
        // set; employment_ keeps its value until a click changes it.
        const bool known = employment_ >= 1 && employment_ <= 5;
        for (const RadioValue& radio : kEmploymentRadios) {
            controls.setChecked(radio.controlId,
                                known ? radio.value == employment_ : radio.controlId == kCtlEmploymentComplete);
        }
        controls.setText(kCtlSubsetInitPosition, std::to_string(state_.wSubsetInitPosition));
        controls.setChecked(kCtlProceedingComplete, proceeding_ != 2);
        controls.setChecked(kCtlProceedingShifted, proceeding_ == 2);
    }

    // A click on a radio button only updates the working copy. The init position has no copy and
    // is read from its field at OK; either refusal returns before endDialog, which keeps the
    // dialog open.
    void command(DialogControls& controls, int controlId) override {
        for (const RadioValue& radio : kEmploymentRadios)
            if (radio.controlId == controlId) employment_ = uint16_t(radio.value);
        for (const RadioValue& radio : kProceedingRadios)
            if (radio.controlId == controlId) proceeding_ = uint16_t(radio.value);
        if (controlId == kDialogCancel) controls.endDialog();
        if (controlId != kDialogOk) return;
        const auto position = readNumberControl(host_, controls, kCtlSubsetInitPosition, "Subset init position",
                                                kSubsetInitPositionRange);
        if (!position) return;
        if (const SettingProblem problem = setSubsetSettings(employment_, *position, proceeding_, state_)) {
            refuseDialogSetting(host_, "Subset settings", problem);
            return;
        }
        controls.endDialog();
    }

private:
    Host& host_;
    AppState& state_;
    uint16_t employment_;
    uint16_t proceeding_;
};

// The member order matters: DrawingSettingsProcedure fills this struct by position in its
// constructor.
struct DrawingSettings {
    int32_t frameGraphFields, shadedOriginalPulses, highlightDetectedPulses, specialGraphSize;
    uint16_t tuplesHighlight;
};

constexpr RadioValue kTuplesRadios[] = {
    {kCtlTuplesDottedFrame, 1}, {kCtlTuplesColouredBackground, 2}, {kCtlTuplesNone, 0}};

class DrawingSettingsProcedure : public DialogProcedure {
public:
    explicit DrawingSettingsProcedure(AppState& state)
        : state_(state),
          working_{state.dwFrameGraphFields, state.dwShadedOriginalPulses, state.dwHighlightDetectedPulses,
                   state.dwSpecialGraphSize, state.wTuplesHighlight} {}

    void initDialog(DialogControls& controls) override {
        for (const CheckBox& box : checkBoxes()) controls.setChecked(box.controlId, box.value != 0);
        const uint16_t highlight = working_.tuplesHighlight;
        controls.setChecked(kCtlTuplesNone, highlight == 0);
        controls.setChecked(kCtlTuplesDottedFrame, highlight == 1);
        // Values other than 0 and 1 all show as the coloured background, so one of the three
        // buttons is set whatever the state holds.
        controls.setChecked(kCtlTuplesColouredBackground, highlight != 0 && highlight != 1);
    }

    void command(DialogControls& controls, int controlId) override {
        // The loop variable is const, yet the assignment reaches working_ because value is a
        // reference. The new value is read from the control rather than flipped here, so copy and
        // display agree.
        for (const CheckBox& box : checkBoxes())
            if (box.controlId == controlId) box.value = controls.isChecked(controlId) ? 1 : 0;
        for (const RadioValue& radio : kTuplesRadios)
            if (radio.controlId == controlId) working_.tuplesHighlight = uint16_t(radio.value);
        if (controlId == kDialogOk) {
            state_.dwFrameGraphFields = working_.frameGraphFields;
            state_.dwShadedOriginalPulses = working_.shadedOriginalPulses;
            state_.dwHighlightDetectedPulses = working_.highlightDetectedPulses;
            state_.dwSpecialGraphSize = working_.specialGraphSize;
            state_.wTuplesHighlight = working_.tuplesHighlight;
        }
        if (controlId == kDialogOk || controlId == kDialogCancel) controls.endDialog();
    }

private:
    struct CheckBox {
        int controlId;
        int32_t& value;
    };
    // Builds the table anew on each call, binding control ids to fields of working_. A new check
    // box needs a row here, a field in DrawingSettings and a line in the OK branch of command.
    std::array<CheckBox, 4> checkBoxes() {
        return {{{kCtlFrameGraphFields, working_.frameGraphFields},
                 {kCtlShadedOriginalPulses, working_.shadedOriginalPulses},
                 {kCtlHighlightDetectedPulses, working_.highlightDetectedPulses},
                 {kCtlSpecialGraphSize, working_.specialGraphSize}}};
    }

    AppState& state_;
    DrawingSettings working_;
};

}  // namespace

void requiredEtalonsDialog(Host& host, AppState& state) {
    RequiredEtalonsProcedure procedure(host, state);
    host.dialogBox(*findDialogTemplate(kDialogRequiredEtalons), procedure);
}

void subsetSettingsDialog(Host& host, AppState& state) {
    SubsetSettingsProcedure procedure(host, state);
    host.dialogBox(*findDialogTemplate(kDialogSubsetSettings), procedure);
}

void drawingSettingsDialog(Host& host, AppState& state) {
    DrawingSettingsProcedure procedure(state);
    host.dialogBox(*findDialogTemplate(kDialogDrawingSettings), procedure);
}
