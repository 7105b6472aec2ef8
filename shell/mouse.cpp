#include "shell/mouse.h"

#include "shell/app_state.h"
#include "shell/etalon_set_mouse.h"
#include "shell/mouse_actions.h"
#include "shell/result_view_mouse.h"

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
        case kViewSubsetPanel:
        case kViewAlphabetPanel:
        case kViewParamsPanel:
            // The panels' own controls come first once they answer the mouse; the
            // buttons of the column and the value panels work in every view.
            clickResultViewButtons(host, at, state);
            break;
        default:
            break;
    }
}

void onButtonUp(Host&, int, int, unsigned, AppState&) {}

void onMouseMove(Host&, int, int, unsigned, AppState&) {}
