#pragma once
// Start-up and release of the application state, the parts that need no window.
//
// startAppState fills a state that initAppState has set, in this order: the etalon set,
// the required list (1..20), the check marks of the default series type (Fixed Number
// of Whole Pulses) and task (Alphabet Recognition), the task case and view, the required
// flags and list, the series length and pulse bounds (6..30, 18 pulses), both etalon
// sequences, the noise level, the chains header, the lost data level (0), and the first
// series (no noise, nothing processed). The window's own steps (button pictures, stock
// font, edit control) stay with the window's creation, which calls this in between.
// Every failure is reported by the operation that failed; start-up goes on with what it
// has, and the commands make missing objects again.
class Host;
struct AppState;

void startAppState(Host& host, AppState& state);

// Releases everything the state owns, in the window's release order (etalon buffers,
// required list, both etalon sequences, series, chains header, error table, subset and
// alphabet panel storage), each pointer set to null. Accepts a partly made state.
void releaseAppState(Host& host, AppState& state);
