#pragma once
// What a choice in a value panel sets: the requested value the next series is made with,
// and what follows from it. The click on an item and command 211 take them alike.
struct AppState;

// The chosen series length, the pulse bounds it allows and the number of pulses in
// their middle.
void takeSeriesLengthChoice(AppState& state);
// The chosen noise level.
void takeNoiseLevelChoice(AppState& state);
// The chosen lost data level; the saved energy for making and for processing becomes
// 100 less it.
void takeLostDataLevelChoice(AppState& state);
