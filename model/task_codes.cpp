/*
 * Translates series and task codes into fixed English texts for run descriptions. The two task
 * functions can word the same code differently: 48 is "alphabet recognition" for a processing run
 * but "detection" for a simulation. Codes without a case give null, so callers must test the
 * result before printing it.
 */
#include "model/task_codes.h"

// Types 16 and 32, set after Create series, have no case here and give null.
const char* seriesTypeName(uint16_t seriesType) {
    switch (seriesType) {
        case kSeriesFixedWhole:
            return "known number of whole pulses";
        case kSeriesFixedCutOff:
            return "known number of cut-off pulses";
        case kSeriesUnfixedWhole:
            return "unknown number of whole pulses";
        case kSeriesUnfixedCutOff:
            return "unknown number of cut-off pulses";
        case kSeriesFixedTuples:
            return "known number of whole pulses tuples";
        case kSeriesUnfixedTuples:
            return "unknown number of whole pulses tuples";
        default:
            return nullptr;
    }
}

// Expects a task case, not a series type: 36 and 40 exist in both sets with different meanings.
// Series processing (64) gives null here.
const char* processingTaskName(uint16_t taskCase) {
    switch (taskCase) {
        case kTaskDetection:
        case kTaskBlindDetection:
        case kTaskCaseTupleDetection:
            return "detection";
        case kTaskRecognition:
        case kTaskCaseTupleRecognition:
            return "recognition";
        case kTaskJoint:
            return "joint detection and identification";
        case kTaskAlphabet:
            return "alphabet recognition";
        default:
            return nullptr;
    }
}

// Blind detection has its own text here, whereas processingTaskName calls it plain "detection".
const char* simulationTaskName(uint16_t taskCase) {
    switch (taskCase) {
        // A simulation recognises no alphabets and processes a series by detecting: its
        // picture names what it ran.
        case kTaskDetection:
        case kTaskCaseTupleDetection:
        case kTaskAlphabet:
        case kTaskSeriesProcessing:
            return "detection";
        case kTaskRecognition:
        case kTaskCaseTupleRecognition:
            return "recognition";
        case kTaskJoint:
            return "joint detection and identification";
        case kTaskJointEstimation:
        case kTaskJointEstimationOther:
            return "joint detection and estimation";
        case kTaskBlindDetection:
            return "blind detection";
        default:
            return nullptr;
    }
}
