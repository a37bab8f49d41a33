#include "tools/effects.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/biquad.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Fourth-order slopes on both sides.
void band(std::vector<float>* s, double low, double high) {
  for (double q : {0.54, 1.31}) {
    Biquad::make(Biquad::kHighPass, low, q, kRate).run(s);
    Biquad::make(Biquad::kLowPass, high, q, kRate).run(s);
  }
}

double seconds(size_t i) { return static_cast<double>(i) / kRate; }

// A damped mode: a sine that starts at once and dies away with time constant
// `decay`, its pitch sagging by `sag` of itself over the first 20 ms.
void add_mode(std::vector<float>* out, size_t start, double hz, double decay, double amp,
              double sag = 0, double phase = 0) {
  const auto length = std::min(out->size() - start, static_cast<size_t>(decay * 9 * kRate));
  for (size_t i = 0; i < length; ++i) {
    const double t = seconds(i);
    const double f = hz * (1 - sag * (1 - std::exp(-t / 0.02)));
    phase += 2 * kPi * f / kRate;
    (*out)[start + i] += static_cast<float>(amp * std::sin(phase) * std::exp(-t / decay));
  }
}

// Noise in a band, rising in `attack` and falling with time constant `decay`.
std::vector<float> noise_burst(std::mt19937* rng, double length, double attack, double decay,
                               double low, double high) {
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::vector<float> s(static_cast<size_t>(length * kRate));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = seconds(i);
    s[i] = noise(*rng) * static_cast<float>(std::min(1.0, t / attack) * std::exp(-t / decay));
  }
  band(&s, low, high);
  return s;
}

void add(std::vector<float>* out, size_t start, const std::vector<float>& s, double gain) {
  for (size_t i = 0; i < s.size() && start + i < out->size(); ++i)
    (*out)[start + i] += static_cast<float>(gain * s[i]);
}

// Edge sliding on edge: bright noise that grates as it goes.
std::vector<float> scrape(std::mt19937* rng, double length) {
  std::vector<float> s = noise_burst(rng, length, 0.02, 1e9, 2500, 8000);
  std::vector<float> grate = noise_burst(rng, length, 0.001, 1e9, 20, 90);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = seconds(i), fade = t < length - 0.06 ? 1 : (length - t) / 0.06;
    s[i] *= static_cast<float>((0.5 + 4 * std::fabs(grate[i])) * fade * fade);
  }
  return s;
}

// Two blades meeting: a sharp click, the dull knock of the hilts and the
// weight behind them, a bright hiss of edge on edge, and the ring of both
// blades, whose modes (a free bar's) die away within half a second.
void add_clash(std::vector<float>* out, double at, double pitch, double level, std::mt19937* rng) {
  const auto start = static_cast<size_t>(at * kRate);
  add(out, start, noise_burst(rng, 0.01, 0.0002, 0.0008, 1500, 16000), 0.35 * level);
  const double knock[][3] = {{290, 0.04, 0.4}, {505, 0.03, 0.38}, {840, 0.022, 0.3}};
  for (const auto& m : knock) add_mode(out, start, m[0] * pitch, m[1], m[2] * level, 0.06);
  add(out, start, noise_burst(rng, 0.1, 0.001, 0.016, 150, 1600), 0.55 * level);
  add(out, start, noise_burst(rng, 0.25, 0.003, 0.05, 3000, 9500), 0.4 * level);
  add(out, start + static_cast<size_t>(0.01 * kRate), scrape(rng, 0.2), 0.22 * level);
  const double ratios[] = {1.0, 2.756, 5.404, 8.933, 13.345};
  const double blades[][2] = {{1130, 1.0}, {1482, 0.75}};
  std::uniform_real_distribution<double> phase(0, 2 * kPi);
  for (const auto& blade : blades) {
    for (size_t k = 0; k < std::size(ratios); ++k) {
      const double f = blade[0] * pitch * ratios[k];
      if (f > 17000) continue;
      const double amp = level * blade[1] * 0.3 / (1 + 0.4 * k);
      const double decay = 0.09 / (1 + 0.35 * k);
      // Each mode a close pair, so the ring shimmers as it fades; the modes
      // start a little apart, as the blades meet along their edges.
      const size_t onset = start + static_cast<size_t>(phase(*rng) * 0.0005 * kRate);
      add_mode(out, onset, f, decay, amp, 0, phase(*rng));
      add_mode(out, onset, f * 1.0035, decay, amp * 0.7, 0, phase(*rng));
    }
  }
}

// A booted foot on hard earth: the heel's knock with its sagging pitch, the
// slap of the sole, gravel crunching in short grains, and a little gear.
void add_step(std::vector<float>* left, std::vector<float>* right, double at, float pan,
              double level, std::mt19937* rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<float> step(static_cast<size_t>(0.3 * kRate), 0.0f);
  const double knock[][3] = {
      {160, 0.035, 0.22}, {280, 0.028, 0.6}, {450, 0.02, 0.8}, {720, 0.012, 0.5}};
  for (const auto& m : knock) add_mode(&step, 0, m[0] * (0.95 + 0.1 * unit(*rng)), m[1], m[2], 0.1);
  add(&step, 0, noise_burst(rng, 0.05, 0.0005, 0.008, 500, 2500), 1.4);
  std::vector<float> crunch(step.size(), 0.0f);
  for (int g = 0; g < 30; ++g) {
    const double u = unit(*rng), t = 0.004 + 0.12 * u * u;
    const auto grain = noise_burst(rng, 0.004, 0.0002, 0.0012, 300, 8000);
    add(&crunch, static_cast<size_t>(t * kRate), grain, (0.4 + unit(*rng)) * std::exp(-t / 0.06));
  }
  band(&crunch, 800, 2800);
  add(&step, 0, crunch, 3.0);
  for (int g = 0; g < 4; ++g) {
    const double t = 0.01 + 0.07 * unit(*rng);
    add(&step, static_cast<size_t>(t * kRate), noise_burst(rng, 0.03, 0.0003, 0.006, 1800, 2900),
        0.3);
  }
  // Grit takes the edge off the sharpest grains: a soft clip at half the peak.
  float peak = 0;
  for (float v : step) peak = std::max(peak, std::fabs(v));
  const float knee = 0.5f * peak;
  for (float& v : step) v /= std::sqrt(1 + (v / knee) * (v / knee));
  const auto start = static_cast<size_t>(at * kRate);
  if (left->size() < start + step.size()) {
    left->resize(start + step.size(), 0.0f);
    right->resize(start + step.size(), 0.0f);
  }
  for (size_t i = 0; i < step.size(); ++i) {
    (*left)[start + i] += static_cast<float>(level * step[i] * (1 - pan));
    (*right)[start + i] += static_cast<float>(level * step[i] * (1 + pan));
  }
}

}  // namespace

Pcm make_skirmish() {
  std::mt19937 rng(1187);
  Pcm pcm = pcm_silence(kRate, 1, 0.5);
  add_clash(&pcm.samples, 0.004, 1.0, 1.0, &rng);
  // The blades slide apart and touch again, lighter and higher.
  add_clash(&pcm.samples, 0.115, 1.17, 0.35, &rng);
  // Whatever still rings fades out by the end of the half second.
  const size_t fade = static_cast<size_t>(0.12 * kRate), n = pcm.samples.size();
  for (size_t i = n - fade; i < n; ++i) pcm.samples[i] *= static_cast<float>(n - i) / fade;
  return pcm;
}

Pcm make_march() {
  std::mt19937 rng(4471);
  std::uniform_real_distribution<double> jitter(-0.02, 0.02);
  std::vector<float> left, right;
  // Four strides of two ranks of three, the second rank half a stride behind:
  // left and right feet alternate across the stereo field, no two soldiers
  // quite in step.
  for (int stride = 0; stride < 4; ++stride) {
    for (int soldier = 0; soldier < 6; ++soldier) {
      const int rank = soldier / 3;
      const double at = 0.03 + 0.42 * stride + 0.21 * rank + jitter(rng);
      const float pan = (stride + rank) % 2 ? 0.1f : -0.1f;
      // Every other soldier's knock starts on the opposite swing, so steps
      // that fall together do not pile up into one peak.
      add_step(&left, &right, at, pan + 0.12f * static_cast<float>(soldier % 3 - 1),
               (soldier % 2 ? -1 : 1) * (1.0 - 0.05 * soldier), &rng);
    }
  }
  Pcm pcm;
  pcm.rate = kRate;
  pcm.channels = 2;
  pcm.samples.resize(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i) {
    pcm.samples[2 * i] = left[i];
    pcm.samples[2 * i + 1] = right[i];
  }
  pcm_normalize(&pcm, 0.5f);
  pcm_trim_tail(&pcm, 0.0005f, 0.05);
  return pcm;
}
