#pragma once
// The analytic pulse shapes of the etalon set and the resampler that makes the negated
// copies. Shapes are computed in double and truncated toward zero into 16-bit samples.
#include <cstdint>

// Writes dstLength samples to dst by integer linear interpolation of the srcLength
// samples of src. srcLength, dstLength > 0.
void resamplePulse(int16_t srcLength, const int16_t* src, int16_t dstLength, int16_t* dst);
// resamplePulse, then every output sample negated in 16 bits (-32768 stays -32768).
void resampleNegated(int16_t srcLength, const int16_t* src, int16_t dstLength, int16_t* dst);

// Half a sine period over n samples, one step away from zero at both ends.
void makeHalfSineArch(int16_t amplitude, int16_t n, int16_t* out);
// One full sine period over n samples, first half positive.
void makeSinePeriod(int16_t amplitude, int16_t n, int16_t* out);
// periods sine periods under the envelope of rise length rise.
void makeOscillatingPulse(int16_t amplitude, int16_t rise, int16_t periods, int16_t n, int16_t* out);
// The envelope itself: 0 at sample 0, exactly amplitude at sample rise.
void makeExpPulse(int16_t amplitude, int16_t rise, int16_t n, int16_t* out);
