/*
 * Spreads the repeats of a combination over the candidate etalons or subsets. startCombination
 * sets the step length and resets the state; varySequence, called once per repeat in ascending
 * order, moves on when the repeat reaches nextStep, which then grows by one step.
 */
#include "stats/sequence_variation.h"

#include "model/task_codes.h"

namespace {
void sequenceFromCounters(SequenceVariation& v) {
    for (uint16_t m = 0; m < v.pulses; ++m) v.sequence[m] = v.requiredList[v.counters[m] - 1];
}
}  // namespace

void startCombination(uint16_t pulses, uint16_t repeats, SequenceVariation& v) {
    const int64_t r = repeats;
    v.pulses = pulses;
    switch (v.taskType) {
        case kTaskDetection:
            v.step = 0;
            break;
        case kTaskRecognition:
            // R / requiredNumber rounded half up: 10 repeats over 4 etalons give (4 + 20) / 8 = 3,
            // so the etalon changes at repeats 3, 6 and 9.
            v.step = (v.requiredNumber + 2 * r) / (2 * int64_t(v.requiredNumber));
            break;
        case kTaskCaseTupleDetection:
            v.step = r;
            break;
        case kTaskCaseTupleRecognition:
            v.step = (v.tuples + 2 * r) / (2 * int64_t(v.tuples));
            v.subset = 1;
            break;
        // Only joint detection reads it; an arithmetic shift by M mod 32 as the original did.
        default:
            // 3 pulses and 40 repeats give 120 >> 3 = 15. varySequence compares repeat · 3 with
            // it, so with two required etalons each of the 8 combinations lasts 5 repeats.
            v.step = int32_t(r * pulses) >> (pulses % 32);
            break;
    }
    v.nextStep = v.step;
    for (uint16_t m = 0; m < pulses; ++m) {
        v.counters[m] = 1;
        v.sequence[m] = v.requiredList[0];
    }
}

bool varySequence(uint16_t repeat, SequenceVariation& v) {
    const int64_t l = repeat;
    switch (v.taskType) {
        case kTaskRecognition:
            if (l < v.nextStep) return false;
            for (uint16_t m = 0; m < v.pulses; ++m)
                v.counters[m] = v.counters[m] >= v.requiredNumber ? 1 : uint16_t(v.counters[m] + 1);
            sequenceFromCounters(v);
            v.nextStep += v.step;
            return false;
        case kTaskJoint:
            if (l * v.pulses < v.nextStep) return false;
            v.nextStep += v.step;
            // The first counter turns fastest: with two etalons and two pulses, (1,1) goes to
            // (2,1), (1,2), (2,2) and back to (1,1).
            for (uint16_t m = 0; m < v.pulses; ++m) {
                if (v.counters[m] < v.requiredNumber) {
                    ++v.counters[m];
                    break;
                }
                v.counters[m] = 1;  // carried into the next counter
            }
            sequenceFromCounters(v);
            return false;
        case kTaskCaseTupleRecognition:
            if (l < v.nextStep) return false;
            v.subset = v.subset >= v.tuples ? 1 : uint16_t(v.subset + 1);
            v.nextStep += v.step;
            return true;
        default:
            return false;
    }
}
