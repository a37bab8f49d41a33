#include "tools/true_peak.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFactor = 4;
constexpr int kHalf = 16;  // taps on each side of a point, in input samples

// A windowed sinc for each of the three points between two samples: tap k
// weighs the sample k - kHalf + 1 places from the left one.
struct Phases {
  float taps[kFactor][2 * kHalf];
  Phases() {
    constexpr double kPi = 3.14159265358979323846;
    for (int p = 0; p < kFactor; ++p)
      for (int k = 0; k < 2 * kHalf; ++k) {
        const double x = k - kHalf + 1 - static_cast<double>(p) / kFactor;
        const double sinc = x == 0 ? 1 : std::sin(kPi * x) / (kPi * x);
        const double w = 0.5 + 0.5 * std::cos(kPi * x / (kHalf + 1));  // Hann
        taps[p][k] = static_cast<float>(sinc * w);
      }
  }
};

}  // namespace

std::vector<float> frame_true_peaks(const Pcm& pcm) {
  static const Phases phases;
  const auto ch = static_cast<size_t>(pcm.channels);
  const size_t frames = pcm_frames(pcm);
  std::vector<float> peaks(frames, 0.0f);
  // One channel with silence around it, so every point has its taps.
  std::vector<float> padded(frames + 2 * kHalf, 0.0f);
  for (size_t c = 0; c < ch; ++c) {
    for (size_t i = 0; i < frames; ++i) padded[i + kHalf] = pcm.samples[i * ch + c];
    for (size_t i = 0; i < frames; ++i) {
      const float* window = padded.data() + i + 1;  // sample i - kHalf + 1
      float peak = std::fabs(window[kHalf - 1]);
      for (int p = 1; p < kFactor; ++p) {
        float sum = 0;
        for (int k = 0; k < 2 * kHalf; ++k) sum += phases.taps[p][k] * window[k];
        peak = std::max(peak, std::fabs(sum));
      }
      peaks[i] = std::max(peaks[i], peak);
    }
  }
  return peaks;
}

double pcm_true_peak_db(const Pcm& pcm) {
  const std::vector<float> peaks = frame_true_peaks(pcm);
  const float peak = peaks.empty() ? 0.0f : *std::max_element(peaks.begin(), peaks.end());
  return peak > 0 ? 20 * std::log10(peak) : -HUGE_VAL;
}
