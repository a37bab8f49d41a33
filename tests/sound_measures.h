// Measures of sound as a player hears it, for the tests of the generated
// sounds and of the game's own output: EBU R128 loudness and true peak,
// stereo correlation, energy in a band, an envelope.
#pragma once
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "tools/biquad.h"
#include "wav_file.h"

namespace sound_test {

constexpr double kPi = 3.14159265358979323846;

struct Level {
  double lufs = -HUGE_VAL, true_peak = 0, short_term_max = -HUGE_VAL;
  double true_peak_db() const { return 20 * std::log10(true_peak + 1e-12); }
};

// EBU R128 over the channels as played: a mono file comes out of both. The
// true peak is the meter's own, four times oversampled.
inline Level measure(const std::vector<float>& left, const std::vector<float>& right,
                     uint32_t rate) {
  ebur128_state* st =
      ebur128_init(2, rate, EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_TRUE_PEAK);
  Level level;
  if (!st) return level;
  const size_t step = rate / 10;
  std::vector<float> frames(2 * step);
  for (size_t at = 0; at < left.size(); at += step) {
    const size_t n = std::min(step, left.size() - at);
    for (size_t i = 0; i < n; ++i) {
      frames[2 * i] = left[at + i];
      frames[2 * i + 1] = right[at + i];
    }
    ebur128_add_frames_float(st, frames.data(), n);
    double s;
    if (at >= 3 * rate && ebur128_loudness_shortterm(st, &s) == EBUR128_SUCCESS)
      level.short_term_max = std::max(level.short_term_max, s);
  }
  ebur128_loudness_global(st, &level.lufs);
  for (unsigned c = 0; c < 2; ++c) {
    double peak = 0;
    ebur128_true_peak(st, c, &peak);
    level.true_peak = std::max(level.true_peak, peak);
  }
  ebur128_destroy(&st);
  return level;
}

inline Level measure(const Wav& w) { return measure(w.channel(0), w.channel(1), w.rate); }

// The true peak of interleaved stereo, in dBTP.
inline double true_peak_db(const std::vector<float>& stereo, uint32_t rate) {
  std::vector<float> left(stereo.size() / 2), right(stereo.size() / 2);
  for (size_t i = 0; i < left.size(); ++i) {
    left[i] = stereo[2 * i];
    right[i] = stereo[2 * i + 1];
  }
  return measure(left, right, rate).true_peak_db();
}

inline double correlation(const std::vector<float>& a, const std::vector<float>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += double(a[i]) * b[i];
    aa += double(a[i]) * a[i];
    bb += double(b[i]) * b[i];
  }
  return ab / std::sqrt(aa * bb);
}

inline double energy(const std::vector<float>& s) {
  double e = 0;
  for (float v : s) e += double(v) * v;
  return e;
}

// What passes two fourth-order slopes, from `low` to `high` Hz (0 for none).
inline std::vector<float> band(std::vector<float> s, uint32_t rate, double low, double high) {
  for (double q : {0.54, 1.31}) {
    if (low > 0) Biquad::make(Biquad::kHighPass, low, q, int(rate)).run(&s);
    if (high > 0) Biquad::make(Biquad::kLowPass, high, q, int(rate)).run(&s);
  }
  return s;
}

// Envelope in 10 ms steps, in dB.
inline std::vector<double> envelope(const std::vector<float>& s, uint32_t rate) {
  std::vector<double> db;
  const size_t step = rate / 100;
  for (size_t at = 0; at + step <= s.size(); at += step) {
    const std::vector<float> part(s.begin() + long(at), s.begin() + long(at + step));
    db.push_back(10 * std::log10(energy(part) / double(step) + 1e-20));
  }
  return db;
}

// In-place radix-2 transform; the size is a power of two.
inline void fft(std::vector<std::complex<double>>* data) {
  std::vector<std::complex<double>>& x = *data;
  const size_t n = x.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * kPi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> t = 1;
      for (size_t k = 0; k < len / 2; ++k, t *= w) {
        const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * t;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
}

// The average power in each of `size` / 2 bins of `size`-point Hann windows
// half overlapping; bin k is k * rate / size Hz.
inline std::vector<double> power_spectrum(const std::vector<float>& mono, size_t size) {
  std::vector<double> power(size / 2, 0.0);
  std::vector<std::complex<double>> x(size);
  for (size_t at = 0; at + size <= mono.size(); at += size / 2) {
    for (size_t i = 0; i < size; ++i)
      x[i] = mono[at + i] * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(size)));
    fft(&x);
    for (size_t k = 0; k < size / 2; ++k) power[k] += std::norm(x[k]);
  }
  return power;
}

// The times (in seconds) where the envelope rises through `below` dB under
// its loudest moment, at least `apart` seconds after the last.
inline std::vector<double> onsets(const std::vector<float>& s, uint32_t rate, double below,
                                  double apart) {
  const std::vector<double> db = envelope(s, rate);
  const double loudest = *std::max_element(db.begin(), db.end());
  std::vector<double> out;
  for (size_t i = 1; i < db.size(); ++i) {
    const double t = double(i) / 100;
    if (db[i] > loudest - below && db[i - 1] <= loudest - below &&
        (out.empty() || t - out.back() >= apart))
      out.push_back(t);
  }
  return out;
}

}  // namespace sound_test
