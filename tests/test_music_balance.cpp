// The battle music's tune against what plays under it: rendered from its two
// parts as the generator mixes them, section by section, and the finished
// file's share of low and low-mid energy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "sound_measures.h"
#include "tools/compose.h"
#include "tools/music_mix.h"
#include "wav_file.h"

namespace {

using namespace sound_test;

double key_hz(int key) { return 440 * std::pow(2.0, (key - 69) / 12.0); }

// One channel of interleaved stereo from `from` to `to` seconds.
std::vector<float> span(const Pcm& pcm, size_t c, double from, double to) {
  const auto first = static_cast<size_t>(from * pcm.rate);
  const size_t last = std::min(pcm_frames(pcm), static_cast<size_t>(to * pcm.rate));
  std::vector<float> out;
  for (size_t i = first; i < last; ++i) out.push_back(pcm.samples[2 * i + c]);
  return out;
}

// In every section the tune holds at least level with the accompaniment in
// the band of its own fundamentals (a third either side), where the ear has
// to pick it out.
TEST(MusicBalance, TheTuneCarriesInEverySection) {
  MusicParts parts;
  ASSERT_TRUE(render_music_parts(&parts));
  const std::vector<MusicSection> sections = music_sections();
  ASSERT_FALSE(sections.empty());
  for (const MusicSection& s : sections) {
    const double low = key_hz(s.lowest_key) / std::pow(2.0, 1 / 3.0);
    const double high = key_hz(s.highest_key) * std::pow(2.0, 1 / 3.0);
    double lead = 0, rest = 0;
    for (size_t c = 0; c < 2; ++c) {
      lead += energy(band(span(parts.lead, c, s.start, s.end), 44100, low, high));
      rest += energy(band(span(parts.accompaniment, c, s.start, s.end), 44100, low, high));
    }
    const Level l =
        measure(span(parts.lead, 0, s.start, s.end), span(parts.lead, 1, s.start, s.end), 44100);
    const Level a = measure(span(parts.accompaniment, 0, s.start, s.end),
                            span(parts.accompaniment, 1, s.start, s.end), 44100);
    const double in_band = 10 * std::log10(lead / rest);
    std::printf("%5.1f-%5.1f s: tune %+5.1f LU over the rest, %+5.1f dB in %4.0f-%4.0f Hz\n",
                s.start, s.end, l.lufs - a.lufs, in_band, low, high);
    EXPECT_GE(in_band, 0.0) << "section from " << s.start << " s";
  }
}

// The low-mid build-up that muddied the whole is trimmed, and the opening no
// longer sits on its bass.
TEST(MusicBalance, LowMidBuildUpTrimmed) {
  const Wav music = read_wav("CROSS_OR_CROWN.wav");
  ASSERT_TRUE(music.ok);
  std::vector<float> mono = music.channel(0);
  const std::vector<float> right = music.channel(1);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (mono[i] + right[i]);
  const double low_mid = energy(band(mono, music.rate, 200, 500)) / energy(mono);
  const std::vector<float> opening(mono.begin(), mono.begin() + long(19.2 * music.rate));
  const double opening_low = energy(band(opening, music.rate, 0, 200)) / energy(opening);
  std::printf("200-500 Hz %.0f%% of the music; under 200 Hz %.0f%% of its opening\n", 100 * low_mid,
              100 * opening_low);
  EXPECT_LE(low_mid, 0.25);
  EXPECT_LE(opening_low, 0.32);
}

}  // namespace
