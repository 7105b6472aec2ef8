#pragma once
// How a simulation varies the etalons of its series between repeats, so that recognition
// tasks see every candidate: task 2 steps one etalon for all pulses through the required
// list, task 4 runs an odometer over the combinations of required etalons, task 40 steps
// through the selected subsets. Every other task keeps the sequence as it starts.
#include <cstdint>

struct SequenceVariation {
    uint16_t taskType = 0;
    uint16_t requiredNumber = 0;  // > 0
    const uint16_t* requiredList = nullptr;
    uint16_t tuples = 0;           // T: selected subsets (task 40), > 0 there
    uint16_t* sequence = nullptr;  // etalon number of each pulse of the next series
    uint16_t* counters = nullptr;  // 1-based place in the required list of each pulse
    uint16_t pulses = 0;           // M of the combination
    int64_t step = 0;              // B
    int64_t nextStep = 0;          // E
    uint16_t subset = 0;           // e: 1-based selected subset in use (task 40)
};

// Start of one combination of M pulses and R repeats: step length, counters and
// sequence back to the first required etalon, subset 1 for task 40.
void startCombination(uint16_t pulses, uint16_t repeats, SequenceVariation& variation);

// Before repeat l: steps the etalons (or the subset) on when the repeat has reached the
// next step. Returns true when task 40 moved to another subset.
bool varySequence(uint16_t repeat, SequenceVariation& variation);
