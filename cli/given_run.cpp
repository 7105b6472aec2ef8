/*
 * Runs one task on samples supplied by the caller. Both are checked before any record is made, and
 * the records stay members of the object so that the destructor releases them after an early
 * return too. Messages must outlive the object, as the destructor still uses it.
 */
#include "cli/given_run.h"

#include "detect/chains_header.h"
#include "platform/allocation.h"

GivenRun::~GivenRun() {
    freeChainsHeader(messages_, chains_);
    freeGivenSeries(messages_, records_);
}

GivenRunProblem GivenRun::run(const GivenSamples& samples, const GivenTask& task) {
    if (GivenProblem problem = checkGivenSamples(samples)) return {problem.value, TaskValue::None, false, problem.text};
    if (TaskProblem problem = checkGivenTask(task, samples.etalonCount))
        return {GivenValue::None, problem.value, false, problem.text};
    // An algorithm that ran out of memory says so in a box and still returns.
    const long failedBefore = failedAllocationCount();
    GivenRunProblem stopped{GivenValue::None, TaskValue::None, true, {}};
    if (!makeGivenSeries(messages_, samples, records_)) return stopped;
    outcome_ = processGivenSeries(messages_, task, records_, chains_);
    // A status of Ran is not enough: if the failure count has moved since failedBefore, the
    // results may be incomplete and the run counts as stopped.
    if (outcome_.status != ProcessingStatus::Ran || failedAllocationCount() != failedBefore) return stopped;
    return {};
}
