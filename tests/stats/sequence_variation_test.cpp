/*
 * Checks how the etalons, or the subset for task 40, change from repeat to repeat within one
 * combination. startCombination resets the sequence and works out the step, and varySequence must
 * then be called before each repeat, with the repeat number rising from 0. Both work through the
 * SequenceVariation and the arrays it points to.
 */
#include "stats/sequence_variation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// v points into the vectors of this same object, so a copy would still refer to the original's
// storage. The arrays hold 8 entries, which limits the pulse count.
struct Variation {
    std::vector<uint16_t> required;
    std::vector<uint16_t> sequence = std::vector<uint16_t>(8, 1);
    std::vector<uint16_t> counters = std::vector<uint16_t>(8, 1);
    SequenceVariation v;

    Variation(uint16_t task, uint16_t requiredNumber, uint16_t tuples = 0) {
        for (uint16_t e = 0; e < requiredNumber; ++e) required.push_back(uint16_t(e + 1));
        v.taskType = task;
        v.requiredNumber = requiredNumber;
        v.requiredList = required.data();
        v.tuples = tuples;
        v.sequence = sequence.data();
        v.counters = counters.data();
    }
    // The etalon of pulse 0 (or the subset, for task 40) used by each of R repeats.
    std::vector<int> run(uint16_t pulses, uint16_t repeats) {
        startCombination(pulses, repeats, v);
        std::vector<int> used;
        for (uint16_t l = 0; l < repeats; ++l) {
            varySequence(l, v);
            used.push_back(v.taskType == 40 ? v.subset : v.sequence[0]);
        }
        return used;
    }
};

TEST(SequenceVariation, RecognitionStepsEveryEtalonAboutRoverNRepeats) {
    Variation task2(2, 20);
    std::vector<int> used = task2.run(3, 100);
    // The step is R / N rounded: (20 + 2 * 100) / 40 = 5 in whole numbers.
    EXPECT_EQ(task2.v.step, 5);
    for (int l = 0; l < 100; ++l) EXPECT_EQ(used[l], l / 5 + 1) << "repeat " << l;
    // All pulses of a series carry the same etalon; after etalon 20 the cycle starts again.
    EXPECT_EQ(task2.sequence[1], 20);
    EXPECT_EQ(task2.sequence[2], 20);
    std::vector<int> longer = task2.run(1, 110);
    EXPECT_EQ(task2.v.step, 6);  // (20 + 220) / 40
    EXPECT_EQ(longer[108], 19);
    EXPECT_EQ(Variation(2, 20).run(1, 126)[125], 1);  // B = 6: 20 etalons take 120 repeats
}

TEST(SequenceVariation, RecognitionWithFewRepeatsStepsBeforeEveryRepeat) {
    Variation task2(2, 20);
    std::vector<int> used = task2.run(2, 9);
    // (20 + 18) / 40 is 0, so the first repeat already moves on and the run begins with etalon 2.
    EXPECT_EQ(task2.v.step, 0);
    EXPECT_EQ(used, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(SequenceVariation, JointDetectionRunsAnOdometerOverTheRequiredEtalons) {
    Variation task4(4, 3);
    startCombination(2, 100, task4.v);
    EXPECT_EQ(task4.v.step, 50);  // 200 >> 2
    std::vector<std::vector<int>> seen;
    for (uint16_t l = 0; l < 100; ++l) {
        varySequence(l, task4.v);
        if (seen.empty() || seen.back() != std::vector<int>{task4.sequence[0], task4.sequence[1]}) {
            seen.push_back({task4.sequence[0], task4.sequence[1]});
            // The step of 50 counts pulses, not repeats. Two pulses per series reach 50, 100 and
            // 150 at repeats 25, 50 and 75.
            EXPECT_TRUE(l == 0 || l == 25 || l == 50 || l == 75) << "step at " << l;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 1}, {2, 1}, {3, 1}, {1, 2}}));
    // The odometer carries into the last counter and wraps there.
    Variation quick(4, 2);
    startCombination(2, 1, quick.v);  // B = 2 >> 2 = 0: a step before every repeat
    std::vector<std::vector<int>> states;
    for (uint16_t l = 0; l < 5; ++l) {
        varySequence(l, quick.v);
        states.push_back({quick.sequence[0], quick.sequence[1]});
    }
    // The first pulse turns fastest. From {2, 2} both counters wrap, and the carry out of the last
    // one is dropped, giving {1, 1}.
    EXPECT_EQ(states, (std::vector<std::vector<int>>{{2, 1}, {1, 2}, {2, 2}, {1, 1}, {2, 1}}));
}

TEST(SequenceVariation, TupleRecognitionUsesEachSubsetForItsShare) {
    Variation task40(40, 20, 3);
    // The step is (3 + 2 * 9) / 6 = 3 repeats for each subset.
    EXPECT_EQ(task40.run(4, 9), (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(task40.v.step, 3);
    Variation few(40, 20, 3);
    EXPECT_EQ(few.run(4, 1), (std::vector<int>{2}));  // B = 0 moves on at once
}

TEST(SequenceVariation, OtherTasksKeepTheFirstRequiredEtalon) {
    for (uint16_t task : {1, 8, 36, 48, 64}) {
        Variation other(task, 5);
        // Changed in place, so v.requiredList sees it. A value other than 1 tells the first
        // required etalon from the arrays' initial filling.
        other.required[0] = 4;
        std::vector<int> used = other.run(3, 20);
        EXPECT_EQ(used, std::vector<int>(20, 4)) << "task " << task;
    }
}

}  // namespace
