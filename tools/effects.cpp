#include "tools/effects.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/biquad.h"
#include "tools/loudness.h"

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

// One booted foot coming down on packed earth: the thud of the body's weight
// (a low, falling thump and the earth's dull give under it), the heel's short
// scuff, and grit crunching under the sole for a moment after.
std::vector<float> footfall(std::mt19937* rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<float> step(static_cast<size_t>(0.25 * kRate), 0.0f);
  const double drop = 0.9 + 0.2 * unit(*rng);
  double phase = 0;
  for (size_t i = 0; i < step.size(); ++i) {
    const double t = seconds(i);
    const double hz = drop * (55 + 70 * std::exp(-t / 0.012));
    phase += 2 * kPi * hz / kRate;
    step[i] +=
        static_cast<float>(0.3 * std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.028));
  }
  add(&step, 0, noise_burst(rng, 0.12, 0.002, 0.03, 50, 250), 0.9);
  add(&step, 0, noise_burst(rng, 0.08, 0.001, 0.018, 150, 1200), 2.5);
  std::vector<float> crunch(step.size(), 0.0f);
  for (int g = 0; g < 60; ++g) {
    const double u = unit(*rng), t = 0.006 + 0.2 * u * u;
    const auto grain = noise_burst(rng, 0.008, 0.0003, 0.0025, 300, 12000);
    add(&crunch, static_cast<size_t>(t * kRate), grain, (0.3 + unit(*rng)) * std::exp(-t / 0.08));
  }
  band(&crunch, 1500, 7000);
  add(&step, 0, crunch, 0.45);
  // The boot's leather and the earth round off the sharpest edge: a soft
  // clip at half the peak.
  float peak = 0;
  for (float v : step) peak = std::max(peak, std::fabs(v));
  const float knee = 0.5f * peak;
  for (float& v : step) v /= std::sqrt(1 + (v / knee) * (v / knee));
  return step;
}

void add_footfall(std::vector<float>* left, std::vector<float>* right, double at, float pan,
                  double level, std::mt19937* rng) {
  const std::vector<float> step = footfall(rng);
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

// The kit swinging with a pace: mail rings and buckles clinking (a few short
// bright modes each) and cloth rustling, over most of the pace.
void add_kit(std::vector<float>* left, std::vector<float>* right, double at, double length,
             std::mt19937* rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<float> kit(static_cast<size_t>(length * kRate), 0.0f);
  for (int clink = 0; clink < 9; ++clink) {
    const auto onset = static_cast<size_t>((0.02 + 0.3 * unit(*rng)) * kRate);
    const double hz = 2400 + 3600 * unit(*rng), amp = 0.04 + 0.06 * unit(*rng);
    add_mode(&kit, onset, hz, 0.012, amp, 0, unit(*rng) * 2 * kPi);
    add_mode(&kit, onset, hz * 1.53, 0.008, amp * 0.6, 0, unit(*rng) * 2 * kPi);
  }
  add(&kit, 0, noise_burst(rng, length, 0.03, 0.12, 300, 3000), 0.3);
  const auto start = static_cast<size_t>(at * kRate);
  const float pan = static_cast<float>(unit(*rng) - 0.5);
  for (size_t i = 0; i < kit.size() && start + i < left->size(); ++i) {
    (*left)[start + i] += kit[i] * (1 - pan);
    (*right)[start + i] += kit[i] * (1 + pan);
  }
}

}  // namespace

Pcm make_skirmish() {
  // Each ear hears its own clash: the same blades and blows, but the noise,
  // the ring's phases and the modes' onsets drawn apart, so the clash has
  // width without a hole in the middle.
  Pcm pcm = pcm_silence(kRate, 2, 0.5);
  const size_t n = pcm_frames(pcm);
  for (int side = 0; side < 2; ++side) {
    std::mt19937 rng(1187 + 7919 * side);
    std::vector<float> ear(n, 0.0f);
    add_clash(&ear, 0.004, 1.0, 1.0, &rng);
    // The blades slide apart and touch again, lighter and higher.
    add_clash(&ear, 0.115, 1.17, 0.35, &rng);
    // Whatever still rings fades out by the end of the half second.
    const auto fade = static_cast<size_t>(0.12 * kRate);
    for (size_t i = n - fade; i < n; ++i) ear[i] *= static_cast<float>(n - i) / fade;
    for (size_t i = 0; i < n; ++i) pcm.samples[2 * i + side] = ear[i];
  }
  // Wide, but with its weight in the middle.
  pcm_narrow_to(&pcm, 0.6);
  return pcm;
}

Pcm make_march() {
  std::mt19937 rng(4471);
  std::uniform_real_distribution<double> jitter(-0.025, 0.025);
  std::vector<float> left, right;
  // A squad at a quick march, 115 paces a minute: four paces, left, right,
  // left, right, six soldiers in step but never to the hundredth of a
  // second, so each pace is one broad tread. Left feet lean left, right
  // feet right.
  constexpr double kPace = 60.0 / 115;
  for (int pace = 0; pace < 4; ++pace) {
    const float side = pace % 2 ? 0.15f : -0.15f;
    for (int soldier = 0; soldier < 6; ++soldier) {
      const double at = 0.03 + kPace * pace + jitter(rng);
      add_footfall(&left, &right, at, side + 0.08f * static_cast<float>(soldier % 3 - 1),
                   1.0 - 0.06 * soldier, &rng);
    }
  }
  for (int pace = 0; pace < 4; ++pace) add_kit(&left, &right, 0.03 + kPace * pace, kPace, &rng);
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
