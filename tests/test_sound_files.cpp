// The generated sound files as a player hears them: loudness, peaks and
// stereo, the music's form and loop, and what the blade clash and the march
// must sound like.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/music.h"
#include "sound_measures.h"
#include "wav_file.h"

namespace {

using namespace sound_test;

// The synthesizer takes the full-sized General MIDI soundfont when it is there.
TEST(SoundFiles, SynthesisPrefersTheFullSizedSoundfont) {
  const char* full = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  if (std::FILE* f = std::fopen(full, "rb")) {
    std::fclose(f);
    EXPECT_STREQ(plat::soundfont_path(), full);
  } else {
    EXPECT_NE(plat::soundfont_path(), nullptr);
  }
}

struct SoundFile {
  const char* name;
  double lufs, min_seconds, max_seconds;
};

// Effects and jingles at -17 LUFS, the music at -23: 6 LU apart, and 3 dB
// under the levels each would take alone, the mixer's room for an effect over
// the music.
const SoundFile kFiles[] = {
    {"Combat_Skirmish.wav", -17, 0.3, 0.8}, {"Combat_BattleWon.wav", -17, 1.5, 6},
    {"Combat_BattleLost.wav", -17, 2, 8},   {"Unit_ArmyMove.wav", -17, 1, 3},
    {"Unit_ArmySelected.wav", -17, 0.3, 2}, {"CROSS_OR_CROWN.wav", -23, 90, 150},
};

// Each file within 1.5 LU of its mark; every true peak (between samples, four
// times oversampled) under -1 dBTP, and so far under it that the loudest
// effect's peak and the music's together stay under it too; stereo files
// keep their body on one speaker.
TEST(SoundFiles, LoudnessPeakAndStereoAsPlayed) {
  double effect_peak = 0, music_peak = 0;
  for (const SoundFile& f : kFiles) {
    SCOPED_TRACE(f.name);
    const Wav w = read_wav(f.name);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.tag, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_GE(w.seconds(), f.min_seconds);
    EXPECT_LE(w.seconds(), f.max_seconds);
    const Level level = measure(w);
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
    const double corr = correlation(w.channel(0), w.channel(1));
    std::printf(
        "%-24s %d ch %6.2f s  %6.1f LUFS  peak %5.1f dBFS  true peak %5.1f dBTP  "
        "correlation %+.2f\n",
        f.name, w.channels, w.seconds(), level.lufs, 20 * std::log10(peak / 32768.0),
        level.true_peak_db(), corr);
    EXPECT_NEAR(level.lufs, f.lufs, 1.5);
    EXPECT_LE(level.true_peak_db(), -1.0);
    EXPECT_GE(corr, 0.3);
    double& loudest = f.lufs < -20 ? music_peak : effect_peak;
    loudest = std::max(loudest, level.true_peak);
  }
  std::printf("loudest effect's true peak and the music's together: %.2f dBTP\n",
              20 * std::log10(effect_peak + music_peak));
  EXPECT_LE(20 * std::log10(effect_peak + music_peak), -1.0);
}

// Played in a loop the music has no gap, no click and no drop: every quarter
// second, the seam included, is sound; the step from the last sample to the
// first is no larger than the ordinary steps inside the piece; and the end is
// about as loud as the start it leads into.
TEST(SoundFiles, MusicLoopsWithoutGapClickOrDrop) {
  const Wav w = read_wav("CROSS_OR_CROWN.wav");
  ASSERT_TRUE(w.ok);
  const size_t ch = w.channels;
  const size_t frames = w.frames();
  const size_t window = w.rate / 4;
  for (size_t start = 0; start < frames; start += window / 2) {
    double sum = 0;
    for (size_t i = 0; i < window; ++i) {
      const double v = w.samples[((start + i) % frames) * ch] / 32768.0;
      sum += v * v;
    }
    ASSERT_GT(std::sqrt(sum / window), 0.01) << "quiet at " << start / double(w.rate) << " s";
  }
  for (size_t c = 0; c < ch; ++c) {
    std::vector<int> steps;
    for (size_t i = 1; i < frames; ++i) {
      steps.push_back(std::abs(w.samples[i * ch + c] - w.samples[(i - 1) * ch + c]));
    }
    std::sort(steps.begin(), steps.end());
    const int seam = std::abs(w.samples[c] - w.samples[(frames - 1) * ch + c]);
    EXPECT_LE(seam, steps[steps.size() * 999 / 1000]) << "channel " << c;
  }
  const size_t span = 4 * w.rate;
  auto part = [&](size_t from, size_t c) {
    const std::vector<float> all = w.channel(c);
    return std::vector<float>(all.begin() + long(from), all.begin() + long(from + span));
  };
  const double end = measure(part(frames - span, 0), part(frames - span, 1), w.rate).lufs;
  const double start = measure(part(0, 0), part(0, 1), w.rate).lufs;
  EXPECT_NEAR(end, start, 3.0);
}

// Spectral fingerprints, one per 46 ms: log energies in third-octave bands
// from 80 Hz to 8 kHz, each band's mean over the piece taken away, scaled to
// unit length.
std::vector<std::vector<float>> fingerprints(const std::vector<float>& mono, uint32_t rate) {
  constexpr size_t kSize = 4096, kHop = 2048;
  constexpr int kBands = 19;
  std::vector<std::vector<float>> out;
  std::vector<std::complex<double>> x(kSize);
  for (size_t at = 0; at + kSize <= mono.size(); at += kHop) {
    for (size_t i = 0; i < kSize; ++i)
      x[i] = mono[at + i] * (0.5 - 0.5 * std::cos(2 * kPi * i / kSize));
    fft(&x);
    std::vector<float> f(kBands);
    for (int b = 0; b < kBands; ++b) {
      const double lo = 80 * std::pow(2.0, b / 3.0), hi = lo * std::pow(2.0, 1 / 3.0);
      double e = 1e-9;
      for (size_t k = size_t(lo * kSize / rate); k < size_t(hi * kSize / rate); ++k)
        e += std::norm(x[k]);
      f[size_t(b)] = static_cast<float>(std::log10(e));
    }
    out.push_back(f);
  }
  for (size_t b = 0; b < kBands; ++b) {
    double mean = 0;
    for (const auto& f : out) mean += f[b];
    mean /= double(out.size());
    for (auto& f : out) f[b] -= static_cast<float>(mean);
  }
  for (auto& f : out) {
    const double n = std::sqrt(energy(f)) + 1e-9;
    for (float& v : f) v = static_cast<float>(v / n);
  }
  return out;
}

// The closest any stretch of `seconds` comes to another one at least as far
// away, around the loop: 1 for a copy, near 0 for unrelated music.
double closest_recurrence(const std::vector<float>& mono, uint32_t rate, double seconds) {
  const auto f = fingerprints(mono, rate);
  const size_t n = f.size(), w = size_t(seconds * rate / 2048);
  std::vector<float> sim(n * n);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      float dot = 0;
      for (size_t b = 0; b < f[i].size(); ++b) dot += f[i][b] * f[j][b];
      sim[i * n + j] = dot;
    }
  double closest = -1;
  for (size_t lag = w; lag + w <= n; ++lag) {
    double sum = 0;
    for (size_t i = 0; i < w; ++i) sum += sim[i * n + (i + lag) % n];
    for (size_t i = 0; i < n; ++i) {
      closest = std::max(closest, sum / double(w));
      sum += sim[((i + w) % n) * n + (i + w + lag) % n] - sim[i * n + (i + lag) % n];
    }
  }
  return closest;
}

// The music runs for a minute and a half before it comes round again, and no
// stretch of 8 seconds recurs inside it. The same measure finds a copied
// stretch at once.
TEST(SoundFiles, MusicDoesNotRepeatWithinNinetySeconds) {
  const Wav w = read_wav("CROSS_OR_CROWN.wav");
  ASSERT_TRUE(w.ok);
  EXPECT_GE(w.seconds(), 90.0);
  std::vector<float> mono = w.channel(0);
  const std::vector<float> right = w.channel(1);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (mono[i] + right[i]);
  // A section rendered twice from the same notes comes to about 0.92; two
  // halves of one section with the same bass and drums under another tune,
  // to about 0.76.
  const double closest = closest_recurrence(mono, w.rate, 8.0);
  std::printf("closest recurrence of 8 s: %.3f\n", closest);
  EXPECT_LT(closest, 0.85);

  std::copy(mono.begin() + 20 * w.rate, mono.begin() + 30 * w.rate, mono.begin() + 60 * w.rate);
  EXPECT_GT(closest_recurrence(mono, w.rate, 8.0), 0.9);
}

// A short, bright clash of steel with weight behind it, whose ring has died
// away (45 dB under the loudest moment) within half a second; in stereo,
// each ear its own, its weight in the middle.
TEST(SoundFiles, BladeClashIsBrightHasABodyAndStopsRinging) {
  const Wav w = read_wav("Combat_Skirmish.wav");
  ASSERT_TRUE(w.ok);
  const std::vector<float> s = w.channel(0);
  const std::vector<double> db = envelope(s, w.rate);
  const double loudest = *std::max_element(db.begin(), db.end());
  size_t onset = 0, last = 0;
  while (db[onset] < loudest - 20) ++onset;
  for (size_t i = 0; i < db.size(); ++i)
    if (db[i] > loudest - 45) last = i;
  const double total = energy(s);
  const double bright = energy(band(s, w.rate, 2000, 0)) / total;
  const double body = energy(band(s, w.rate, 150, 1000)) / total;
  std::printf("rings %.2f s; %.0f%% above 2 kHz, %.0f%% from 150 Hz to 1 kHz\n",
              (last - onset) / 100.0, 100 * bright, 100 * body);
  EXPECT_LE(last - onset, 50u);
  EXPECT_GE(bright, 0.3);
  EXPECT_GE(body, 0.1);
  EXPECT_EQ(w.channels, 2);
  const double ears = correlation(s, w.channel(1));
  EXPECT_GE(ears, 0.5);
  EXPECT_LE(ears, 0.9);
}

// A squad at a marching pace: steps 0.45 to 0.6 s apart (100 to 133 a
// minute), a low thud under each (a quarter of the energy under 150 Hz) and
// grit over it (an eighth above 2 kHz), with no knock ringing through (no
// stretch of 30% around the strongest frequency holds a fifth of the
// energy); and through a small speaker (nothing under 250 Hz) it stands
// clearly over the music's loudest passages.
TEST(SoundFiles, MarchMarchesWithAThudAndGritAndCarriesOverTheMusic) {
  const Wav march = read_wav("Unit_ArmyMove.wav"), music = read_wav("CROSS_OR_CROWN.wav");
  ASSERT_TRUE(march.ok);
  ASSERT_TRUE(music.ok);
  std::vector<float> mono = march.channel(0);
  const std::vector<float> right = march.channel(1);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (mono[i] + right[i]);

  // A step is where its thud rises.
  const std::vector<double> steps = onsets(band(mono, march.rate, 0, 400), march.rate, 15, 0.15);
  ASSERT_GE(steps.size(), 3u);
  std::vector<double> gaps;
  for (size_t i = 1; i < steps.size(); ++i) gaps.push_back(steps[i] - steps[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  const double gap = gaps[gaps.size() / 2];

  const double total = energy(mono);
  const double thud = energy(band(mono, march.rate, 0, 150)) / total;
  const double grit = energy(band(mono, march.rate, 2000, 0)) / total;
  constexpr size_t kSize = 4096;
  const std::vector<double> power = power_spectrum(mono, kSize);
  const size_t low = 40 * kSize / march.rate, high = 10000 * kSize / march.rate;
  size_t strongest = low;
  double all = 0;
  for (size_t k = low; k < high; ++k) {
    all += power[k];
    if (power[k] > power[strongest]) strongest = k;
  }
  double near = 0;
  for (size_t k = strongest * 85 / 100; k <= strongest * 115 / 100; ++k) near += power[k];

  auto small = [](const Wav& w, size_t c) { return band(w.channel(c), w.rate, 250, 0); };
  const double loud = measure(small(march, 0), small(march, 1), march.rate).lufs;
  const double loudest = measure(small(music, 0), small(music, 1), music.rate).short_term_max;
  std::printf(
      "%zu steps %.2f s apart (%.0f a minute); %.0f%% under 150 Hz, %.0f%% over 2 kHz, %.0f%% "
      "around %.0f Hz; on a small speaker %.1f LUFS over the music's %.1f\n",
      steps.size(), gap, 60 / gap, 100 * thud, 100 * grit, 100 * near / all,
      double(strongest) * march.rate / kSize, loud, loudest);
  EXPECT_GE(gap, 0.45);
  EXPECT_LE(gap, 0.6);
  EXPECT_GE(thud, 0.25);
  EXPECT_GE(grit, 0.125);
  EXPECT_LE(near / all, 0.2);
  EXPECT_GE(loud - loudest, 2.0);
}

// Krumhansl and Kessler's profiles of how well each pitch class fits a key,
// from its tonic up.
const double kMajorProfile[12] = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                                  2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
const double kMinorProfile[12] = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                                  2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

// The share of each pitch class (C = 0) in 55 Hz to 2 kHz, by magnitude.
std::vector<double> chroma(const std::vector<float>& mono, uint32_t rate) {
  constexpr size_t kSize = 8192;
  const std::vector<double> power = power_spectrum(mono, kSize);
  std::vector<double> share(12, 0.0);
  double all = 0;
  for (size_t k = 1; k < power.size(); ++k) {
    const double hz = double(k) * rate / kSize;
    if (hz < 55 || hz > 2000) continue;
    const long key = std::lround(12 * std::log2(hz / 440) + 69);
    share[size_t(key % 12)] += std::sqrt(power[k]);
    all += std::sqrt(power[k]);
  }
  for (double& v : share) v /= all;
  return share;
}

struct Key {
  int tonic;  // pitch class, C = 0
  bool minor;
};

// The key whose profile the pitch content follows best.
Key estimate_key(const std::vector<double>& share) {
  Key best{0, false};
  double best_r = -2;
  for (int tonic = 0; tonic < 12; ++tonic) {
    for (bool minor : {false, true}) {
      const double* profile = minor ? kMinorProfile : kMajorProfile;
      double mp = 0, ms = 0;
      for (int i = 0; i < 12; ++i) mp += profile[i] / 12, ms += share[size_t(i)] / 12;
      double sp = 0, pp = 0, ss = 0;
      for (int i = 0; i < 12; ++i) {
        const double p = profile[(i - tonic + 12) % 12] - mp, v = share[size_t(i)] - ms;
        sp += p * v, pp += p * p, ss += v * v;
      }
      const double r = sp / std::sqrt(pp * ss);
      if (r > best_r) best_r = r, best = {tonic, minor};
    }
  }
  return best;
}

// The defeat lands in D minor: the whole phrase and its last 1.4 s of sound
// read as D minor, and at the end the minor third (F) clearly outweighs the
// major one (F sharp).
TEST(SoundFiles, DefeatJingleLandsInDMinor) {
  const Wav w = read_wav("Combat_BattleLost.wav");
  ASSERT_TRUE(w.ok);
  std::vector<float> mono = w.channel(0);
  const std::vector<float> right = w.channel(1);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (mono[i] + right[i]);
  size_t end = mono.size();
  while (end > 0 && std::fabs(mono[end - 1]) < 0.003f) --end;
  const auto tail = static_cast<size_t>(1.4 * w.rate);
  ASSERT_GT(end, tail);
  const std::vector<float> last(mono.begin() + long(end - tail), mono.begin() + long(end));
  const std::vector<double> whole = chroma(mono, w.rate), ending = chroma(last, w.rate);
  const Key k = estimate_key(whole), at_end = estimate_key(ending);
  std::printf("key %d %s, at the end %d %s; minor third %.2f, major third %.2f\n", k.tonic,
              k.minor ? "minor" : "major", at_end.tonic, at_end.minor ? "minor" : "major",
              ending[5], ending[6]);
  EXPECT_EQ(k.tonic, 2);
  EXPECT_TRUE(k.minor);
  EXPECT_EQ(at_end.tonic, 2);
  EXPECT_TRUE(at_end.minor);
  EXPECT_GE(ending[5], 2 * ending[6]);
}

}  // namespace
