#pragma once
// A started application state on a headless host, released at the end of the test.
#include "platform/headless/headless_host.h"
#include "shell/commands/startup.h"
#include "state/app_state.h"

struct StartedShell {
    HeadlessHost host;
    AppState state;

    StartedShell() {
        initAppState(state);
        startAppState(host, state);
    }
    ~StartedShell() { releaseAppState(host, state); }
    StartedShell(const StartedShell&) = delete;
    StartedShell& operator=(const StartedShell&) = delete;
};
