#pragma once
// Work that runs away from the window's thread while the window goes on: it reports how
// far it got and looks at a flag that Cancel (or closing the window) raises. The host
// runs it (Host::runInBackground); the work touches nothing the window reads meanwhile.
#include <atomic>

class BackgroundTask {
public:
    virtual ~BackgroundTask() = default;
    // From the work's thread: `done` of `total` units finished.
    virtual void report(long done, long total) = 0;
    // Raised when the work is to stop; it then stops soon and changes nothing.
    virtual const std::atomic<bool>& cancelFlag() const = 0;
};
