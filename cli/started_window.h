#pragma once
// What every command that starts from the window program's start-up state holds: the
// state started on a headless host of the given client size, released when the command
// ends however it ends (a std::bad_alloc unwinding included), so that nothing it made
// outlives it.
#include <string>

#include "platform/headless/headless_host.h"
#include "state/app_state.h"

class StartedWindow {
public:
    explicit StartedWindow(Rect client = Rect{0, 0, 1000, 700});
    ~StartedWindow();
    StartedWindow(const StartedWindow&) = delete;
    StartedWindow& operator=(const StartedWindow&) = delete;

    // Whether an allocation has failed since start-up began. Start-up and the commands go
    // on without what they could not make, so a command asks this before it trusts or
    // writes a result.
    bool allocationFailed() const;
    // Empty while none failed; else "out of memory: " and the texts of the message boxes
    // recorded since the host's messages were last cleared.
    std::string outOfMemory() const;

    HeadlessHost host;
    AppState state;

private:
    long failedBefore_;
};
