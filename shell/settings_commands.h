#pragma once
// The menu commands that change settings or the view: task type, series type, and the
// two selection-panel views. None of them processes anything.
class Host;
struct AppState;

// 40005, 40006, 40007, 40027: the task type with its side effects and check marks.
// 40034 " Alphabet Recognition" sets nothing: task 48 is set at start-up only.
// Returns false for other identifiers.
bool selectTaskType(Host& host, int commandId, AppState& state);

// 40008, 40009, 40010, 40011, 40028, 40032: the series type and its check mark; the
// whole-pulse types also reset the lost data level. Returns false for other identifiers.
bool selectSeriesType(Host& host, int commandId, AppState& state);

// Lost data level back to 0: every saved energy level (requested, input, current) 100.
void resetLostData(AppState& state);

// 40016 " Select set of pulses" and 40035 " Select alphabet sets".
void showSubsetPanel(Host& host, AppState& state);
void showAlphabetPanel(Host& host, AppState& state);
