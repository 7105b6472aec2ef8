#pragma once
// What each task looks for, as alternatives the exact search weighs one against another:
// each alternative is a cycle of states (pulse_states.h), searched on its own; the task's
// answer is the alternative of least distance, the earlier one of equal distances.
// - detection, joint detection and identification, series processing: one alternative,
//   every pulse any of the candidate etalons;
// - recognition: one per candidate etalon, every pulse that etalon;
// - alphabet recognition: one per alphabet, every pulse any etalon of it;
// - tuple detection: the tuple entered at each phase tried (the first etalon only with
//   subset proceeding 1, any with 2), pulse j the tuple's etalon (phase + j) mod T;
// - tuple recognition: every tuple, in order, at each phase tried.
#include <cstdint>
#include <vector>

#include "detect/given_processing.h"

struct TaskAlternative {
    std::vector<std::vector<int32_t>> states;  // the etalon numbers of each state, 1-based
    int32_t first = 0;                         // the state of the first pulse: the phase
    int32_t recognised = 1;                    // the etalon, alphabet or tuple it stands for; 1 for detection
    int32_t alphabet = 0;                      // alphabet recognition: the alphabet, 1-based
    int32_t tuple = 0;                         // tuple recognition: the tuple, 1-based
};

// For a task checkGivenTask accepted on etalonCount etalons.
std::vector<TaskAlternative> taskAlternatives(const GivenTask& task, int64_t etalonCount);
