#include "shell/input/params_panel_mouse.h"

#include <cctype>
#include <optional>
#include <string>

#include "model/series_header.h"
#include "platform/host.h"
#include "shell/commands/processing_chain.h"
#include "shell/commands/repaint_commands.h"
#include "shell/commands/settings_commands.h"
#include "shell/input/hit_test.h"
#include "shell/rules/series_geometry.h"
#include "state/app_state.h"
#include "state/params_header.h"

namespace {

void clearValuePanelFlags(AppState& state) {
    state.dwLengthPanelChanged = 0;
    state.dwNoisePanelChanged = 0;
    state.dwLostDataPanelChanged = 0;
}

bool tupleSeries(const AppState& state) {
    return state.wSeriesType == kSeriesFixedTuples || state.wSeriesType == kSeriesUnfixedTuples;
}

// After " OK ": the next series is made and processed, unless a tuple series still
// lacks its subset, which is asked for first.
void goOnToNextSeries(Host& host, AppState& state) {
    state.dwViewMode = kViewResult;
    if (tupleSeries(state) && state.subsetPanel.length == 0) {
        state.dwViewMode = kViewSubsetPanel;
        showSubsetPanel(host, state);
        return;
    }
    processNewSeries(host, state);
}

// The edit control's text as a decimal integer: leading blanks, an optional sign, then
// digits (at most 100 characters read); none when there are no digits.
std::optional<long> typedNumber(const std::string& text) {
    const std::string head = text.substr(0, 100);
    std::size_t k = 0;
    while (k < head.size() && std::isspace(static_cast<unsigned char>(head[k]))) ++k;
    bool negative = false;
    if (k < head.size() && (head[k] == '+' || head[k] == '-')) negative = head[k++] == '-';
    if (k == head.size() || !std::isdigit(static_cast<unsigned char>(head[k]))) return std::nullopt;
    long value = 0;
    while (k < head.size() && std::isdigit(static_cast<unsigned char>(head[k])) && value < 1000000)
        value = value * 10 + (head[k++] - '0');
    return negative ? -value : value;
}

// Back to the series as it was: no setting changes and no new series is made; what was
// dragged is dropped (the panel opens on the series again).
void cancel(Host& host, AppState& state) {
    host.moveEditControl({0, 0, 0, 0});
    clearValuePanelFlags(state);
    state.dwButtonBandChanged = 1;
    state.dwViewMode = kViewResult;
}

void accept(Host& host, AppState& state) {
    // The next series is made with the panel's values: the Tmin typed (a dragged Tmin
    // line types its value), the dragged Tmax and the chosen number of pulses. Values it
    // cannot be made with are refused here, with everything left as it was.
    const std::optional<long> typed = typedNumber(host.editText());
    if (!typed) {
        host.messageBox("Tmin must be a whole number", " Tmin ", MessageIcon::Warning);
        return;
    }
    // The panel opens on the series: what it shows unchanged leaves the setting alone.
    const ParamsHeader& header = *state.lpParamsHeader;
    const SeriesHeader* series = state.lpSeriesHeader;
    const int64_t tmax = !series || header.wTmax != series->wTmax ? header.wTmax : state.wTmax;
    const int64_t pulses = !series || header.wPulses != series->wImpulseQuantity ? header.wPulses : state.wPulsesNumber;
    // The same rule as the distances of Create series.
    if (const SettingProblem problem =
            checkSeriesGeometry(state.dwSeriesLengthRequested, *typed, tmax, state.wEtalonSize)) {
        const bool tmaxAtFault = problem.field == SettingField::Tmax;
        const std::string name = tmaxAtFault ? "Tmax " + std::to_string(tmax) : "Tmin " + std::to_string(*typed);
        host.messageBox(name + ": " + problem.text, tmaxAtFault ? " Tmax " : " Tmin ", MessageIcon::Warning);
        return;
    }
    state.wTmin = static_cast<uint16_t>(*typed);
    state.wTmax = static_cast<uint16_t>(tmax);
    state.wPulsesNumber = static_cast<uint16_t>(pulses);
    host.moveEditControl({0, 1000, 0, 1000});
    state.dwButtonBandChanged = 1;
    state.dwLostDataPanelChanged = 0;
    goOnToNextSeries(host, state);
}

// The panel is drawn whole again, erased: a line that moved may have reached past the
// plot, where nothing else draws over it.
void repaintPanel(Host& host) {
    invalidateWorkArea(host, true);
}

// The diagram's own marks: a pulse count, a handle, a line. False when none is hit.
bool clickDiagram(Host& host, Point at, ParamsHeader& header) {
    const std::optional<ParamsTarget> target = paramsMarkAt(header, at);
    if (!target) return false;
    switch (target->mark) {
        case ParamsMark::PulseCount:
            header.wPulses = header.wMinPulses + target->pulseArea;
            repaintPanel(host);
            break;
        case ParamsMark::APlusHandle:
            header.aPlusDrag = 1;
            break;
        case ParamsMark::BMinusHandle:
            header.bMinusDrag = 1;
            break;
        case ParamsMark::TminLine:
            header.tminDrag = 1;
            break;
        case ParamsMark::TmaxLine:
            header.tmaxDrag = 1;
            break;
    }
    return true;
}

bool dragging(const ParamsHeader& h) {
    return h.aPlusDrag || h.bMinusDrag || h.tminDrag || h.tmaxDrag;
}

// The value the pointer stands for; a line whose new slope is inconsistent stops there.
// A dragged Tmin is typed into the edit control, which OK reads.
void dragTo(Host& host, Point at, ParamsHeader& h) {
    if (h.aPlusDrag) h.aPlus = valueFromY(at.y, h);
    if (h.bMinusDrag) h.bMinus = valueFromY(at.y, h);
    if (h.tminDrag) {
        const int32_t t = tminFromPoint(at.x, at.y, h);
        if (isValidTmin(t, h)) {
            h.wTmin = t;
            host.setEditText(std::to_string(t));
        } else {
            h.tminDrag = 0;
        }
    }
    if (h.tmaxDrag) {
        const int32_t t = tmaxFromPoint(at.x, at.y, h);
        if (isValidTmax(t, h))
            h.wTmax = t;
        else
            h.tmaxDrag = 0;
    }
}

// One hovered mark at a time, the first in this order that the pointer is over: the
// mouse stays captured while one is hovered so that leaving it is seen.
void hover(Host& host, Point at, ParamsHeader& h) {
    struct Target {
        int32_t& flag;
        bool over;
        CursorShape cursor;
    } targets[] = {{h.aPlusHover, h.aPlusHandle.contains(at), CursorShape::SizeNS},
                   {h.bMinusHover, h.bMinusHandle.contains(at), CursorShape::SizeNS},
                   {h.tminHover, onTminLine(at.x, at.y, h), CursorShape::SizeNWSE},
                   {h.tmaxHover, onTmaxLine(at.x, at.y, h), CursorShape::SizeNWSE}};
    bool wasHovering = false;
    Target* now = nullptr;
    for (Target& target : targets) {
        wasHovering = wasHovering || target.flag;
        if (!now && target.over) now = &target;
    }
    if (now && now->flag) return;
    for (Target& target : targets) target.flag = &target == now;
    if (now) {
        host.setCursor(now->cursor);
        if (!wasHovering) host.setCapture();
    } else if (wasHovering) {
        host.setCursor(CursorShape::Arrow);
        host.releaseCapture();
    }
}

}  // namespace

void clickParamsPanel(Host& host, Point at, AppState& state) {
    const WindowLayout& layout = state.layout;
    // Without a header the panel drew nothing, " Cancel " and " OK " included.
    if (ParamsHeader* header = state.lpParamsHeader) {
        if (header->paramsCancelRect.contains(at)) return cancel(host, state);
        if (header->paramsOkRect.contains(at)) return accept(host, state);
        if (clickDiagram(host, at, *header)) return;
    }
    if (layout.restartButtonRect.contains(at)) {
        if (tupleSeries(state)) {
            state.dwViewMode = kViewSubsetPanel;
            return showSubsetPanel(host, state);
        }
        state.dwViewMode = kViewEtalonSet;
        state.dwButtonBandChanged = 1;
        return repaintView(host, state);
    }
    if (layout.nextButtonRect.contains(at)) {
        if (tupleSeries(state) && state.subsetPanel.length == 0) {
            state.dwViewMode = kViewSubsetPanel;
            return showSubsetPanel(host, state);
        }
        state.dwViewMode = kViewResult;
        clearValuePanelFlags(state);
        state.dwButtonBandChanged = 1;
        processNewSeries(host, state);
        return;
    }
    if (layout.exitButtonRect.contains(at)) return host.closeWindow();
}

void releaseParamsPanel(Host& host, Point at, AppState& state) {
    ParamsHeader* header = state.lpParamsHeader;
    if (!header || !dragging(*header)) return;
    dragTo(host, at, *header);
    header->aPlusDrag = header->bMinusDrag = header->tminDrag = header->tmaxDrag = 0;
    repaintPanel(host);
}

void moveOverParamsPanel(Host& host, Point at, AppState& state) {
    ParamsHeader* header = state.lpParamsHeader;
    if (!header) return;
    if (!dragging(*header)) return hover(host, at, *header);
    dragTo(host, at, *header);
    repaintPanel(host);
}
