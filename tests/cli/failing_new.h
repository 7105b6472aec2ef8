#pragma once
// A test-only replacement of the global operator new in tests_cli, for the memory the
// program takes outside the allocation hook (strings, vectors, JSON, streams): armed on
// the calling thread, the n-th call from now on throws std::bad_alloc as a real shortage
// would. Other threads, and every call once it fired, are served as usual.

#include <cstddef>

// n = 0 disarms.
void failNthNewOnThisThread(long n);
bool newFailurePending();
// Calls of operator new on this thread so far, failed or not.
long newCallsOnThisThread();
// The largest block asked for on this thread since the last reset: what a command
// reserves for its input shows here.
void resetLargestNewOnThisThread();
std::size_t largestNewOnThisThread();
