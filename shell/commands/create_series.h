#pragma once
// " Create series... ": the series-parameters dialog, then the series-structure dialog
// with the number of pulses the new geometry admits, then the commit of both and the
// whole chain from making the series on. Cancelling either dialog changes no setting.
class Host;
struct AppState;

// Makes the current etalon a required one (etalon 1 when none is required), then
// opens the series-parameters dialog. Statistical Simulation uses it too.
void openSeriesParametersDialog(Host& host, AppState& state);

// 40001.
void createSeries(Host& host, AppState& state);
