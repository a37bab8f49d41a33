// Band-limited resampling, the inner loop of the mixer: a Kaiser-windowed sinc
// of 16 taps, cut off at the source's Nyquist frequency; when the source plays
// faster than the output rate, stretched to cut off at the output's. The fast
// kernel is held against the plain reference one by the tests.
#pragma once
#include <cstdint>

namespace plat {

// Positions and steps are in source frames, 32.32 fixed point.
constexpr int kResampleFractionBits = 32;
constexpr uint64_t kResampleUnit = uint64_t{1} << kResampleFractionBits;

// Frames of source the filter reads on each side of a position p: frames
// floor(p) - reach + 1 to floor(p) + reach. 8 while the source plays at or
// below the output rate; wider as it plays faster.
int resample_reach(uint64_t step);

// Fills out[i], i < frames, with the one-channel source `src` filtered at
// position pos + i * step. pos is relative to src[0], at least
// (reach - 1) frames in, and src holds every frame the last position reads.
void resample_reference(const float* src, uint64_t pos, uint64_t step, int frames, float* out);
void resample(const float* src, uint64_t pos, uint64_t step, int frames, float* out);

// Builds the filter for `step` now, so that no mix has to.
void resample_prepare(uint64_t step);

}  // namespace plat
