#include "tools/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>

#include "tools/true_peak.h"

namespace {

// Integrated loudness in LUFS; -HUGE_VAL for silence.
double pcm_loudness(const Pcm& pcm) {
  ebur128_state* state = ebur128_init(2, static_cast<unsigned long>(pcm.rate), EBUR128_MODE_I);
  if (!state) return -HUGE_VAL;
  const size_t frames = pcm_frames(pcm);
  std::vector<float> stereo(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    stereo[2 * i] = pcm.samples[i * pcm.channels];
    stereo[2 * i + 1] = pcm.samples[i * pcm.channels + pcm.channels - 1];
  }
  double lufs = -HUGE_VAL;
  if (ebur128_add_frames_float(state, stereo.data(), frames) != EBUR128_SUCCESS ||
      ebur128_loudness_global(state, &lufs) != EBUR128_SUCCESS) {
    lufs = -HUGE_VAL;
  }
  ebur128_destroy(&state);
  return lufs;
}

}  // namespace

bool pcm_set_loudness(Pcm* pcm, double lufs, double ceiling_db) {
  constexpr double kMostLimiting = 8.0;  // dB
  const Pcm original = *pcm;
  double gain_db = 0;
  // Limiting lowers the loudness a little, so the gain is found in a few
  // rounds, each from the original.
  for (int round = 0; round < 8; ++round) {
    const double now = pcm_loudness(*pcm);
    if (!std::isfinite(now)) return false;
    if (std::fabs(now - lufs) < 0.02) break;
    gain_db += lufs - now;
    *pcm = original;
    const auto gain = static_cast<float>(std::pow(10.0, gain_db / 20.0));
    for (float& s : pcm->samples) s *= gain;
    const double peak = pcm_true_peak_db(*pcm);
    if (peak > ceiling_db + kMostLimiting) return false;
    // The smoothed gain can leave a peak between samples a hair over the
    // mark: aim a little lower until none does.
    for (double aim = ceiling_db; pcm_true_peak_db(*pcm) > ceiling_db && aim > ceiling_db - 1;
         aim -= 0.05)
      pcm_limit(pcm, static_cast<float>(std::pow(10.0, aim / 20.0)), 0.01);
  }
  return std::fabs(pcm_loudness(*pcm) - lufs) < 0.1 && pcm_true_peak_db(*pcm) <= ceiling_db;
}

namespace {

struct Moments {
  double mid = 0, side = 0, cross = 0;  // sums of m*m, s*s and m*s
};
Moments moments(const Pcm& pcm) {
  Moments m;
  for (size_t i = 0; i + 1 < pcm.samples.size(); i += 2) {
    const double mid = 0.5 * (pcm.samples[i] + pcm.samples[i + 1]);
    const double side = 0.5 * (pcm.samples[i] - pcm.samples[i + 1]);
    m.mid += mid * mid;
    m.side += side * side;
    m.cross += mid * side;
  }
  return m;
}
// With the side scaled by k: left = m + k s, right = m - k s.
double correlation(const Moments& m, double k) {
  const double ll = m.mid + 2 * k * m.cross + k * k * m.side;
  const double rr = m.mid - 2 * k * m.cross + k * k * m.side;
  const double lr = m.mid - k * k * m.side;
  return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0;
}
}  // namespace

void pcm_narrow_to(Pcm* pcm, double target) {
  if (pcm->channels != 2) return;
  const Moments m = moments(*pcm);
  if (correlation(m, 1.0) >= target) return;
  double lo = 0, hi = 1;  // correlation falls as the side grows
  for (int i = 0; i < 40; ++i) {
    const double k = 0.5 * (lo + hi);
    (correlation(m, k) >= target ? lo : hi) = k;
  }
  const auto k = static_cast<float>(lo);
  for (size_t i = 0; i + 1 < pcm->samples.size(); i += 2) {
    const float mid = 0.5f * (pcm->samples[i] + pcm->samples[i + 1]);
    const float side = 0.5f * (pcm->samples[i] - pcm->samples[i + 1]) * k;
    pcm->samples[i] = mid + side;
    pcm->samples[i + 1] = mid - side;
  }
}
