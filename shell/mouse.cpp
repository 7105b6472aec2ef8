#include "shell/mouse.h"

#include "shell/app_state.h"
#include "shell/params_panel_mouse.h"

void onButtonDown(Host& host, int x, int y, unsigned, AppState& state) {
    if (state.dwViewMode == kViewParamsPanel) clickParamsPanel(host, {x, y}, state);
}

void onButtonUp(Host& host, int x, int y, unsigned, AppState& state) {
    if (state.dwViewMode == kViewParamsPanel) releaseParamsPanel(host, {x, y}, state);
}

void onMouseMove(Host& host, int x, int y, unsigned, AppState& state) {
    if (state.dwViewMode == kViewParamsPanel) moveOverParamsPanel(host, {x, y}, state);
}
