#pragma once
// Processing a series given from outside (model/given_series.h) for the task its caller
// names: the algorithm the menu's processing chooses for a series of a known or an
// unknown number of whole pulses (of tuples for the tuple tasks), with the candidate
// etalons, alphabets and tuples checked against the given etalons, and a chain list of
// its own. The window's Processing Next Data and this read the same algorithms.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "detect/processing_dispatch.h"
#include "model/task_codes.h"

class Messages;
struct ChainsHeader;
struct GivenSeries;

// The tasks a given series is processed for: the task types, and the two tuple cases.
constexpr uint16_t kGivenTasks[] = {kTaskDetection,           kTaskRecognition, kTaskJoint,
                                    kTaskSeriesProcessing,    kTaskAlphabet,    kTaskCaseTupleDetection,
                                    kTaskCaseTupleRecognition};

struct GivenTask {
    uint16_t taskCase = kTaskDetection;              // one of kGivenTasks
    int32_t lostData = 0;                            // percent of a pulse's energy it may have lost, 0..100
    std::optional<std::vector<int32_t>> candidates;  // etalon numbers (1-based); none: every etalon, in order
    std::vector<std::vector<int32_t>> alphabets;     // alphabet recognition: the sets of etalons
    std::vector<int32_t> subset;                     // tuple detection: the tuple
    std::vector<std::vector<int32_t>> subsets;       // tuple recognition: the tuples
    int32_t subsetProceeding = 1;                    // 1: tuples enter at their first etalon; 2: at any
};

// What a check refused, so that each front end names its own argument.
enum class TaskValue { None, Task, LostData, Candidates, Alphabets, Subset, Subsets, SubsetProceeding };

struct TaskProblem {
    TaskValue value = TaskValue::None;  // None: usable
    std::string text;                   // one line, without the argument's name

    explicit operator bool() const { return value != TaskValue::None; }
};

// Whether the task can run on etalonCount given etalons: a task of kGivenTasks, lost
// data 0..100, subset proceeding 1 or 2, every etalon number within 1..etalonCount; the
// groups the task needs given (alphabets for 48, the subset for 36, the subsets for 40),
// none empty and none it does not use; at most 32767 of anything.
TaskProblem checkGivenTask(const GivenTask& task, int64_t etalonCount);

// Runs a task checkGivenTask accepted on records makeGivenSeries made: the restored chain
// goes into records.series, the candidate chains into `chains`, made here for 10 chains
// (the caller releases it, also after a failure). The outcome of the dispatch; Rejected
// with its reason shown through the messages when memory ran out before the run.
ProcessingOutcome processGivenSeries(Messages& messages, const GivenTask& task, GivenSeries& records,
                                     ChainsHeader*& chains);
