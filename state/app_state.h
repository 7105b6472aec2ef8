#pragma once
// The application state: every setting with its load value, the derived counts, the
// etalon set, the etalon lists and the current records. One record per main window,
// passed by reference so that the window, the CLI and each test hold a fresh one.
//
// Most settings come in pairs: a requested value that the next series takes and the
// current value the series on screen was made with. Dialogs write *Input fields that a
// command commits only after OK.
#include <cstdint>

#include "model/pulse_bounds.h"
#include "model/pulse_header.h"
#include "model/signal_seeds.h"
#include "model/task_codes.h"
#include "state/selection_panels.h"
#include "state/window_layout.h"

struct SeriesHeader;
struct ChainsHeader;
struct RestErrorHeader;
struct ParamsHeader;

// View modes (dwViewMode).
constexpr int32_t kViewEtalonSet = 5;
constexpr int32_t kViewResult = 6;
constexpr int32_t kViewSubsetPanel = 9;
constexpr int32_t kViewParamsPanel = 10;
constexpr int32_t kViewAlphabetPanel = 11;

constexpr int kEtalonSetSize = 20;

// EtalonFlags bits.
constexpr uint16_t kEtalonRequired = 1;    // bit 0: the etalon is required
constexpr uint16_t kEtalonInAlphabet = 2;  // bit 1: in the alphabet being assembled

struct AppState {
    // Etalon set: made once at start-up, never changed afterwards.
    uint16_t wEtalonsNumber = 20;
    uint16_t wEtalonSize = 20;
    int16_t wAmplitude = 128;
    uint16_t wConstantLevel = 60;
    PulseHeader Etalons[kEtalonSetSize] = {};
    int32_t dwEtalonsReady = 1;
    uint16_t EtalonFlags[kEtalonSetSize] = {};
    int32_t dwEtalonNumber = 1;
    int32_t dwEtalonNumberInput = 1;

    // Etalon lists (u16 etalon numbers). lpChoiceList owns nothing: it points into the
    // required list or into one alphabet of the series.
    uint16_t* lpRequiredList = nullptr;
    uint16_t wRequiredNumber = 20;
    uint16_t wRequiredCapacity = 20;
    const uint16_t* lpChoiceList = nullptr;
    uint16_t wChoiceNumber = 20;
    uint16_t* lpEtalonSequence = nullptr;
    uint16_t wEtalonSequenceSize = 0;
    uint16_t* lpEtalonSequenceInput = nullptr;
    uint16_t wEtalonSequenceInputSize = 0;

    // Series geometry and noise. The choice tables hold their count first, so choice k
    // (1-based) is element k.
    int32_t SeriesLengthChoices[4] = {3, 200, 600, 1200};
    int32_t dwSeriesLengthChoice = 3;
    int32_t dwSeriesLengthRequested = 1200;
    int32_t dwSeriesLength = 1200;
    uint16_t wTmin = 40;
    uint16_t wTmax = 181;
    uint16_t wMinPulses = 0;
    uint16_t wMaxPulses = 0;
    uint16_t wPulsesNumber = 40;
    uint16_t wPulsesToMake = 40;
    int32_t NoiseLevelChoices[4] = {3, 20, 35, 50};
    int32_t dwNoiseLevelChoice = 1;
    int16_t wNoiseLevelRequested = 20;
    int16_t wNoiseLevel = 20;
    uint16_t wNoiseSeed = 10597;
    SignalSeeds signalSeeds;  // the signal model's own draws: etalon shapes, counts, starts, cuts
    int32_t LostDataLevelChoices[4] = {3, 0, 25, 50};
    int32_t dwLostDataLevelChoice = 2;
    int16_t wLostDataLevelRequested = 25;
    int16_t wLostDataLevel = 25;
    int16_t wSavedEnergyMakingRequested = 75;
    int16_t wSavedEnergyMaking = 75;
    int16_t wSavedEnergyProcessingRequested = 75;
    int16_t wSavedEnergyProcessing = 75;

    // Task and series type.
    uint16_t wSeriesType = 8;
    uint16_t wTaskType = 4;
    uint16_t wTaskCase = 4;

    // The one 32-bit state of the etalon sequence generator, never reseeded.
    uint32_t dwSequenceRandomState = 1;

    // Chains, series and results (owned).
    SeriesHeader* lpSeriesHeader = nullptr;
    // The last make produced the series in lpSeriesHeader. A refused make leaves the
    // header (and the subsets and alphabets stored in it) but not a series to process.
    bool seriesMade = false;
    ChainsHeader* lpChainsHeader = nullptr;
    uint16_t wChainsCapacity = 10;
    uint16_t wChainsPulsesCapacity = 0;
    RestErrorHeader* lpRestErrorHeader = nullptr;
    ParamsHeader* lpParamsHeader = nullptr;

    // Statistical simulation.
    uint16_t wMinPulsesInput = 0;
    uint16_t wMaxPulsesInput = 0;
    uint16_t wPulsesIncrement = 1;
    uint16_t wPulseSteps = 0;
    uint16_t wNoiseInitialLevel = 0;
    uint16_t wNoiseSteps = 29;
    uint16_t wNoiseIncrement = 5;
    uint16_t wRepeats = 100;
    int32_t dwFirstSimulationSetup = 1;
    int32_t tSimulationStart = 0;
    int32_t tSimulationEnd = 0;

    // Showing simulation results.
    int32_t dwHandlingCase = 1;
    int32_t dwViewCase = 1;
    int32_t dwFixedUpperBound = 0;
    double UpperBound = 0.25;
    int32_t dwBoundsIncluded = 1;
    int32_t dwGraphMode = 2;

    // Selection panels.
    int32_t dwSubsetRows = 10;
    int32_t dwAlphabetRows = 10;
    int32_t quickAlphabets = 2;
    int32_t quickAlphabetsDefault = 5;
    uint16_t alphabetItemToRepaint = 0;
    SelectionPanel subsetPanel{PanelKind::Subsets};
    SelectionPanel alphabetPanel{PanelKind::Alphabets};
    InclusiveRect panelBoxRect;  // the strip of the panel shown; both panels lay it out

    // Drawing and subset settings.
    uint16_t wTuplesHighlight = 2;
    int32_t dwFrameGraphFields = 1;
    int32_t dwShadedOriginalPulses = 1;
    int32_t dwHighlightDetectedPulses = 1;
    int32_t dwSpecialGraphSize = 0;
    uint16_t wSubsetEmployment = 4;
    uint16_t wSubsetInitPosition = 1;
    uint16_t wSubsetProceeding = 1;

    // View.
    int32_t dwViewMode = kViewEtalonSet;
    uint16_t wResultView = 1;
    int32_t dwTypeMoreDetails = 0;
    int32_t dwDebuggingRepeat = 0;

    // The layout of the last repaint, read by the commands and the mouse code.
    WindowLayout layout;

    // Repaint and mouse state.
    int32_t dwLengthPanelChanged = 0;
    int32_t dwNoisePanelChanged = 0;
    int32_t dwLostDataPanelChanged = 0;
    int32_t dwButtonBandChanged = 0;
    int32_t dwPreviousEtalonNumber = 0;
    int32_t dwViewBeforeClick = kViewEtalonSet;

    // Dialog inputs (dialogs 105 and 106).
    int32_t dwDialogAccepted = 0;
    int32_t dwSeriesLengthInput = 0;
    uint16_t wTminInput = 0;
    uint16_t wTmaxInput = 0;
    int16_t wSavedEnergyMakingInput = 0;
    int16_t wSavedEnergyProcessingInput = 0;
    uint16_t wPulsesNumberInput = 40;
    int16_t wNoiseLevelInput = 0;
    uint16_t wPulsesNumberSaved = 0;
};

// Load values, then the derived requested/current values. Runs once, on a state that
// owns nothing yet.
void initAppState(AppState& state);

// lpRequiredList = the etalons whose required bit is set, ascending. Writes no further
// than wRequiredCapacity entries.
void rebuildRequiredList(AppState& state);

// Every etalon's required bit cleared. The alphabet-panel bit stays: it belongs to the
// alphabet being assembled, which no task or selection command touches.
void clearRequiredFlags(AppState& state);

// wPulsesToMake = wPulsesNumber, or the middle of [wMinPulses, wMaxPulses] when outside.
void clampPulsesToMake(AppState& state);
