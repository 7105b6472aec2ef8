/*
 * Stores the three subset settings and decides whether the subsets at hand are enough for a task.
 * The two checks differ in their sources: checkTupleSelection derives the task case and looks at
 * panel and series, while checkSimulationSubsets reads the stored task case and looks at the
 * series alone.
 */
#include "shell/rules/subset_settings.h"

#include "model/series_header.h"
#include "model/task_codes.h"
#include "state/app_state.h"

SettingProblem setSubsetSettings(int64_t employment, int64_t initPosition, int64_t proceeding, AppState& state) {
    using F = SettingField;
    if (auto p = outOfRange(F::SubsetEmployment, "subset employment", employment, kSubsetEmploymentRange)) return p;
    if (auto p = outOfRange(F::SubsetInitPosition, "subset init position", initPosition, kSubsetInitPositionRange))
        return p;
    if (auto p = outOfRange(F::SubsetProceeding, "subset proceeding", proceeding, kSubsetProceedingRange)) return p;
    // Writing starts only after the third check, which keeps the settings all or nothing.
    state.wSubsetEmployment = uint16_t(employment);
    state.wSubsetInitPosition = uint16_t(initPosition);
    state.wSubsetProceeding = uint16_t(proceeding);
    return {};
}

SettingProblem checkTupleSelection(const AppState& state) {
    // Derived afresh from the task and series type, so the answer does not depend on
    // state.wTaskCase being up to date.
    const uint16_t taskCase = computeTaskCase(state.wTaskType, state.wSeriesType);
    if (!isTupleTask(taskCase)) return {};
    const bool recognition = taskCase == kTaskCaseTupleRecognition;
    const SelectionPanel& panel = state.subsetPanel;
    const SeriesHeader* series = state.lpSeriesHeader;
    // The row count matters for recognition only; detection passes with a nonzero length and no
    // rows.
    const bool inPanel = panel.length != 0 && (!recognition || panel.rows != 0);
    const bool inSeries = series != nullptr && series->wSubsetSize != 0 && (!recognition || series->wSubsets != 0);
    if (inPanel && inSeries) return {};
    return {SettingField::TupleSelection, false, "Error: selected Subset is absence!"};
}

SettingProblem checkSimulationSubsets(const AppState& state) {
    if (!isTupleSeries(state.wSeriesType)) return {};
    // The run takes the task case as it stands, not as the series type would derive it.
    const bool recognition = state.wTaskCase == kTaskCaseTupleRecognition;
    const SeriesHeader* series = state.lpSeriesHeader;
    // A missing series header is refused like an empty subset.
    if (series != nullptr && series->wSubsetSize != 0 && (!recognition || series->wSubsets != 0)) return {};
    return {SettingField::TupleSelection, false, "Error: selected Subset is absence!"};
}
