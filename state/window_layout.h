#pragma once
// The main window's layout, worked out afresh by every repaint from the client size and
// the font. The mouse code hit-tests these rectangles and the commands invalidate them
// until the next repaint; before the first repaint they are all zero.
#include <cstdint>

#include "platform/geometry.h"
#include "platform/surface.h"

constexpr int kLayoutEtalonCells = 20;
constexpr int kValuePanelChoices = 3;
constexpr int kPictureButtonWidth = 144;
constexpr int kPictureButtonHeight = 32;

// The least client area at which every view keeps apart what it lays out: the alphabet
// panel's row of buttons needs the width (below it Quick runs into Cancel), the graphs
// of alphabet recognition and the right-hand column of panels and buttons the height.
constexpr int kLeastClientWidth = 900;
constexpr int kLeastClientHeight = 560;

struct WindowLayout {
    int32_t lineHeight = 0;  // text line pitch: tmHeight + tmExternalLeading - 1
    int32_t averageCharWidth = 0;

    InclusiveRect exitButtonRect;
    InclusiveRect nextButtonRect;
    // Laid out only while the selection button has a slot; kept otherwise.
    InclusiveRect selectAllButtonRect;
    InclusiveRect unselectAllButtonRect;
    InclusiveRect restartButtonRect;
    InclusiveRect upperButtonsRect;

    InclusiveRect workAreaRect;
    InclusiveRect etalonCellRect[kLayoutEtalonCells];
    uint16_t cellWidth = 0;
    uint16_t cellHeight = 0;
    uint16_t cellInnerWidth = 0;
    uint16_t cellInnerHeight = 0;

    InclusiveRect seriesLengthPanelRect;
    InclusiveRect noiseLevelPanelRect;
    InclusiveRect lostDataPanelRect;
    InclusiveRect seriesLengthItemRect[kValuePanelChoices];
    InclusiveRect noiseLevelItemRect[kValuePanelChoices];
    InclusiveRect lostDataItemRect[kValuePanelChoices];

    // 1 when at most half of the etalons are required: the selection button reads
    // Select All. Recomputed only where the button is drawn.
    int32_t selectAllOffered = 0;

    // What the last repaint laid out, so that a click is tested only against rectangles
    // that are on screen: kept rectangles of an earlier layout (the selection slot, the
    // lost data panel, legends of an earlier result) stay out of reach.
    bool laidOut = false;
    bool selectionButtonLaidOut = false;
    bool lostDataPanelLaidOut = false;
    int32_t alphabetLegendsLaidOut = 0;  // entries of alphabetLegendRect
    int32_t subsetLegendsLaidOut = 0;    // entries of subsetLegendRect
};

struct AppState;

// The selection button (Select All / Unselect All) has a slot in every task case but
// Detection, the two tuple cases and alphabet recognition.
bool selectionButtonHasSlot(uint16_t taskCase);

// The lost data level panel belongs to the cut-off series types alone.
bool lostDataPanelShown(uint16_t seriesType);

// Lays the window out for a client of width × height and the window font's metrics:
// line height, buttons, work area and etalon cells, value panel frames (the lost data panel only
// for cut-off series; item rectangles come with their drawing). Writes state.layout only.
void layoutMainWindow(int width, int height, const TextMetrics& metrics, AppState& state);
