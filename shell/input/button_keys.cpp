/*
 * Maps a key code to a click point in two steps: the view mode picks which rectangles can answer,
 * then kPanelKeys or the Enter and Escape tests pick one of them. A step that finds nothing gives
 * nullopt. The same table read the other way gives the key names for tooltips.
 */
#include "shell/input/button_keys.h"

#include "platform/window_procedure.h"
#include "state/app_state.h"
#include "state/params_header.h"
#include "state/selection_panels.h"

namespace {

struct PanelKey {
    int keyCode;
    int32_t button;
    const char* name;
};

constexpr PanelKey kPanelKeys[] = {
    {kKeyReturn, kOkButton, "Enter"},   {kKeyEscape, kCancelButton, "Esc"},
    {kKeyDelete, kDeleteButton, "Del"}, {kKeyShiftDelete, kDeleteAllButton, "Shift+Del"},
    {'A', kAcceptButton, "A"},          {'C', kClearAllButton, "C"},
    {'Q', kQuickButton, "Q"},
};

const PanelKey* panelKeyOf(int keyCode) {
    for (const PanelKey& key : kPanelKeys)
        if (key.keyCode == keyCode) return &key;
    return nullptr;
}

// A rectangle that was never laid out is all zero and would answer (0, 0).
std::optional<Point> middleOf(const InclusiveRect& rect) {
    // The comparison also rejects a rectangle whose opposite edges coincide. From left 10 to right
    // 21 the middle is 15, by integer division.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return std::nullopt;
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::optional<Point> panelButton(const SelectionPanel& panel, int keyCode) {
    const PanelKey* key = panelKeyOf(keyCode);
    // The button number is an index into buttonRects and is used only below laidOut.buttons; with
    // 4 buttons laid out, button 4 gives no point.
    if (key == nullptr || panel.buttonRects == nullptr || key->button >= panel.laidOut.buttons) return std::nullopt;
    return middleOf(panel.buttonRects[key->button]);
}

std::optional<Point> buttonFor(const AppState& state, int keyCode) {
    const bool enter = keyCode == kKeyReturn;
    const bool escape = keyCode == kKeyEscape;
    switch (state.dwViewMode) {
        case kViewEtalonSet:
        case kViewResult:
            if (!enter) return std::nullopt;
            return middleOf(state.layout.nextButtonRect);
        case kViewSubsetPanel:
            return panelButton(state.subsetPanel, keyCode);
        case kViewAlphabetPanel:
            return panelButton(state.alphabetPanel, keyCode);
        case kViewParamsPanel:
            if (state.lpParamsHeader == nullptr || !(enter || escape)) return std::nullopt;
            return middleOf(escape ? state.lpParamsHeader->paramsCancelRect : state.lpParamsHeader->paramsOkRect);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Point> buttonPointForKey(const AppState& state, int keyCode) {
    // The rectangles mean something only after a layout, so this test comes before any of them is
    // read.
    if (!state.layout.laidOut) return std::nullopt;
    return buttonFor(state, keyCode);
}

std::string panelButtonKeyName(int32_t button) {
    for (const PanelKey& key : kPanelKeys)
        if (key.button == button) return key.name;
    return {};
}
