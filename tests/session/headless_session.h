#pragma once
// Random sessions of the window on the headless backend. A session starts the window,
// runs its events one by one, each followed (mostly) by the repaint the message loop
// would do, and checks the invariants (session_invariants.h) after every one; a window
// closed by Exit is started again, as the user would, once nothing of it is left
// allocated. At the end the window is closed and nothing may be left allocated.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SessionFailure {
    int event = -1;  // index of the event after which it showed; -1: at the end
    std::string what;
};

// Runs the events with these indices of the session `seed`, in order.
std::optional<SessionFailure> runHeadlessSession(uint64_t seed, const std::vector<int>& events);

// Indices 0 .. count - 1.
std::vector<int> firstEvents(int count);

// Drops events (halves, then quarters, ... then single ones) as long as `stillFails`
// says the rest still fails; returns the shortest list found.
std::vector<int> shrinkEvents(std::vector<int> events, const std::function<bool(const std::vector<int>&)>& stillFails);

// The one-line regression test of a shrunk session, and its events spelled out.
std::string regressionLine(uint64_t seed, const std::vector<int>& events);
std::string describeEvents(uint64_t seed, const std::vector<int>& events);

// For a regression test: the failure of the session, or an empty text.
std::string replayHeadlessSession(uint64_t seed, const std::vector<int>& events);
