#include "shell/input/button_keys.h"

#include "platform/window_procedure.h"
#include "state/app_state.h"
#include "state/params_header.h"
#include "state/selection_panels.h"

namespace {

enum class ButtonKey { Default, Cancel };

// A rectangle that was never laid out is all zero and would answer (0, 0).
std::optional<Point> middleOf(const InclusiveRect& rect) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return std::nullopt;
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::optional<Point> panelButton(const SelectionPanel& panel, int32_t button) {
    if (panel.buttonRects == nullptr || button >= panel.laidOut.buttons) return std::nullopt;
    return middleOf(panel.buttonRects[button]);
}

std::optional<Point> buttonFor(const AppState& state, ButtonKey key) {
    const bool cancel = key == ButtonKey::Cancel;
    switch (state.dwViewMode) {
        case kViewEtalonSet:
        case kViewResult:
            if (cancel) return std::nullopt;
            return middleOf(state.layout.nextButtonRect);
        case kViewSubsetPanel:
            return panelButton(state.subsetPanel, cancel ? kCancelButton : kOkButton);
        case kViewAlphabetPanel:
            return panelButton(state.alphabetPanel, cancel ? kCancelButton : kOkButton);
        case kViewParamsPanel:
            if (state.lpParamsHeader == nullptr) return std::nullopt;
            return middleOf(cancel ? state.lpParamsHeader->paramsCancelRect : state.lpParamsHeader->paramsOkRect);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Point> buttonPointForKey(const AppState& state, int keyCode) {
    if (!state.layout.laidOut) return std::nullopt;
    if (keyCode == kKeyReturn) return buttonFor(state, ButtonKey::Default);
    if (keyCode == kKeyEscape) return buttonFor(state, ButtonKey::Cancel);
    return std::nullopt;
}
