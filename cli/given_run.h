#pragma once
// One processing of a series given from outside, from the values to the results, as
// brimolax-cli process and the Python module's process both run it: the samples and the
// task checked, the records made over the caller's memory, the task run on them, and
// everything released when the run object goes, however that happens.
#include <cstdint>
#include <string>

#include "detect/given_processing.h"
#include "model/given_series.h"

class Messages;
struct ChainsHeader;
struct SeriesHeader;

struct GivenRunProblem {
    GivenValue samples = GivenValue::None;  // a value of the samples refused,
    TaskValue task = TaskValue::None;       // or one of the task,
    bool engine = false;                    // or the engine stopped: its message boxes say why
    std::string text;                       // for a refused value: one line, without its name

    explicit operator bool() const { return samples != GivenValue::None || task != TaskValue::None || engine; }
};

class GivenRun {
public:
    explicit GivenRun(Messages& messages) : messages_(messages) {}
    ~GivenRun();
    GivenRun(const GivenRun&) = delete;
    GivenRun& operator=(const GivenRun&) = delete;

    // Checks the values, makes the records and runs the task; once per object. No problem:
    // the results below are there.
    GivenRunProblem run(const GivenSamples& samples, const GivenTask& task);

    const SeriesHeader& series() const { return *records_.series; }  // the restored chain
    const ChainsHeader& chains() const { return *chains_; }          // the candidate chains
    int32_t result() const { return outcome_.result; }               // what the algorithm returned

private:
    Messages& messages_;
    GivenSeries records_;
    ChainsHeader* chains_ = nullptr;
    ProcessingOutcome outcome_{ProcessingStatus::NoAlgorithm, 0};
};
