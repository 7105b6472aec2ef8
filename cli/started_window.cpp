/*
 * Ties an AppState to the lifetime of one object and detects failed allocations by comparing a
 * running count with its value before start-up.
 */
#include "cli/started_window.h"

#include "platform/allocation.h"
#include "platform/printable_text.h"
#include "shell/commands/startup.h"

StartedWindow::StartedWindow(Rect client) : host(client), failedBefore_(failedAllocationCount()) {
    initAppState(state);
    try {
        startAppState(host, state);
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the partly started state has
        // to be released here.
        releaseAppState(host, state);
        throw;
    }
}

StartedWindow::~StartedWindow() {
    releaseAppState(host, state);
}

bool StartedWindow::allocationFailed() const {
    return failedAllocationCount() != failedBefore_;
}

std::string StartedWindow::outOfMemory() const {
    if (!allocationFailed()) return {};
    std::string texts;
    for (const RecordedMessage& message : host.messages) texts += (texts.empty() ? "" : "; ") + message.text;
    return "out of memory: " + printableText(texts);
}
