#pragma once
// The menu commands that change settings or the view: task type, series type, the
// required etalons, the subset and drawing settings, and the views. None of them
// processes anything.
#include <cstdint>

class Host;
struct AppState;

// A task type (model/task_codes.h) with its side effects and the menu's check marks; a
// code that is no task type changes nothing.
void chooseTaskType(Host& host, uint16_t taskType, AppState& state);

// 40005, 40006, 40007, 40027, 40034: the task type each names. Returns false for other
// identifiers.
bool selectTaskType(Host& host, int commandId, AppState& state);

// A series type (model/task_codes.h) and its check mark; the whole-pulse types also reset
// the lost data level. A code the menu does not offer changes nothing.
void chooseSeriesType(Host& host, uint16_t seriesType, AppState& state);

// The check mark of the task menu on this task type's item, of the series type menu on
// this series type's item (none for a type without an item).
void checkTaskItem(Host& host, uint16_t taskType);
// The menu item of a task type, 0 for a code the menu does not offer.
int taskTypeItem(uint16_t taskType);
void checkSeriesTypeItem(Host& host, uint16_t seriesType);

// 40008, 40009, 40010, 40011, 40028, 40032: the series type each names. Returns false
// for other identifiers.
bool selectSeriesType(Host& host, int commandId, AppState& state);

// 40002 " New pulses... ": the required-etalons dialog; afterwards, whatever closed it,
// every entry that names no etalon becomes its own position (1-based) and every etalon
// listed is marked required (marks are only added, never cleared).
void chooseRequiredEtalons(Host& host, AppState& state);

// 40029 " Subset settings ...": the dialog, then the panel's subset selection stored into
// the series whatever closed it.
void changeSubsetSettings(Host& host, AppState& state);

// 40031 " View series parameters...": the parameter panel, refreshed from the series,
// its edit control offering the series' Tmin.
void showParameterPanel(Host& host, AppState& state);

// 40016 " Select set of pulses" and 40035 " Select alphabet sets".
void showSubsetPanel(Host& host, AppState& state);
void showAlphabetPanel(Host& host, AppState& state);
