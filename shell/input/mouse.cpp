#include "shell/input/mouse.h"

#include "shell/input/etalon_set_mouse.h"
#include "shell/input/mouse_actions.h"
#include "shell/input/params_panel_mouse.h"
#include "shell/input/result_view_mouse.h"
#include "shell/input/selection_panel_clicks.h"
#include "state/app_state.h"

void onButtonDown(Host& host, int x, int y, unsigned, AppState& state) {
    // Before the first repaint nothing is on screen to be clicked.
    if (!state.layout.laidOut) return;
    const Point at{x, y};
    switch (state.dwViewMode) {
        case kViewEtalonSet:
            clickEtalonSetView(host, at, state);
            break;
        case kViewResult:
            clickResultView(host, at, state);
            break;
        // The panels' own controls come first; the buttons of the column and the value
        // panels work there as in the result view.
        case kViewSubsetPanel:
            if (!onSelectionPanelClick(host, at, state.subsetPanel, state)) clickResultViewButtons(host, at, state);
            break;
        case kViewAlphabetPanel:
            if (!onSelectionPanelClick(host, at, state.alphabetPanel, state)) clickResultViewButtons(host, at, state);
            break;
        case kViewParamsPanel:
            clickParamsPanel(host, at, state);
            break;
        default:
            break;
    }
}

void onButtonUp(Host& host, int x, int y, unsigned, AppState& state) {
    if (state.dwViewMode == kViewParamsPanel) releaseParamsPanel(host, {x, y}, state);
}

void onMouseMove(Host& host, int x, int y, unsigned, AppState& state) {
    if (state.dwViewMode == kViewParamsPanel) moveOverParamsPanel(host, {x, y}, state);
}
