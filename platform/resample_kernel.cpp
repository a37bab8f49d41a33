#include "platform/resample_kernel.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

// The sums below are written in the order they are meant to run in; fused
// multiply-adds would make the result depend on the compiler.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace plat {
namespace {

constexpr int kHalf = 8;  // taps on each side of a position at or below the output rate
constexpr int kPhaseBits = 9;
constexpr int kPhases = 1 << kPhaseBits;  // positions between two frames
// Kaiser's shape: about 60 dB of stopband from 0.62 of the source rate on,
// with the passband flat to within 0.1 dB up to 0.4 of it.
constexpr double kBeta = 6.0;
constexpr double kPi = 3.14159265358979323846;
// Faster than the output rate, the filter stretches by the rate ratio rounded
// up to sixteenths, so that a few tables serve every rate.
constexpr int kStretchSteps = 16;
constexpr int kMostStretch = 5 * kStretchSteps;  // past 200,000 / 44,100

double bessel_i0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// The filter at a distance of d source frames from the position.
double kernel(double d) {
  d = std::fabs(d);
  if (d >= kHalf) return 0;
  const double sinc = d == 0 ? 1 : std::sin(kPi * d) / (kPi * d);
  const double r = d / kHalf;
  return sinc * bessel_i0(kBeta * std::sqrt(1 - r * r)) / bessel_i0(kBeta);
}

// In sixteenths: 16 at or below the output rate.
int stretch_of(uint64_t step) {
  if (step <= kResampleUnit) return kStretchSteps;
  const auto s = static_cast<int>(std::ceil(double(step) * kStretchSteps / double(kResampleUnit)));
  return s < kMostStretch ? s : kMostStretch;
}

// Frames on each side, even so that a row of taps is whole groups of four.
int reach_of(int stretch) {
  const int reach =
      (kHalf * stretch + kStretchSteps - 1) / kStretchSteps + (stretch > kStretchSteps ? 1 : 0);
  return (reach + 1) & ~1;
}

struct Filter {
  int reach = 0, taps = 0;
  // Row p holds the taps for a position p / kPhases past a frame, each row
  // scaled to a sum of 1 so that no position changes the level. Row kPhases
  // is the next frame itself, where a rounded position may land.
  std::vector<float> rows;
};

Filter* build(int stretch) {
  auto* f = new Filter;
  f->reach = reach_of(stretch);
  f->taps = 2 * f->reach;
  f->rows.resize(size_t(kPhases + 1) * f->taps);
  const double s = double(stretch) / kStretchSteps;
  std::vector<double> row(f->taps);
  for (int p = 0; p <= kPhases; ++p) {
    double sum = 0;
    for (int k = 0; k < f->taps; ++k)
      sum += row[k] = kernel((double(p) / kPhases + (f->reach - 1 - k)) / s);
    for (int k = 0; k < f->taps; ++k)
      f->rows[size_t(p) * f->taps + k] = static_cast<float>(row[k] / sum);
  }
  return f;
}

// Built once per stretch and kept for the run; readers never wait.
const Filter& filter_for(uint64_t step) {
  static std::atomic<Filter*> filters[kMostStretch + 1];
  const int stretch = stretch_of(step);
  Filter* f = filters[stretch].load(std::memory_order_acquire);
  if (f) return *f;
  Filter* made = build(stretch);
  if (filters[stretch].compare_exchange_strong(f, made, std::memory_order_acq_rel)) return *made;
  delete made;
  return *f;
}

typedef float Float4 __attribute__((vector_size(16)));

Float4 load4(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// One table row per position, `Taps` of them known when the compiler can
// unroll the sum (0 for any count, a multiple of four).
template <int Taps>
void resample_rows(const Filter& f, const float* src, uint64_t pos, uint64_t step, int frames,
                   float* out) {
  constexpr uint64_t kMask = kResampleUnit - 1;
  constexpr int kShift = kResampleFractionBits - kPhaseBits;
  const int taps = Taps ? Taps : f.taps;
  for (int i = 0; i < frames; ++i, pos += step) {
    const float* x = src + (pos >> kResampleFractionBits) - (f.reach - 1);
    const float* c =
        f.rows.data() + (((pos & kMask) + (uint64_t{1} << (kShift - 1))) >> kShift) * taps;
    Float4 a = load4(x) * load4(c), b = load4(x + 4) * load4(c + 4);
    for (int k = 8; k < taps; k += 8) {
      a += load4(x + k) * load4(c + k);
      if (k + 4 < taps) b += load4(x + k + 4) * load4(c + k + 4);
    }
    const Float4 s = a + b;
    out[i] = (s[0] + s[2]) + (s[1] + s[3]);
  }
}

}  // namespace

int resample_reach(uint64_t step) { return reach_of(stretch_of(step)); }

void resample_reference(const float* src, uint64_t pos, uint64_t step, int frames, float* out) {
  const double stretch = double(stretch_of(step)) / kStretchSteps;
  const int reach = resample_reach(step);
  for (int i = 0; i < frames; ++i, pos += step) {
    const auto index = static_cast<int64_t>(pos >> kResampleFractionBits);
    const double frac = double(pos & (kResampleUnit - 1)) / double(kResampleUnit);
    double sum = 0, norm = 0;
    for (int64_t j = index - reach + 1; j <= index + reach; ++j) {
      const double c = kernel((double(index - j) + frac) / stretch);
      sum += c * src[j];
      norm += c;
    }
    out[i] = static_cast<float>(sum / norm);
  }
}

void resample(const float* src, uint64_t pos, uint64_t step, int frames, float* out) {
  const Filter& f = filter_for(step);
  if (f.taps == 2 * kHalf) {
    resample_rows<2 * kHalf>(f, src, pos, step, frames, out);
  } else {
    resample_rows<0>(f, src, pos, step, frames, out);
  }
}

void resample_prepare(uint64_t step) { filter_for(step); }

}  // namespace plat
