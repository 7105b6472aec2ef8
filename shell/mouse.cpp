/*
 * Hands a button-down to the click handler of the view on show, and does nothing in views without
 * a case here.
 */
#include "shell/mouse.h"

#include "shell/app_state.h"
#include "shell/etalon_set_clicks.h"
#include "shell/result_view_clicks.h"
#include "shell/selection_panel_clicks.h"

void onButtonDown(Host& host, Point at, AppState& state) {
    switch (state.dwViewMode) {
        case kViewEtalonSet:
            onEtalonSetClick(host, at, state);
            break;
        case kViewResult:
            onResultViewButtons(host, at, state);
            break;
        case kViewSubsetPanel:
            // The panel goes first; the shared buttons see the click only when the panel reports
            // no hit.
            if (!onSubsetPanelClick(host, at, state)) onResultViewButtons(host, at, state);
            break;
        case kViewAlphabetPanel:
            if (!onAlphabetPanelClick(host, at, state)) onResultViewButtons(host, at, state);
            break;
        default:
            break;
    }
}
