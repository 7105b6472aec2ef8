#pragma once
// The texts that the processing of tuples with an unknown number of pulses shows in
// message boxes while dwDebuggingRepeat is set: the positions of a stage as intervals,
// then one mark per position of the stage: the cost at the stage's best position, "-"
// for another negative cost, "+" for a cost that is not negative, each followed by
// "[predecessor]" when the chain comes from one. A text stops growing before it passes
// kTuplesDebugTextLimit characters, so a long series cannot make it unbounded.
#include <cstdint>
#include <string>

struct IntervalSet;

constexpr std::size_t kTuplesDebugTextLimit = 5000;

// After the stage of the positions where a chain can only begin (F minus S), on layer 0.
std::string describeChainStarts(const IntervalSet& positions, const int32_t* cost, const int32_t* predecessor,
                                int32_t inf);

// After the stage of the positions where a chain may begin or go on (F intersected with
// S): the marks of every layer in turn.
std::string describeChainSteps(const IntervalSet& positions, int32_t layers, const int32_t* const* costs,
                               const int32_t* const* predecessors, int32_t inf);
