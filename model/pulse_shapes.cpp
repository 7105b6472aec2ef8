#include "model/pulse_shapes.h"

#include <cmath>

namespace {
// The circle constants exactly as the shapes were first defined, not full precision:
// the etalon samples depend on them.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;

int16_t truncateSample(double value) {
    return static_cast<int16_t>(static_cast<int32_t>(value));
}

// Rises from 0 toward 1 until sample rise, is exactly 1 there, then decays. The two
// slopes are formed only on the branch that uses them: rise 0 or rise >= n would divide
// by zero.
double envelope(int i, int rise, int n) {
    if (i < rise) return 1.0 - std::exp(i * (-8.0 / rise));
    return std::exp(-(4.0 / (n - rise)) * (i - rise));
}

// Phases are accumulated by repeated addition, not as i * step: the samples depend on it.
void makeSineRun(int16_t amplitude, int16_t n, double step, int16_t* out) {
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        phase = phase + step;
        out[i] = truncateSample(std::sin(phase) * amplitude);
    }
}
}  // namespace

void resamplePulse(int16_t srcLength, const int16_t* src, int16_t dstLength, int16_t* dst) {
    if (srcLength <= 0 || dstLength <= 0) return;
    // int32 counters: acc + K would overflow 16 bits for long pulses.
    const int32_t last = srcLength - 1;
    const int32_t dstLast = dstLength - 1;
    if (dstLength < srcLength) {
        dst[0] = src[0];
        int32_t acc = 0;
        int32_t j = 0;
        for (int32_t i = 1; i <= dstLast - 1; ++i) {
            acc += last;
            while (acc >= dstLast) {
                acc -= dstLast;
                ++j;
            }
            dst[i] = static_cast<int16_t>(src[j] + ((src[j + 1] - src[j]) * acc) / dstLast);
        }
    } else if (last == 0) {
        // One source sample: there is nothing to interpolate toward.
        for (int32_t i = 0; i < dstLast; ++i) dst[i] = src[0];
    } else {
        int32_t prev = src[0];
        int32_t s = 1;
        int32_t acc = 0;
        for (int32_t i = 0; i < dstLast; ++i) {
            dst[i] = static_cast<int16_t>(prev + ((src[s] - prev) * acc) / dstLast);
            acc += last;
            if (acc >= dstLast) {
                acc -= dstLast;
                prev = src[s];
                ++s;
            }
        }
    }
    dst[dstLast] = src[last];
}

void resampleNegated(int16_t srcLength, const int16_t* src, int16_t dstLength, int16_t* dst) {
    resamplePulse(srcLength, src, dstLength, dst);
    for (int i = 0; i < dstLength; ++i) dst[i] = static_cast<int16_t>(-dst[i]);
}

void makeHalfSineArch(int16_t amplitude, int16_t n, int16_t* out) {
    makeSineRun(amplitude, n, kPi / (n + 1), out);
}

void makeSinePeriod(int16_t amplitude, int16_t n, int16_t* out) {
    makeSineRun(amplitude, n, kTwoPi / (n + 1), out);
}

void makeOscillatingPulse(int16_t amplitude, int16_t rise, int16_t periods, int16_t n, int16_t* out) {
    const double step = periods * kTwoPi / n;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double envelopeAmplitude = amplitude * envelope(i, rise, n);
        out[i] = truncateSample(std::sin(phase) * envelopeAmplitude);
        phase = phase + step;
    }
}

void makeExpPulse(int16_t amplitude, int16_t rise, int16_t n, int16_t* out) {
    for (int i = 0; i < n; ++i) out[i] = truncateSample(amplitude * envelope(i, rise, n));
}
