#pragma once
// For front ends that show no message boxes (brimolax-cli): how many allocations of
// allocateBlock (platform/allocation.h) came back null so far, injected or real, so that
// "out of memory" can be told from the other reports and given its own exit status.
long failedAllocationCount();
