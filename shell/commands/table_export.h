#pragma once
// The tables out of the window: the chain table of the last processing and the error
// table of the last complete simulation, saved as CSV files (the same bytes brimolax-cli
// writes, detect/chain_table_csv.h and stats/error_table_csv.h) or copied to the
// clipboard. With no table yet, each says why and does nothing.
class Host;
struct AppState;

enum class TableKind { Chains, Errors };

// The save dialog, then the file through a safe replace; a failed write names the path
// and the reason. 1 when written.
int saveTableAs(Host& host, const AppState& state, TableKind kind);

// The table as CSV text on the clipboard. 1 when copied.
int copyTable(Host& host, const AppState& state, TableKind kind);
