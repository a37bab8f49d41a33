#include "platform/resample_kernel.h"

#include <cmath>
#include <cstring>

// The sums below are written in the order they are meant to run in; fused
// multiply-adds would make the result depend on the compiler.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace plat {
namespace {

constexpr int kHalf = 8;  // taps on each side of a position
constexpr int kTaps = 2 * kHalf;
constexpr int kPhaseBits = 9;
constexpr int kPhases = 1 << kPhaseBits;  // positions between two frames
constexpr int kProtoSize = kHalf * kPhases + 2;
// Kaiser's shape: about 60 dB of stopband from 0.62 of the source rate on,
// with the passband flat to within 0.1 dB up to 0.4 of it.
constexpr double kBeta = 6.0;
constexpr double kPi = 3.14159265358979323846;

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

struct Tables {
  // Row p holds the taps for a position p / kPhases past a frame, each row
  // scaled to a sum of 1 so that no position changes the level. Row kPhases
  // is the next frame itself, where a rounded position may land.
  alignas(32) float phase[kPhases + 1][kTaps];
  // kernel(m / kPhases) for m = 0 .. kHalf * kPhases, then 0: the stretched
  // filter reads it between its points.
  float proto[kProtoSize];
};

Tables* build(Tables* t) {
  for (int m = 0; m < kProtoSize; ++m)
    t->proto[m] = static_cast<float>(kernel(double(m) / kPhases));
  for (int p = 0; p <= kPhases; ++p) {
    double row[kTaps], sum = 0;
    for (int k = 0; k < kTaps; ++k) sum += row[k] = kernel(double(p) / kPhases + (kHalf - 1 - k));
    for (int k = 0; k < kTaps; ++k) t->phase[p][k] = static_cast<float>(row[k] / sum);
  }
  return t;
}

const Tables& tables() {
  static Tables t;
  static const Tables* built = build(&t);
  return *built;
}

typedef float Float4 __attribute__((vector_size(16)));

Float4 load4(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// At or below the output rate: one table row per position.
void resample_table(const float* src, uint64_t pos, uint64_t step, int frames, float* out) {
  const Tables& t = tables();
  constexpr uint64_t kMask = kResampleUnit - 1;
  constexpr int kShift = kResampleFractionBits - kPhaseBits;
  for (int i = 0; i < frames; ++i, pos += step) {
    const float* x = src + (pos >> kResampleFractionBits) - (kHalf - 1);
    const float* c = t.phase[((pos & kMask) + (uint64_t{1} << (kShift - 1))) >> kShift];
    const Float4 a = load4(x) * load4(c) + load4(x + 4) * load4(c + 4);
    const Float4 b = load4(x + 8) * load4(c + 8) + load4(x + 12) * load4(c + 12);
    const Float4 s = a + b;
    out[i] = (s[0] + s[2]) + (s[1] + s[3]);
  }
}

// Faster than the output rate: the filter stretched by the rate ratio, read
// between the prototype's points.
void resample_stretched(const float* src, uint64_t pos, uint64_t step, int frames, float* out) {
  const Tables& t = tables();
  const int reach = resample_reach(step);
  const float scale = static_cast<float>(kPhases * double(kResampleUnit) / double(step));
  for (int i = 0; i < frames; ++i, pos += step) {
    const float* x = src + (pos >> kResampleFractionBits) - (reach - 1);
    const float frac = static_cast<float>(pos & (kResampleUnit - 1)) / float(kResampleUnit);
    float sum = 0, norm = 0;
    for (int k = 0; k < 2 * reach; ++k) {
      const float u = std::fabs((frac + float(reach - 1 - k)) * scale);
      const int m = static_cast<int>(u);
      if (m >= kHalf * kPhases) continue;
      const float c = t.proto[m] + (t.proto[m + 1] - t.proto[m]) * (u - float(m));
      sum += c * x[k];
      norm += c;
    }
    out[i] = sum / norm;
  }
}

}  // namespace

int resample_reach(uint64_t step) {
  if (step <= kResampleUnit) return kHalf;
  return static_cast<int>(std::ceil(kHalf * double(step) / double(kResampleUnit))) + 1;
}

void resample_reference(const float* src, uint64_t pos, uint64_t step, int frames, float* out) {
  const double ratio = std::fmax(1.0, double(step) / double(kResampleUnit));
  const int reach = resample_reach(step);
  for (int i = 0; i < frames; ++i, pos += step) {
    const auto index = static_cast<int64_t>(pos >> kResampleFractionBits);
    const double frac = double(pos & (kResampleUnit - 1)) / double(kResampleUnit);
    double sum = 0, norm = 0;
    for (int64_t j = index - reach + 1; j <= index + reach; ++j) {
      const double c = kernel((double(index - j) + frac) / ratio);
      sum += c * src[j];
      norm += c;
    }
    out[i] = static_cast<float>(sum / norm);
  }
}

void resample(const float* src, uint64_t pos, uint64_t step, int frames, float* out) {
  if (step <= kResampleUnit) {
    resample_table(src, pos, step, frames, out);
  } else {
    resample_stretched(src, pos, step, frames, out);
  }
}

void resample_prepare() { tables(); }

}  // namespace plat
