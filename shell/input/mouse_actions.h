#pragma once
// The mouse actions several views share: going on to the next data, the selection
// button (Select All / Unselect All) and the three value panels.
#include "platform/geometry.h"

class Host;
struct AppState;

// Where a click goes on to: the next series, or the view that still lacks a selection.
enum class NextStep { NextSeries, StoredSubsets, StoredAlphabets, EtalonChoices };

// What the Next button and the value panels go on with, by task case: stores the
// selections the task needs into the series and sets the view; returns the step to take.
NextStep continueWithSelection(Host& host, AppState& state);
// The next series made and processed, or the view that lacks a selection repainted, with
// the line that says what it lacks.
void takeNextStep(Host& host, NextStep step, AppState& state);

// The selection button, where the last repaint laid it out: Select All marks every etalon
// required, Unselect All clears every flag word; the etalon set is shown. The
// result view also asks for the button band. False when the point is not on it.
bool clickSelectionButton(Host& host, Point at, bool bandChanged, AppState& state);

// An item of a value panel: the series length or noise level choice for the next series
// (made and processed at once when the view goes on to the result), or the lost data
// level of the cut-off types. False when no item is hit.
bool clickValuePanels(Host& host, Point at, AppState& state);
