/*
 * Exercises resampling, negation and exponential pulse shaping on arrays short enough to work out
 * by hand. The resampling rows share one parameterised body, while the other tests call their
 * routine directly and check the output sample by sample.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/pulse_shapes.h"

namespace {
struct ResampleCase {
    std::vector<int16_t> source;
    int16_t length;
    std::vector<int16_t> expected;
};

class Resample : public testing::TestWithParam<ResampleCase> {};
}  // namespace

TEST_P(Resample, InterpolatesLinearly) {
    const ResampleCase& c = GetParam();
    // The filler 999 occurs in no expected row, so a sample left unwritten shows up as a mismatch.
    std::vector<int16_t> out(c.length, 999);
    resamplePulse(static_cast<int16_t>(c.source.size()), c.source.data(), c.length, out.data());
    EXPECT_EQ(out, c.expected);
}

// Shrinking five samples to three reads source index i * 4 / 2, giving 0, 20 and 40. In the
// full-scale row half of 65535 truncates to 32767, and -32768 + 32767 = -1.
INSTANTIATE_TEST_SUITE_P(Cases, Resample,
                         testing::Values(ResampleCase{{0, 10, 20, 30, 40}, 3, {0, 20, 40}},  // shrinking
                                         ResampleCase{{0, 30}, 4, {0, 10, 20, 30}},          // stretching
                                         ResampleCase{{5, -7, 9}, 3, {5, -7, 9}},            // equal lengths copy
                                         ResampleCase{{1, 2, 3, 4}, 1, {4}},  // one output: the last sample
                                         ResampleCase{{7}, 3, {7, 7, 7}},     // one input sample
                                         ResampleCase{{-32768, 32767}, 3, {-32768, -1, 32767}}  // full-scale difference
                                         ));

// 32768 has no 16-bit form, so the smallest sample comes back unchanged.
TEST(PulseShapes, NegationKeepsTheSmallestSample) {
    const int16_t source[3] = {-32768, 1, -5};
    int16_t out[3];
    resampleNegated(3, source, 3, out);
    EXPECT_EQ(out[0], -32768);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2], 5);
}

TEST(PulseShapes, RiseZeroSendsEverySampleToTheDecay) {
    int16_t out[4];
    makeExpPulse(100, 0, 4, out);
    // exp(-(4/4) * i): 1, 0.367.., 0.135.., 0.049..
    EXPECT_EQ(out[0], 100);
    // Products are truncated, not rounded: 36.78 becomes 36, and 4.97 further down becomes 4.
    EXPECT_EQ(out[1], 36);
    EXPECT_EQ(out[2], 13);
    EXPECT_EQ(out[3], 4);
}

TEST(PulseShapes, RiseAsLongAsThePulseNeverDecays) {
    int16_t out[4];
    makeExpPulse(100, 4, 4, out);
    // 1 - exp(-2 i): 0, 0.864.., 0.981.., 0.997..
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 86);
    EXPECT_EQ(out[2], 98);
    EXPECT_EQ(out[3], 99);
}
