// A second-order filter section in the audio cookbook's forms, for the sound
// generator and the tests that measure its sounds.
#pragma once
#include <cmath>
#include <vector>

struct Biquad {
  enum Kind { kLowPass, kHighPass, kPeak };
  double b0, b1, b2, a1, a2;

  // A peak raises (or, with a negative gain, cuts) the band around `hz` by
  // `gain_db`; the passes ignore the gain.
  static Biquad make(Kind kind, double hz, double q, int rate, double gain_db = 0) {
    const double w = 2 * 3.14159265358979323846 * hz / rate;
    const double c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a = std::pow(10.0, gain_db / 40);
    double a0 = 1 + alpha;
    Biquad f{};
    if (kind == kLowPass) f = {(1 - c) / 2, 1 - c, (1 - c) / 2, -2 * c, 1 - alpha};
    if (kind == kHighPass) f = {(1 + c) / 2, -(1 + c), (1 + c) / 2, -2 * c, 1 - alpha};
    if (kind == kPeak) {
      a0 = 1 + alpha / a;
      f = {1 + alpha * a, -2 * c, 1 - alpha * a, -2 * c, 1 - alpha / a};
    }
    return {f.b0 / a0, f.b1 / a0, f.b2 / a0, f.a1 / a0, f.a2 / a0};
  }

  // Filters every `stride`-th sample from `first` on, in place.
  void run(std::vector<float>* s, size_t first = 0, size_t stride = 1) const {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = first; i < s->size(); i += stride) {
      const double x = (*s)[i];
      const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      (*s)[i] = static_cast<float>(y);
    }
  }
};
