#include "draw/paint_dispatch.h"

#include "draw/drawing_helpers.h"
#include "draw/etalon_set_view.h"
#include "draw/params_panel.h"
#include "draw/picture_buttons.h"
#include "draw/selection_panel.h"
#include "draw/series_view.h"
#include "draw/simulation_graph.h"
#include "state/app_state.h"
#include "state/selection_panels.h"
#include "state/window_layout.h"
#include "stats/rest_error_header.h"

namespace {

void drawValuePanels(Surface& surface, AppState& state) {
    WindowLayout& layout = state.layout;
    const int32_t lh = layout.lineHeight;
    drawValuePanel(surface, layout.seriesLengthPanelRect, layout.seriesLengthItemRect,
                   " series length: ", state.SeriesLengthChoices[0], &state.SeriesLengthChoices[1],
                   state.dwSeriesLengthChoice, state.dwSeriesLength, lh);
    drawValuePanel(surface, layout.noiseLevelPanelRect, layout.noiseLevelItemRect,
                   " noise level: ", state.NoiseLevelChoices[0], &state.NoiseLevelChoices[1], state.dwNoiseLevelChoice,
                   state.wNoiseLevel, lh);
    if (lostDataPanelShown(state.wSeriesType))
        drawValuePanel(surface, layout.lostDataPanelRect, layout.lostDataItemRect,
                       " lost data level: ", state.LostDataLevelChoices[0], &state.LostDataLevelChoices[1],
                       state.dwLostDataLevelChoice, state.wLostDataLevel, lh);
}

// The graph of the last completed simulation; nothing while there is none.
void drawSimulationGraph(Host& host, Surface& surface, const AppState& state) {
    if (workAreaPicture(state) != WorkAreaPicture::SimulationGraph) return;
    DrawDetectionArrayZ(host, surface, simulationGraphView(state), *state.lpRestErrorHeader, *state.lpSeriesHeader);
}

// Series processing has a picture only for the plain whole and cut-off types.
bool seriesViewShown(uint16_t taskCase, uint16_t seriesType) {
    if (taskCase != kTaskSeriesProcessing) return true;
    return seriesType == kSeriesFixedWhole || seriesType == kSeriesFixedCutOff || seriesType == kSeriesUnfixedWhole ||
           seriesType == kSeriesUnfixedCutOff;
}

}  // namespace

void paintMainWindow(Host& host, Surface& surface, const ButtonPictures& pictures, AppState& state) {
    const Rect client = host.clientRect();
    const Font keptFont = surface.selectFont(stockVariableFont());
    layoutMainWindow(client.width(), client.height(), surface.textMetrics(), state);
    // A panel's rectangles count only while the panel is drawn: the one this view draws
    // lays them out again below.
    state.subsetPanel.laidOut = {};
    state.alphabetPanel.laidOut = {};

    // The edit control belongs to the parameter panel: any other view puts it out of
    // sight, however the panel was left.
    if (state.dwViewMode != kViewParamsPanel) host.moveEditControl({0, 0, 0, 0});

    switch (state.dwViewMode) {
        case kViewEtalonSet:
            drawEtalonSetView(surface, state);
            drawCommonButtons(surface, pictures, state);
            break;
        case kViewParamsPanel:
            drawParamsPanel(host, surface, state, state.lpParamsHeader);
            drawCommonButtons(surface, pictures, state);
            break;
        case kViewAlphabetPanel:
        case kViewSubsetPanel: {
            // The first repaint that shows a panel makes its storage, which the mouse code
            // then works on; the panel is drawn only when that succeeded.
            SelectionPanel& panel = state.dwViewMode == kViewAlphabetPanel ? state.alphabetPanel : state.subsetPanel;
            if (prepareSelectionPanel(host, panel, state) == 1)
                drawSelectionPanel(host, surface, state.wRequiredNumber, state.lpRequiredList, state.lpSeriesHeader,
                                   panel, state);
            drawCommonButtons(surface, pictures, state);
            break;
        }
        case kViewResult:
            // The series view, or the simulation graph (wResultView 2); the keep-picture request has
            // served once the series view was drawn.
            if (state.wResultView == 2) {
                drawSimulationGraph(host, surface, state);
            } else {
                if (workAreaPicture(state) == WorkAreaPicture::SeriesView) drawSeriesView(surface, state);
                state.dwTypeMoreDetails = 0;
            }
            drawPictureButton(surface, pictures.pictures[kRestartPicture], state.layout.restartButtonRect.left,
                              state.layout.restartButtonRect.top);
            drawCommonButtons(surface, pictures, state);
            break;
        default:
            break;
    }

    drawValuePanels(surface, state);
    surface.selectFont(keptFont);
}

WorkAreaPicture workAreaPicture(const AppState& state) {
    if (state.dwViewMode != kViewResult) return WorkAreaPicture::Other;
    if (state.wResultView == 2) {
        const RestErrorHeader* table = state.lpRestErrorHeader;
        const bool complete = table && table->ifComplete && state.lpSeriesHeader;
        return complete ? WorkAreaPicture::SimulationGraph : WorkAreaPicture::Other;
    }
    return seriesViewShown(state.wTaskCase, state.wSeriesType) ? WorkAreaPicture::SeriesView : WorkAreaPicture::Other;
}

SimulationGraphView simulationGraphView(const AppState& state) {
    SimulationGraphView view;
    view.workArea = state.layout.workAreaRect;
    view.lineHeight = state.layout.lineHeight;
    view.amplitude = state.wAmplitude;
    view.graphMode = state.dwGraphMode;
    view.fixedUpperBound = state.dwFixedUpperBound != 0;
    view.upperBound = state.UpperBound;
    view.requiredNumber = state.wRequiredNumber;
    view.requiredList = state.lpRequiredList;
    view.simulationStart = state.tSimulationStart;
    view.simulationEnd = state.tSimulationEnd;
    const int32_t lineHeight = state.layout.lineHeight;
    view.drawThumbnail = [lineHeight](Surface& s, const PulseHeader& etalon, int16_t scale, const InclusiveRect& rect) {
        drawEtalonThumbnail(s, etalon, scale, kThumbnailPlain, rect, lineHeight);
    };
    // The rows of the pattern tuples are recorded for the mouse.
    view.subsetLegendRect = state.subsetPanel.legendRects;
    view.subsetLegendCapacity = state.subsetPanel.rowCapacity;
    return view;
}
