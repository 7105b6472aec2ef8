// One click on Next as the user makes it, end to end on the headless window of
// 1280 × 1024: a new etalon sequence and series, noise, processing, and the full repaint
// of the result view. Beside it the two halves alone (the command chain without
// painting, and the repaint of an unchanged result view) show where the time goes.
// Tasks: Detection (the whole-pulse defaults), alphabet recognition (the start-up task,
// two alphabets) and tuple recognition (two subsets on a series of tuples). The repaint
// is timed again as a screen of 1.5 and 2 device pixels per pixel has it: the picture
// at 1.0 and its copy at the screen's resolution in one pass.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_host.h"
#include "platform/raster/region_painter.h"
#include "platform/raster/scaled_surface.h"
#include "resources/command_ids.h"
#include "shell/commands/panel_commands.h"
#include "shell/window/main_window.h"
#include "state/selection_panels.h"

namespace {

enum BenchTask { kDetection, kAlphabets, kTuples };

struct ClickedWindow {
    MainWindow window;
    HeadlessHost host{Rect{0, 0, 1280, 1024}};
    AppState& state = window.state;

    explicit ClickedWindow(int task) {
        host.procedure = &window;
        window.create(host);
        paint();
        if (task == kDetection) {
            window.command(host, kMenuTaskDetection);
            state.dwViewMode = kViewEtalonSet;
        } else if (task == kAlphabets) {
            for (int e : {1, 2, 11, 12}) addEtalonToSelection(host, e, state.alphabetPanel, state);
            acceptSelection(state.alphabetPanel);
            for (int e : {3, 4, 13, 14}) addEtalonToSelection(host, e, state.alphabetPanel, state);
            acceptSelection(state.alphabetPanel);
        } else {
            window.command(host, kMenuSeriesUnfixedTuples);
            window.command(host, kMenuTaskRecognition);
            state.dwViewMode = kViewSubsetPanel;
            paint();
            for (int e : {3, 5}) addEtalonToSelection(host, e, state.subsetPanel, state);
            acceptSelection(state.subsetPanel);
            clearSelection(host, state.subsetPanel, state);
            for (int e : {7, 8, 9}) addEtalonToSelection(host, e, state.subsetPanel, state);
            acceptSelection(state.subsetPanel);
        }
        paint();
        clickNext();  // into the result view
        paint();
    }
    ~ClickedWindow() { host.closeWindow(); }

    void paint() {
        host.invalidateAll(true);
        repaintHeadless(host);
    }
    void clickNext() {
        const InclusiveRect& next = state.layout.nextButtonRect;
        window.buttonDown(host, (next.left + next.right) / 2, (next.top + next.bottom) / 2, kMouseLeftButton);
    }
};

void NextClick(benchmark::State& bench) {
    ClickedWindow open(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        open.clickNext();
        repaintHeadless(open.host);
    }
    if (open.state.dwViewMode != kViewResult) bench.SkipWithError("the click did not reach the result view");
}

void NextClickWithoutPainting(benchmark::State& bench) {
    ClickedWindow open(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        open.clickNext();
        open.host.pending = RepaintRegion{};
    }
}

void ResultViewRepaint(benchmark::State& bench) {
    ClickedWindow open(static_cast<int>(bench.range(0)));
    for (auto _ : bench) open.paint();
}

// The scale in tenths: 15 is 1.5.
void ResultViewRepaintSharp(benchmark::State& bench) {
    ClickedWindow open(static_cast<int>(bench.range(0)));
    const double scale = static_cast<double>(bench.range(1)) / 10.0;
    PixelBuffer& frame = open.host.frame;
    PixelBuffer sharp(ScaledSurface::deviceSize(frame.width, scale), ScaledSurface::deviceSize(frame.height, scale));
    for (auto _ : bench) {
        open.host.invalidateAll(true);
        paintRegion(frame, sharp, scale, open.host.pending,
                    [&](Surface& surface) { open.window.paint(open.host, surface); });
    }
}

}  // namespace

BENCHMARK(NextClick)->ArgName("task")->Arg(kDetection)->Arg(kAlphabets)->Arg(kTuples)->Unit(benchmark::kMillisecond);
BENCHMARK(NextClickWithoutPainting)
    ->ArgName("task")
    ->Arg(kDetection)
    ->Arg(kAlphabets)
    ->Arg(kTuples)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ResultViewRepaint)
    ->ArgName("task")
    ->Arg(kDetection)
    ->Arg(kAlphabets)
    ->Arg(kTuples)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ResultViewRepaintSharp)
    ->ArgNames({"task", "scale10"})
    ->Args({kDetection, 15})
    ->Args({kDetection, 20})
    ->Args({kAlphabets, 20})
    ->Unit(benchmark::kMillisecond);
