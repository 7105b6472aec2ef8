/*
 * Turns a dialog template into one random answer by walking its controls in order and drawing from
 * the caller's stream. An enabled edit control may get text, radio buttons and check boxes may get
 * a click, and the answer ends with OK or Cancel. The text comes from a helper that tries list
 * fields first, then the upper bound strings, then a table of ranges. Since each choice uses the
 * same stream, adding or reordering a draw changes the later choices for the same seed.
 */
#include "dialog_answers.h"

#include "resources/dialog_templates.h"

namespace {

// The values a user would mean for a field; outside these the generator goes to the
// edges and to garbage on its own.
struct FieldRange {
    int dialogId, controlId;
    int32_t low, high;
};
constexpr FieldRange kFieldRanges[] = {
    {kDialogSeriesParameters, kCtlSeriesLength, 20, 1500},
    {kDialogSeriesParameters, kCtlTmin, 1, 100},
    {kDialogSeriesParameters, kCtlTmax, 15, 300},
    {kDialogSeriesParameters, kCtlEtalonNumber, 0, 21},
    {kDialogSeriesParameters, kCtlSavedEnergyMaking, 0, 100},
    {kDialogSeriesParameters, kCtlSavedEnergyProcessing, 0, 100},
    {kDialogSeriesStructure, kCtlPulsesNumber, 0, 70},
    {kDialogSeriesStructure, kCtlNoiseLevel, 0, 120},
    {kDialogRequiredEtalons, kCtlRequiredNumber, 0, 22},
    {kDialogLocationParameters, kCtlPulsesFrom, 0, 30},
    {kDialogLocationParameters, kCtlPulsesTo, 0, 30},
    {kDialogLocationParameters, kCtlPulsesIncrement, 0, 4},
    {kDialogLocationParameters, kCtlNoiseInitialLevel, 0, 100},
    {kDialogLocationParameters, kCtlNoiseSteps, 0, 4},
    {kDialogLocationParameters, kCtlNoiseIncrement, 0, 30},
    {kDialogLocationParameters, kCtlRepeats, 0, 4},
    {kDialogSubsetSettings, kCtlSubsetInitPosition, 0, 40},
};

// Plain fractions sit next to texts that strain a number parser: a subnormal, nan and inf, a comma
// for the point, an empty string and an integer beyond 32 bits.
const std::vector<std::string> kUpperBounds = {"0.25", "1",  "0",  "0.001", "-1",  "1e300", "1e-320", "nan",
                                               "inf",  ".5", "5.", "1,5",   "abc", "",      "0.5e1",  "99999999999"};

std::string fieldText(int dialogId, int controlId, SessionRandom& random) {
    if (controlId == kCtlSequence) return randomListText(random, random.percent(90) ? 20 : 30);
    if (controlId == kCtlRequiredList) return randomListText(random, random.percent(90) ? 20 : 30);
    if (controlId == kCtlUpperBound && (dialogId == kDialogStatistics || dialogId == kDialogStatisticsRecognition))
        return random.pick(kUpperBounds);
    // A row counts only when both ids match, so a control missing from the table, or met in
    // another dialog, falls through to 0 to 1000.
    for (const FieldRange& range : kFieldRanges)
        if (range.dialogId == dialogId && range.controlId == controlId)
            return randomNumberText(random, range.low, range.high);
    return randomNumberText(random, 0, 1000);
}

}  // namespace

DialogAnswer randomDialogAnswer(const DialogTemplate& dialog, SessionRandom& random) {
    DialogAnswer answer(dialog.dialogId);
    for (std::size_t k = 0; k < dialog.controlCount; ++k) {
        const DialogControl& control = dialog.controls[k];
        // Skipped before any draw, so a disabled control uses up nothing of the stream.
        if (control.disabled) continue;
        switch (control.kind) {
            case ControlKind::Edit:
                if (random.percent(75)) answer.type(control.id, fieldText(dialog.dialogId, control.id, random));
                break;
            case ControlKind::RadioButton:
            case ControlKind::CheckBox:
                if (random.percent(30)) answer.click(control.id);
                break;
            default:
                break;
        }
    }
    if (random.percent(85))
        answer.ok();
    else
        answer.cancel();
    return answer;
}
