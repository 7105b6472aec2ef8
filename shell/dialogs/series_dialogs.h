#pragma once
// The two dialogs of Create series. Each writes only the *Input fields of the state (and
// dwDialogAccepted: 1 on OK, 0 on Cancel); the command commits them.
class Host;
struct AppState;

// Dialog 105 "Create Series": length, interval bounds, saved energy levels and the etalon
// number. OK refuses, with a message and the dialog left open, a value that would make
// no series: a length outside 1..32767, a least interval of 0, a largest interval below
// the least one or below the etalon length, a length that holds no pulse, a saved energy
// outside 0..100, an etalon number that names no etalon.
void seriesParametersDialog(Host& host, AppState& state);

// Dialog 106 "Create Series": the number of pulses, the sequence of etalons and the noise
// level. Reads back as many sequence entries as it showed; OK refuses an entry that names
// no etalon and a noise level outside 0..kMaxNoiseLevel. The number of pulses is checked
// by the caller. When the sequence to show does not fit its field the dialog does not
// open: a message says why, and it counts as Cancel.
void seriesStructureDialog(Host& host, AppState& state);
