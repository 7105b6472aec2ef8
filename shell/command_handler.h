#pragma once
// The one command handler of the main window: menu commands and the internal commands
// the shell sends itself (a "sent" command is a nested call of this handler, handled
// before the sender goes on). Identifiers it does not know are ignored.
class Host;
struct AppState;

void onCommand(Host& host, int commandId, AppState& state);
