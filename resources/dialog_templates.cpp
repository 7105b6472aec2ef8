/*
 * Holds the parameter dialogs as constant tables and finds one by its number. Small constexpr
 * helpers build the controls, each dialog has an array of them, and a DialogTemplate ties an array
 * to its title and size. Templates point to the arrays and kDialogTemplates points to the
 * templates, so nothing is copied or freed. findDialogTemplate searches that last table, so a new
 * dialog must be entered there to be found.
 */
#include "resources/dialog_templates.h"

namespace {

// Most labels need no identifier. One is passed only for labels whose text holds a %d, so that
// code can address them.
constexpr DialogControl label(const char* text, int x, int y, int w, int id = kNoControlId) {
    return {ControlKind::Label, id, text, x, y, w, 22};
}
constexpr DialogControl edit(int id, int x, int y, int w) {
    return {ControlKind::Edit, id, "", x, y, w, 24};
}
// Only a frame with a caption: it has no identifier, and the controls inside it are placed in
// dialog coordinates, not relative to it.
constexpr DialogControl group(const char* text, int x, int y, int w, int h) {
    return {ControlKind::GroupBox, kNoControlId, text, x, y, w, h};
}
// The group number ties together the radio buttons of one choice within a dialog. Numbers start
// again at 1 in other dialogs, and controls that are not radio buttons have 0.
constexpr DialogControl radio(int id, const char* text, int group, int x, int y, int w) {
    return {ControlKind::RadioButton, id, text, x, y, w, 22, group};
}
constexpr DialogControl check(int id, const char* text, int x, int y, int w) {
    return {ControlKind::CheckBox, id, text, x, y, w, 22};
}
constexpr DialogControl okButton(int x, int y) {
    return {ControlKind::PushButton, kDialogOk, "OK", x, y, 90, 28};
}
constexpr DialogControl cancelButton(int x, int y) {
    return {ControlKind::PushButton, kDialogCancel, "Cancel", x, y, 90, 28};
}

// Taking the array by reference lets the compiler deduce N, so the control count cannot drift from
// the table. Only a pointer to the array is kept, so the array must have static storage.
template <std::size_t N>
constexpr DialogTemplate dialog(int id, const char* title, int w, int h, const DialogControl (&controls)[N]) {
    return {id, title, w, h, controls, N};
}

// Rows are 30 apart, and a label sits 2 lower than its edit field (34 against 32) because it is 22
// high and the field 24, which roughly lines up the text.
const DialogControl kSeriesParametersControls[] = {
    group("Parameters for creating series", 10, 8, 400, 150),
    label("Samples Length", 24, 34, 250),
    edit(kCtlSeriesLength, 280, 32, 110),
    label("Min Length of Interval", 24, 64, 250),
    edit(kCtlTmin, 280, 62, 110),
    label("Max Length of Interval", 24, 94, 250),
    edit(kCtlTmax, 280, 92, 110),
    label("Saved Energy Level (from 0 to 100)", 24, 124, 250),
    edit(kCtlSavedEnergyMaking, 280, 122, 110),
    group("Parameters for processing series", 10, 166, 400, 90),
    label("Etalon Number", 24, 192, 250),
    edit(kCtlEtalonNumber, 280, 190, 110),
    label("Saved Energy Level (from 0 to 100)", 24, 222, 250),
    edit(kCtlSavedEnergyProcessing, 280, 220, 110),
    okButton(220, 268),
    cancelButton(320, 268),
};

// The texts with %d are patterns and not final captions: the first takes two numbers, the lowest
// and highest pulse count, and the second takes one. Changing the number or order of the
// placeholders means changing the code that fills them.
const DialogControl kSeriesStructureControls[] = {
    group(" Series structure ", 10, 8, 560, 200),
    label("Number of Pulses in Series (from %d to %d)", 24, 34, 400, kCtlPulsesNumberLabel),
    edit(kCtlPulsesNumber, 440, 32, 110),
    label("Sequence of Etalons in Series (values from 1 to %d; a shorter list repeats)", 24, 70, 526,
          kCtlSequenceLabel),
    edit(kCtlSequence, 24, 96, 526),
    label("Noise Level", 24, 140, 400),
    edit(kCtlNoiseLevel, 440, 138, 110),
    okButton(380, 220),
    cancelButton(480, 220),
};

const DialogControl kRequiredEtalonsControls[] = {
    label("Number of Required Etalons", 16, 16, 300),
    edit(kCtlRequiredNumber, 330, 14, 110),
    label("List of Required Etalons (from 1 to %d)", 16, 52, 424, kCtlRequiredListLabel),
    edit(kCtlRequiredList, 16, 78, 424),
    okButton(250, 122),
    cancelButton(350, 122),
};

// Identifiers do not follow the order on screen: the initial level is 1019 and stands above the
// number of steps, 1018. Always use the named constants rather than counting on from a neighbour.
const DialogControl kLocationParametersControls[] = {
    group(" Number of Pulses in Series ", 10, 8, 440, 64),
    label("from", 24, 36, 40),
    edit(kCtlPulsesFrom, 66, 34, 70),
    label("to", 160, 36, 30),
    edit(kCtlPulsesTo, 192, 34, 70),
    label("incr.", 290, 36, 40),
    edit(kCtlPulsesIncrement, 334, 34, 70),
    group(" Noise parameters ", 10, 80, 440, 120),
    label("Initial Level", 24, 106, 280),
    edit(kCtlNoiseInitialLevel, 320, 104, 110),
    label("Number of Steps in Simulation", 24, 136, 280),
    edit(kCtlNoiseSteps, 320, 134, 110),
    label("Noise Increment per Step", 24, 166, 280),
    edit(kCtlNoiseIncrement, 320, 164, 110),
    label("Number of Repeats", 24, 214, 280),
    edit(kCtlRepeats, 320, 212, 110),
    okButton(260, 252),
    cancelButton(360, 252),
};

// Identifiers 1015 to 1021 also occur in the location parameters dialog with other meanings (1015
// is "from" there and "Single random" here), so an identifier says something only together with
// its dialog. The two radio groups, 1 and 2, allow one choice in each box.
const DialogControl kSubsetSettingsControls[] = {
    group(" Subset employment ", 10, 8, 250, 160),
    radio(kCtlEmploymentSingleRandom, "Single random ", 1, 24, 32, 220),
    radio(kCtlEmploymentSingleFixed, "Single fixed", 1, 24, 58, 220),
    radio(kCtlEmploymentMultipleRandom, "Multiple random", 1, 24, 84, 220),
    radio(kCtlEmploymentComplete, "Complete ", 1, 24, 110, 220),
    radio(kCtlEmploymentShiftedComplete, "Shifted complete", 1, 24, 136, 220),
    {ControlKind::Label, kNoControlId, "Subset init position", 10, 180, 160, 22, 0, true},
    {ControlKind::Edit, kCtlSubsetInitPosition, "", 180, 178, 80, 24, 0, true},
    group(" Subset proceeding ", 270, 8, 250, 90),
    radio(kCtlProceedingComplete, "Complete ", 2, 284, 32, 220),
    radio(kCtlProceedingShifted, "Probably shifted complete", 2, 284, 58, 220),
    okButton(330, 178),
    cancelButton(430, 178),
};

// The check boxes are independent of each other, so they have no group number; the three tuple
// styles share group 1 and exclude each other.
const DialogControl kDrawingSettingsControls[] = {
    check(kCtlFrameGraphFields, "frame graph fields", 16, 14, 240),
    check(kCtlShadedOriginalPulses, "shaded original pulses", 16, 40, 240),
    check(kCtlHighlightDetectedPulses, "highlight detected pulses", 16, 66, 240),
    check(kCtlSpecialGraphSize, "special graph size", 16, 92, 240),
    group(" Highlight detected tuples ", 270, 8, 230, 110),
    radio(kCtlTuplesDottedFrame, "dotted frame", 1, 284, 32, 200),
    radio(kCtlTuplesColouredBackground, "coloured background", 1, 284, 58, 200),
    radio(kCtlTuplesNone, "none", 1, 284, 84, 200),
    okButton(310, 130),
    cancelButton(410, 130),
};

// Uses the same identifiers as the recognition variant below for the controls both have, so code
// reading those controls can serve either dialog.
const DialogControl kStatisticsControls[] = {
    group(" Handling case ", 10, 8, 220, 90),
    radio(kCtlRestoringError, "restoring error", 1, 24, 32, 190),
    radio(kCtlDetectionError, "detection error", 1, 24, 58, 190),
    group(" View case ", 240, 8, 220, 90),
    radio(kCtlComponentwise, "componentwise", 2, 254, 32, 190),
    radio(kCtlSummaryView, "summary view", 2, 254, 58, 190),
    group(" Upper bound case ", 10, 106, 450, 64),
    check(kCtlFixedUpperBound, "fixed upper bound", 24, 132, 190),
    label("upper bound", 230, 132, 100),
    edit(kCtlUpperBound, 340, 130, 100),
    okButton(270, 182),
    cancelButton(370, 182),
};

// Adds the recognition error and the bounds check box to the dialog above. The extra radio row
// moves the upper bound box down by 26 (106 to 132), and the check box makes that box 26 higher
// (64 to 90), so the buttons move by 52 (182 to 234) and the dialog grows from 220 to 272.
const DialogControl kStatisticsRecognitionControls[] = {
    group(" Handling case ", 10, 8, 220, 116),
    radio(kCtlRestoringError, "restoring error", 1, 24, 32, 190),
    radio(kCtlDetectionError, "detection error", 1, 24, 58, 190),
    radio(kCtlRecognitionError, "recognition error", 1, 24, 84, 190),
    group(" View case ", 240, 8, 220, 116),
    radio(kCtlComponentwise, "componentwise", 2, 254, 32, 190),
    radio(kCtlSummaryView, "summary view", 2, 254, 58, 190),
    group(" Upper bound case ", 10, 132, 450, 90),
    check(kCtlFixedUpperBound, "fixed upper bound", 24, 158, 190),
    label("upper bound", 230, 158, 100),
    edit(kCtlUpperBound, 340, 156, 100),
    check(kCtlBoundsIncluded, "bounds incl.", 24, 186, 190),
    okButton(270, 234),
    cancelButton(370, 234),
};

// In each template the height leaves 10 below the buttons: here 268 + 28 + 10 = 306. Moving the
// buttons therefore means changing the size as well.
constexpr DialogTemplate kSeriesParameters =
    dialog(kDialogSeriesParameters, "Create Series", 420, 306, kSeriesParametersControls);
constexpr DialogTemplate kSeriesStructure =
    dialog(kDialogSeriesStructure, "Create Series", 580, 258, kSeriesStructureControls);
constexpr DialogTemplate kRequiredEtalons =
    dialog(kDialogRequiredEtalons, "List of Required Etalons", 456, 160, kRequiredEtalonsControls);
constexpr DialogTemplate kLocationParameters =
    dialog(kDialogLocationParameters, " Location Parameters", 460, 290, kLocationParametersControls);
constexpr DialogTemplate kSubsetSettings =
    dialog(kDialogSubsetSettings, "Subset settings", 530, 216, kSubsetSettingsControls);
constexpr DialogTemplate kDrawingSettings =
    dialog(kDialogDrawingSettings, "Drawing settings", 510, 168, kDrawingSettingsControls);
constexpr DialogTemplate kStatistics =
    dialog(kDialogStatistics, " Show Statistical Simulation parameters", 470, 220, kStatisticsControls);
constexpr DialogTemplate kStatisticsRecognition =
    dialog(kDialogStatisticsRecognition, "Show Statistical Simulation", 470, 272, kStatisticsRecognitionControls);

}  // namespace

// The templates have internal linkage, so other files reach them only through this table or
// findDialogTemplate.
const DialogTemplate* const kDialogTemplates[] = {
    &kSeriesParameters, &kSeriesStructure, &kRequiredEtalons, &kLocationParameters,
    &kSubsetSettings,   &kDrawingSettings, &kStatistics,      &kStatisticsRecognition,
};
// The header declares the array without a bound, so sizeof works only here and other files need
// this count.
const std::size_t kDialogTemplateCount = sizeof(kDialogTemplates) / sizeof(kDialogTemplates[0]);

// A linear search is enough for so short a table. A number with no template gives null, for
// instance 108, so callers must test the result.
const DialogTemplate* findDialogTemplate(int dialogId) {
    for (const DialogTemplate* dialog : kDialogTemplates) {
        if (dialog->dialogId == dialogId) return dialog;
    }
    return nullptr;
}
