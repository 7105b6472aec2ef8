/*
 * Expands a task into the list of state cycles that are searched separately. Tasks without tuples
 * get a single state per alternative, while a tuple gets one state per member and is repeated for
 * the phases tried. The order of the list matters, because the earlier alternative wins a tie in
 * distance.
 */
#include "detect/exact/task_alternatives.h"

#include "model/task_codes.h"

namespace {

// A tuple entered at each phase tried; number: the tuple's among those recognised, or 0.
void addTuplePhases(const std::vector<int32_t>& tuple, int32_t proceeding, int32_t recognised, int32_t number,
                    std::vector<TaskAlternative>& alternatives) {
    const auto size = static_cast<int32_t>(tuple.size());
    // A tuple of 3 gives phases 0, 1 and 2, or phase 0 alone when proceeding is 1. The states keep
    // their order in each; only the first one differs.
    for (int32_t phase = 0; phase < (proceeding == 1 ? 1 : size); ++phase) {
        TaskAlternative alternative;
        for (const int32_t etalon : tuple) alternative.states.push_back({etalon});
        alternative.first = phase;
        alternative.recognised = recognised;
        alternative.tuple = number;
        alternatives.push_back(std::move(alternative));
    }
}

}  // namespace

std::vector<TaskAlternative> taskAlternatives(const GivenTask& task, int64_t etalonCount) {
    std::vector<int32_t> candidates;
    // Without a list of candidates, all etalons 1..etalonCount take part.
    if (task.candidates)
        candidates = *task.candidates;
    else
        for (int32_t e = 1; e <= etalonCount; ++e) candidates.push_back(e);
    std::vector<TaskAlternative> alternatives;
    switch (task.taskCase) {
        case kTaskRecognition:
            for (const int32_t etalon : candidates) alternatives.push_back({{{etalon}}, 0, etalon, 0, 0});
            break;
        case kTaskAlphabet:
            for (std::size_t a = 0; a < task.alphabets.size(); ++a) {
                const auto number = static_cast<int32_t>(a + 1);
                alternatives.push_back({{task.alphabets[a]}, 0, number, number, 0});
            }
            break;
        case kTaskCaseTupleDetection:
            // Every phase stands for the same result, 1, and the tuple number stays 0.
            addTuplePhases(task.subset, task.subsetProceeding, 1, 0, alternatives);
            break;
        case kTaskCaseTupleRecognition:
            for (std::size_t t = 0; t < task.subsets.size(); ++t) {
                const auto number = static_cast<int32_t>(t + 1);
                addTuplePhases(task.subsets[t], task.subsetProceeding, number, number, alternatives);
            }
            break;
        default:
            alternatives.push_back({{candidates}, 0, 1, 0, 0});
            break;
    }
    return alternatives;
}
