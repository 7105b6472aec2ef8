#pragma once
// The codes of series types and tasks, their names and what the code tests on them.
// Every layer reads these; none writes the numbers by hand.
#include <cstdint>

// Series type codes (wSeriesType).
constexpr uint16_t kSeriesFixedWhole = 1;
constexpr uint16_t kSeriesFixedCutOff = 2;
constexpr uint16_t kSeriesUnfixedWhole = 4;
constexpr uint16_t kSeriesUnfixedCutOff = 8;
constexpr uint16_t kSeriesFixedUserSequence = 16;    // type 1 after Create series
constexpr uint16_t kSeriesUnfixedUserSequence = 32;  // type 4 after Create series
constexpr uint16_t kSeriesFixedTuples = 36;
constexpr uint16_t kSeriesUnfixedTuples = 40;

// The series types the user chooses in the menu (and the CLI accepts).
constexpr uint16_t kChoosableSeriesTypes[] = {kSeriesFixedWhole,    kSeriesFixedCutOff, kSeriesUnfixedWhole,
                                              kSeriesUnfixedCutOff, kSeriesFixedTuples, kSeriesUnfixedTuples};

// Task type codes (wTaskType); the task case (wTaskCase) is the task type, except
// Detection and Recognition on a tuple series, which become the two tuple cases.
constexpr uint16_t kTaskDetection = 1;
constexpr uint16_t kTaskRecognition = 2;
constexpr uint16_t kTaskJoint = 4;
constexpr uint16_t kTaskAlphabet = 48;
constexpr uint16_t kTaskSeriesProcessing = 64;
constexpr uint16_t kTaskCaseTupleDetection = 36;
constexpr uint16_t kTaskCaseTupleRecognition = 40;
// Codes no menu command sets that the run descriptions still name; the simulation runs
// no processing for joint estimation.
constexpr uint16_t kTaskJointEstimation = 8;
constexpr uint16_t kTaskJointEstimationOther = 16;
constexpr uint16_t kTaskBlindDetection = 32;

// The task types the user chooses in the menu (and the CLI accepts).
constexpr uint16_t kChoosableTaskTypes[] = {kTaskDetection, kTaskRecognition, kTaskJoint, kTaskSeriesProcessing,
                                            kTaskAlphabet};

// Series types 36 and 40: the series is made of tuples of the selected subset.
constexpr bool isTupleSeries(uint16_t seriesType) {
    return seriesType == kSeriesFixedTuples || seriesType == kSeriesUnfixedTuples;
}

// Series types 4, 8 and 40: the series holds any number of pulses between its bounds.
constexpr bool hasUnknownNumber(uint16_t seriesType) {
    return seriesType == kSeriesUnfixedWhole || seriesType == kSeriesUnfixedCutOff ||
           seriesType == kSeriesUnfixedTuples;
}

// Series types 2 and 8: pulses are cut off, so some of their energy is lost.
constexpr bool isCutOffSeries(uint16_t seriesType) {
    return seriesType == kSeriesFixedCutOff || seriesType == kSeriesUnfixedCutOff;
}

// Task cases 36 and 40: detection or recognition of tuples.
constexpr bool isTupleTask(uint16_t taskCase) {
    return taskCase == kTaskCaseTupleDetection || taskCase == kTaskCaseTupleRecognition;
}

// The effective task: the task type, except Detection / Recognition on a tuple series.
constexpr uint16_t computeTaskCase(uint16_t taskType, uint16_t seriesType) {
    if (isTupleSeries(seriesType) && taskType == kTaskDetection) return kTaskCaseTupleDetection;
    if (isTupleSeries(seriesType) && taskType == kTaskRecognition) return kTaskCaseTupleRecognition;
    return taskType;
}

// The name a run description gives a series type; null for any other code.
const char* seriesTypeName(uint16_t seriesType);
// The name the description of a processing run gives its task case; null for any other.
const char* processingTaskName(uint16_t taskCase);
// The name the description of a simulation run gives its task case (alphabet recognition
// and series processing run detection there); null for any other.
const char* simulationTaskName(uint16_t taskCase);
