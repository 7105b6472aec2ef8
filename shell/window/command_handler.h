#pragma once
// The one table from menu command to function: the window's menu items land here, and
// only they (inside the shell functions call functions). Identifiers it does not know
// are ignored.
class Host;
struct AppState;

void onCommand(Host& host, int commandId, AppState& state);
