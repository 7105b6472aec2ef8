/*
 * Runs the two dialogs that set up a series: one for its geometry and energy levels, one for its
 * pulses, etalon sequence and noise. Each procedure shows current values from the state and, on
 * OK, checks the fields before storing them in the separate input fields, so a refused or
 * cancelled dialog leaves both sets as they were. The caller learns the outcome from
 * dwDialogAccepted. The structure dialog depends on the input sequence block and pulse bounds
 * being prepared beforehand.
 */
#include "shell/dialogs/series_dialogs.h"

#include <cstdio>
#include <string>

#include "platform/host.h"
#include "resources/dialog_templates.h"
#include "shell/dialogs/dialog_fields.h"
#include "shell/rules/etalon_sequence.h"
#include "shell/rules/lost_data.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/pulse_count.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"

namespace {

std::string decimal(int64_t value) {
    return std::to_string(value);
}

// A format with a single placeholder may leave out b. The result is cut at 159 characters, so
// formats have to stay short.
std::string formatted(const char* format, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

constexpr const char* kLengthLabel = "Samples Length";
constexpr const char* kTminLabel = "Min Length of Interval";
constexpr const char* kTmaxLabel = "Max Length of Interval";
constexpr const char* kEnergyLabel = "Saved Energy Level (from 0 to 100)";

// Maps the field named by a geometry problem to the label quoted in the message; whatever is
// neither Tmin nor Tmax is reported under the length.
const char* geometryLabel(SettingField field) {
    if (field == SettingField::Tmin) return kTminLabel;
    if (field == SettingField::Tmax) return kTmaxLabel;
    return kLengthLabel;
}

// Keeps references to the host and the state, so both must outlive the dialog.
class SeriesParametersProcedure : public DialogProcedure {
public:
    SeriesParametersProcedure(Host& host, AppState& state) : host_(host), state_(state) {}

    // Shows the values in use, not the input fields that accept writes, so values accepted earlier
    // but not yet made current do not appear here.
    void initDialog(DialogControls& controls) override {
        controls.setText(kCtlSeriesLength, decimal(state_.dwSeriesLength));
        controls.setText(kCtlTmin, decimal(state_.wTmin));
        controls.setText(kCtlTmax, decimal(state_.wTmax));
        controls.setText(kCtlSavedEnergyMaking, decimal(state_.wSavedEnergyMaking));
        controls.setText(kCtlEtalonNumber, decimal(state_.dwEtalonNumber));
        controls.setText(kCtlSavedEnergyProcessing, decimal(state_.wSavedEnergyProcessing));
    }

    void command(DialogControls& controls, int controlId) override {
        answerOkOrCancel(controls, controlId, state_.dwDialogAccepted, [&] { return accept(controls); });
    }

private:
    // All or nothing: the fields are read in turn, the first refusal returns false with its
    // message already shown, and the state is written only after the last check.
    bool accept(const DialogControls& controls) {
        const auto length = readNumberControl(host_, controls, kCtlSeriesLength, kLengthLabel, kSeriesLengthRange);
        if (!length) return false;
        const auto tmin = readNumberControl(host_, controls, kCtlTmin, kTminLabel, kIntervalRange);
        if (!tmin) return false;
        const auto tmax = readNumberControl(host_, controls, kCtlTmax, kTmaxLabel, kIntervalRange);
        if (!tmax) return false;
        const auto makingEnergy =
            readNumberControl(host_, controls, kCtlSavedEnergyMaking, kEnergyLabel, kPercentRange);
        if (!makingEnergy) return false;
        // This range is taken from the state, while the other fields have fixed ones.
        const auto etalon =
            readNumberControl(host_, controls, kCtlEtalonNumber, "Etalon Number", etalonNumberRange(state_));
        if (!etalon) return false;
        const auto processingEnergy =
            readNumberControl(host_, controls, kCtlSavedEnergyProcessing, kEnergyLabel, kPercentRange);
        if (!processingEnergy) return false;
        // Comes after the single fields because it relates length, interval bounds and etalon size
        // to one another, and so needs numbers that are already within their own ranges. The
        // problem converts to true when there is something to refuse.
        if (const SettingProblem problem = checkSeriesGeometry(*length, *tmin, *tmax, state_.wEtalonSize)) {
            refuseDialogSetting(host_, geometryLabel(problem.field), problem);
            return false;
        }
        // The narrowing casts rely on the range checks above. If a range is widened, the type of
        // its field has to be checked too.
        state_.dwSeriesLengthInput = int32_t(*length);
        state_.wTminInput = uint16_t(*tmin);
        state_.wTmaxInput = uint16_t(*tmax);
        state_.wSavedEnergyMakingInput = int16_t(*makingEnergy);
        state_.dwEtalonNumberInput = int32_t(*etalon);
        state_.wSavedEnergyProcessingInput = int16_t(*processingEnergy);
        return true;
    }

    Host& host_;
    AppState& state_;
};

// Receives the sequence as finished text, since seriesStructureDialog has already checked that it
// fits the field. It keeps its own copy for initDialog.
class SeriesStructureProcedure : public DialogProcedure {
public:
    SeriesStructureProcedure(Host& host, AppState& state, std::string sequence)
        : host_(host), state_(state), sequence_(std::move(sequence)) {}

    void initDialog(DialogControls& controls) override {
        // Built at run time because the bounds follow from the geometry entered before this
        // dialog.
        controls.setText(kCtlPulsesNumberLabel, formatted("Number of Pulses in Series (from %d to %d)",
                                                          state_.wMinPulsesInput, state_.wMaxPulsesInput));
        controls.setText(kCtlPulsesNumber, decimal(state_.wPulsesNumber));
        controls.setText(kCtlSequenceLabel,
                         formatted("Sequence of Etalons in Series (values from 1 to %d; a shorter list repeats)",
                                   state_.wEtalonsNumber));
        controls.setText(kCtlSequence, sequence_);
        controls.setText(kCtlNoiseLevel, decimal(state_.wNoiseLevel));
    }

    void command(DialogControls& controls, int controlId) override {
        answerOkOrCancel(controls, controlId, state_.dwDialogAccepted, [&] { return accept(controls); });
    }

private:
    // Reads pulses, sequence and noise in turn and stores nothing until all three have passed. The
    // entries stay in a local list meanwhile, so a refused noise level does not leave a
    // half-changed sequence behind.
    bool accept(const DialogControls& controls) {
        const auto pulses =
            readNumberControl(host_, controls, kCtlPulsesNumber, "Number of Pulses in Series", kRequestedPulsesRange);
        if (!pulses) return false;
        const auto text =
            readControlText(host_, controls, kCtlSequence, "Sequence of Etalons in Series", kSequenceTextBuffer);
        if (!text) return false;
        // As many entries as the largest series of this geometry takes; more are not read.
        const std::size_t room = state_.lpEtalonSequenceInput != nullptr ? state_.wEtalonSequenceInputSize : 0;
        // With no input block room is 0: the reader then returns an empty list without looking at
        // the text, and nothing is stored below.
        const std::optional<std::basic_string<uint16_t>> entries = readEtalonEntries(*text, room);
        if (!entries) {
            refuseDialogValue(host_, "\"Sequence of Etalons in Series\": a number does not fit 16 bits.");
            return false;
        }
        // An empty list would make the repetition below divide by zero in i % size. With room 0
        // that loop does not run, so the empty list may pass.
        if (entries->empty() && room > 0) {
            refuseDialogValue(host_, "\"Sequence of Etalons in Series\": the list is empty.");
            return false;
        }
        for (std::size_t i = 0; i < entries->size(); ++i) {
            // Text that is no number reads as 0, so this is also where it is caught: "3,,5" is
            // refused at entry 2. The message counts entries from 1, hence i + 1.
            if (etalonNumberRange(state_).holds((*entries)[i])) continue;
            char message[200];
            std::snprintf(message, sizeof message,
                          "\"Sequence of Etalons in Series\": entry %zu is %u, which names no etalon (1 to %u).", i + 1,
                          unsigned((*entries)[i]), unsigned(state_.wEtalonsNumber));
            refuseDialogValue(host_, message);
            return false;
        }
        const auto noise = readNumberControl(host_, controls, kCtlNoiseLevel, "Noise Level", kNoiseLevelRange);
        if (!noise) return false;
        // Storing starts here, after the last check. The whole block is filled, whatever the pulse
        // count: with room for 5, the list 1,2,3 becomes 1,2,3,1,2.
        state_.wPulsesNumberInput = uint16_t(*pulses);
        // A list shorter than the series repeats from its start.
        for (std::size_t i = 0; i < room; ++i) state_.lpEtalonSequenceInput[i] = (*entries)[i % entries->size()];
        state_.wNoiseLevelInput = int16_t(*noise);
        return true;
    }

    Host& host_;
    AppState& state_;
    std::string sequence_;
};

}  // namespace

// The procedure lives in this frame, so the dialog must be finished with it when dialogBox
// returns. The template is dereferenced directly, so its identifier has to be among the dialog
// templates.
void seriesParametersDialog(Host& host, AppState& state) {
    SeriesParametersProcedure procedure(host, state);
    host.dialogBox(*findDialogTemplate(kDialogSeriesParameters), procedure);
}

void seriesStructureDialog(Host& host, AppState& state) {
    // The sequence is shown an entry per pulse: it must fit the field.
    const uint16_t shown =
        state.lpEtalonSequenceInput == nullptr
            ? 0
            : (state.wPulsesNumber < state.wEtalonSequenceInputSize ? state.wPulsesNumber
                                                                    : state.wEtalonSequenceInputSize);
    // With a null block `shown` is 0, so no entry is read through the pointer.
    const std::string sequence = joinEtalonList(state.lpEtalonSequenceInput, shown);
    // Refuses in two cases: the text would not pass the same length limit when read back on OK, or
    // the block holds fewer entries than there are pulses. With two-digit numbers, 700 entries
    // take 700 * 3 - 1 = 2099 characters and fit, while 701 take 2102 and do not.
    if (sequence.size() >= kSequenceTextBuffer || shown != state.wPulsesNumber) {
        char message[300];
        std::snprintf(message, sizeof message,
                      "The sequence of %u etalons does not fit the field of %zu characters of the "
                      "\"Create Series\" dialog. Choose fewer pulses: a shorter series or a larger "
                      "\"Min Length of Interval\".",
                      unsigned(state.wPulsesNumber), kSequenceTextBuffer - 1);
        host.messageBox(message, " Create Series ", MessageIcon::Warning);
        // Makes the refusal look like Cancel to the caller. Without it, a 1 left by the dialog
        // before would pass for an OK.
        state.dwDialogAccepted = 0;
        return;
    }
    SeriesStructureProcedure procedure(host, state, sequence);
    host.dialogBox(*findDialogTemplate(kDialogSeriesStructure), procedure);
}
