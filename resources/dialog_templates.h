#pragma once
// The eight parameter dialogs as data: titles, controls with their identifiers, labels,
// groups and places. The backends build their dialogs from these; the dialog procedures
// of the shell address the controls by the identifiers named here.
#include "platform/dialog.h"

constexpr int kDialogSeriesParameters = 105;
constexpr int kDialogSeriesStructure = 106;
constexpr int kDialogRequiredEtalons = 107;
constexpr int kDialogLocationParameters = 110;
constexpr int kDialogSubsetSettings = 111;
constexpr int kDialogDrawingSettings = 112;
constexpr int kDialogStatistics = 113;
constexpr int kDialogStatisticsRecognition = 114;

// Dialog 105, series parameters.
constexpr int kCtlSeriesLength = 1000;
constexpr int kCtlTmin = 1001;
constexpr int kCtlTmax = 1003;
constexpr int kCtlEtalonNumber = 1004;
constexpr int kCtlSavedEnergyMaking = 1005;
constexpr int kCtlSavedEnergyProcessing = 1006;

// Dialog 106, series structure.
constexpr int kCtlPulsesNumber = 1007;
constexpr int kCtlPulsesNumberLabel = 1008;
constexpr int kCtlSequenceLabel = 1009;
constexpr int kCtlSequence = 1010;
constexpr int kCtlNoiseLevel = 1011;

// Dialog 107, required etalons.
constexpr int kCtlRequiredListLabel = 1012;
constexpr int kCtlRequiredList = 1013;
constexpr int kCtlRequiredNumber = 1014;

// Dialog 110, location parameters.
constexpr int kCtlPulsesFrom = 1015;
constexpr int kCtlPulsesTo = 1016;
constexpr int kCtlPulsesIncrement = 1017;
constexpr int kCtlNoiseSteps = 1018;
constexpr int kCtlNoiseInitialLevel = 1019;
constexpr int kCtlNoiseIncrement = 1020;
constexpr int kCtlRepeats = 1021;

// Dialog 111, subset settings.
constexpr int kCtlEmploymentSingleRandom = 1015;
constexpr int kCtlEmploymentSingleFixed = 1016;
constexpr int kCtlEmploymentMultipleRandom = 1017;
constexpr int kCtlEmploymentComplete = 1018;
constexpr int kCtlEmploymentShiftedComplete = 1019;
constexpr int kCtlSubsetInitPosition = 1020;
constexpr int kCtlProceedingComplete = 1021;
constexpr int kCtlProceedingShifted = 1022;

// Dialog 112, drawing settings.
constexpr int kCtlHighlightDetectedPulses = 1023;
constexpr int kCtlShadedOriginalPulses = 1024;
constexpr int kCtlTuplesDottedFrame = 1025;
constexpr int kCtlTuplesColouredBackground = 1026;
constexpr int kCtlTuplesNone = 1027;
constexpr int kCtlSpecialGraphSize = 1043;
constexpr int kCtlFrameGraphFields = 1044;

// Dialogs 113 and 114, statistics display.
constexpr int kCtlRestoringError = 1028;
constexpr int kCtlDetectionError = 1029;
constexpr int kCtlComponentwise = 1030;
constexpr int kCtlSummaryView = 1031;
constexpr int kCtlFixedUpperBound = 1032;
constexpr int kCtlUpperBound = 1033;
constexpr int kCtlRecognitionError = 1034;
constexpr int kCtlBoundsIncluded = 1042;

// The template of a dialog by its number, or null.
const DialogTemplate* findDialogTemplate(int dialogId);
// Every template, for whoever needs to look at all of them.
extern const DialogTemplate* const kDialogTemplates[];
extern const std::size_t kDialogTemplateCount;
