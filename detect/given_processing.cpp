/*
 * Checks a task against the number of etalons, then translates it into the inputs of a processing
 * algorithm and runs that on the given records. checkGivenTask reports the first problem it meets
 * and changes nothing. processGivenSeries repeats none of those checks, though it narrows the
 * task's values to 16 bits, so the check has to come first. The inputs only point into the task,
 * the Rows and the candidate vector, which therefore have to stay alive and unchanged during the
 * run.
 */
#include "detect/given_processing.h"

#include <algorithm>
#include <cstdio>

#include "detect/chains_header.h"
#include "model/given_series.h"
#include "model/series_header.h"
#include "model/subsets.h"

namespace {
// Etalon numbers, alphabet sizes and tuple counts are 16-bit in the records.
constexpr std::size_t kGroupLimit = 32767;

// Each number is widened to long long, so every placeholder in a format must be %lld, whatever the
// argument's own type. Text beyond 299 characters is cut off.
template <class... Numbers>
std::string formatted(const char* format, Numbers... numbers) {
    char text[300];
    std::snprintf(text, sizeof text, format, static_cast<long long>(numbers)...);
    return text;
}

// The text passes through snprintf even when no numbers follow, so a literal percent sign in it
// has to be doubled.
template <class... Numbers>
TaskProblem refuse(TaskValue value, const char* format, Numbers... numbers) {
    return {value, formatted(format, numbers...)};
}

// prefix: where the list sits ("alphabet 2: "), or empty.
TaskProblem checkNumbers(TaskValue value, const std::string& prefix, const std::vector<int32_t>& numbers,
                         int64_t etalonCount) {
    // An empty list is a problem here, so a caller for which an absent list is fine must not call
    // this at all.
    if (numbers.empty()) return {value, prefix + "no etalon given"};
    if (numbers.size() > kGroupLimit) return {value, prefix + "more than 32767 etalons"};
    for (const int32_t number : numbers) {
        // With 3 etalons, 0 and 4 are refused while 1 and 3 pass. A number that occurs twice is
        // accepted.
        if (number < 1 || number > etalonCount)
            return {value, prefix + formatted("etalon %lld is not one of the etalons 1..%lld", number, etalonCount)};
    }
    return {};
}

// Having no groups passes, since checkUse decides whether they are needed. Groups are numbered
// from 1 in the text: an empty second alphabet gives "alphabet 2: no etalon given".
TaskProblem checkGroups(TaskValue value, const char* group, const std::vector<std::vector<int32_t>>& groups,
                        int64_t etalonCount) {
    if (groups.size() > kGroupLimit) return {value, std::string("more than 32767 ") + group + "s"};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string prefix = group + (" " + std::to_string(g + 1)) + ": ";
        // A TaskProblem converts to true when it holds a refusal, so the first bad group ends the
        // loop.
        if (TaskProblem problem = checkNumbers(value, prefix, groups[g], etalonCount)) return problem;
    }
    return {};
}

// The one task that takes a kind of group: it must have them, the others must not get them.
TaskProblem checkUse(TaskValue value, bool given, bool needed, const char* task) {
    if (needed && !given) return {value, std::string("none given; ") + task + " needs them"};
    if (!needed && given) return {value, std::string("only ") + task + " uses them"};
    return {};
}

// The type depends on two choices: tuples or whole pulses, and a fixed or unfixed number. A tuple
// task on a series of unknown number gives kSeriesUnfixedTuples.
uint16_t givenSeriesType(uint16_t taskCase, bool knownNumber) {
    if (isTupleTask(taskCase)) return knownNumber ? kSeriesFixedTuples : kSeriesUnfixedTuples;
    return knownNumber ? kSeriesFixedWhole : kSeriesUnfixedWhole;
}

// Rows of 32-bit etalon numbers as the records take them: sizes, and a pointer per row.
struct Rows {
    std::vector<int32_t> sizes;
    std::vector<const int32_t*> lists;
    int32_t longest = 0;

    // Only pointers to the rows are stored, so the groups must outlive this object and keep their
    // buffers. The sizes fit 32 bits because checkGroups limits each group to kGroupLimit. Without
    // groups both vectors stay empty and longest stays 0.
    explicit Rows(const std::vector<std::vector<int32_t>>& groups) {
        for (const auto& group : groups) {
            sizes.push_back(int32_t(group.size()));
            lists.push_back(group.data());
            longest = std::max(longest, int32_t(group.size()));
        }
    }
};
}  // namespace

TaskProblem checkGivenTask(const GivenTask& task, int64_t etalonCount) {
    using V = TaskValue;
    // The task comes first because the later checks ask which lists this task may have.
    if (std::find(std::begin(kGivenTasks), std::end(kGivenTasks), task.taskCase) == std::end(kGivenTasks))
        return refuse(V::Task, "%lld is not one of 1, 2, 4, 64, 48, 36, 40", task.taskCase);
    if (task.lostData < 0 || task.lostData > 100)
        return refuse(V::LostData, "%lld is out of range 0..100", task.lostData);
    if (task.subsetProceeding != 1 && task.subsetProceeding != 2)
        return refuse(V::SubsetProceeding, "%lld is not 1 or 2", task.subsetProceeding);
    const bool byCandidates = task.taskCase != kTaskAlphabet && !isTupleTask(task.taskCase);
    // An absent list means every etalon, but a list that is present and empty is refused by
    // checkNumbers.
    if (task.candidates) {
        if (!byCandidates)
            return refuse(V::Candidates, "alphabet and tuple tasks take their etalons from the alphabets or tuples");
        if (TaskProblem problem = checkNumbers(V::Candidates, "", *task.candidates, etalonCount)) return problem;
    }
    if (TaskProblem problem = checkUse(V::Alphabets, !task.alphabets.empty(), task.taskCase == kTaskAlphabet,
                                       "alphabet recognition (task 48)"))
        return problem;
    if (TaskProblem problem = checkGroups(V::Alphabets, "alphabet", task.alphabets, etalonCount)) return problem;
    if (TaskProblem problem = checkUse(V::Subset, !task.subset.empty(), task.taskCase == kTaskCaseTupleDetection,
                                       "tuple detection (task 36)"))
        return problem;
    // An empty subset that gets this far belongs to a task that does not use one, and checkNumbers
    // would refuse it.
    if (!task.subset.empty()) {
        if (TaskProblem problem = checkNumbers(V::Subset, "", task.subset, etalonCount)) return problem;
    }
    if (TaskProblem problem = checkUse(V::Subsets, !task.subsets.empty(), task.taskCase == kTaskCaseTupleRecognition,
                                       "tuple recognition (task 40)"))
        return problem;
    return checkGroups(V::Subsets, "tuple", task.subsets, etalonCount);
}

ProcessingOutcome processGivenSeries(Messages& messages, const GivenTask& task, GivenSeries& records,
                                     ChainsHeader*& chains) {
    SeriesHeader* series = records.series;
    // A series given with a known number of pulses has at least one.
    const auto taskCase = uint16_t(task.taskCase);
    const uint16_t seriesType = givenSeriesType(taskCase, series->wImpulseQuantity != 0);
    // The algorithms take the share of energy kept, not lost: lost data of 30 gives 70.
    const auto savedEnergy = uint16_t(100 - task.lostData);
    chains = getChainsHeader(messages, 10, series->wMaxPulses, nullptr);
    if (!chains) return {ProcessingStatus::Rejected, 0};
    const Rows alphabets(task.alphabets);
    // Alphabets reach the algorithm through the series header, whereas candidates and tuples
    // travel in the inputs. A task without alphabets skips the call.
    if (!alphabets.sizes.empty() &&
        !addSelectedAlphabetsToSeriesHeader(messages, alphabets.sizes.data(), alphabets.lists.data(),
                                            int32_t(alphabets.sizes.size()), int32_t(alphabets.sizes.size()),
                                            alphabets.longest, 1, series))
        return {ProcessingStatus::Rejected, 0};
    // The records number etalons in 16 bits, so the task's 32-bit numbers are copied; the check
    // has already kept them within range.
    std::vector<uint16_t> candidates;
    if (task.candidates)
        candidates.assign(task.candidates->begin(), task.candidates->end());
    else
        for (uint16_t e = 1; e <= records.etalonsNumber; ++e) candidates.push_back(e);
    // Built outside the call and kept to the end of the function, because the inputs borrow its
    // arrays.
    const Rows tuples(task.subsets);

    ProcessingInputs inputs;
    inputs.etalons = records.etalons;
    inputs.etalonsNumber = records.etalonsNumber;
    inputs.wTmin = series->wTmin;
    inputs.wTmax = series->wTmax;
    inputs.savedEnergy = savedEnergy;
    inputs.candidateCount = uint16_t(candidates.size());
    // Taken after the list is complete, since a later push_back could move the buffer.
    inputs.candidates = candidates.data();
    inputs.subsetLength = int32_t(task.subset.size());
    inputs.selectedSubset = task.subset.data();
    // Zero rows tell the algorithm that there are no tuples; the two pointers below may then be
    // null.
    inputs.subsetRows = int32_t(tuples.sizes.size());
    inputs.subsetSizes = tuples.sizes.data();
    inputs.subsetLists = tuples.lists.data();
    inputs.wSubsetProceeding = uint16_t(task.subsetProceeding);
    const ProcessingOutcome outcome = runProcessingAlgorithm(
        messages, chooseProcessingAlgorithm(ProcessingCaller::Menu, taskCase, seriesType), inputs, chains, series);
    // Only a run that took place has its series type, task and energy recorded in the chain list.
    // With any other status the list is left as the dispatch left it, and the caller still gets
    // the outcome.
    if (outcome.status == ProcessingStatus::Ran)
        addToChainsHeader(messages, seriesType, taskCase, savedEnergy, savedEnergy, chains);
    return outcome;
}
