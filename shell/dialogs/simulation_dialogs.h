#pragma once
// The dialogs of the statistical simulation: its location parameters (110) and the choice
// of the graph to show (113, and 114 for the recognition task).
class Host;
struct AppState;

// Dialog 110 " Location Parameters": pulses from, to and increment, the noise levels and
// the repeats, each read back into its own field. OK refuses, with a message and the
// dialog left open, values with which the simulation cannot run (checked together with
// the inputs of dialog 105). dwDialogAccepted: 1 on OK, 0 on Cancel.
void locationParametersDialog(Host& host, AppState& state);

// Dialog 113 " Show Statistical Simulation parameters": restoring or detection error,
// componentwise or summary view, a fixed upper bound. Dialog 114 "Show Statistical
// Simulation" adds the recognition error and "bounds incl.". OK takes the upper bound
// typed only while "fixed upper bound" is checked, and refuses one outside 0.001..1000.
void statisticsDialog(Host& host, AppState& state);
void statisticsRecognitionDialog(Host& host, AppState& state);
