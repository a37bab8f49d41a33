// The game's sounds played together through the game's own mixer: with any
// effect over the music's loudest bars, and with the sounds the game starts
// at once, the output's true peak (four times oversampled) stays under
// -1 dBTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/audio.h"
#include "sound/dsound.h"
#include "sound_measures.h"
#include "wav_file.h"

using namespace sound_test;

namespace {

constexpr double kCeiling = -1.0;  // dBTP
constexpr int kFlags =
    plat::DSBCAPS_CTRLFREQUENCY | plat::DSBCAPS_CTRLPAN | plat::DSBCAPS_CTRLVOLUME;

class SoundMix : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_audio_output_enabled(false);
    DSound_Reset_Module();
    ASSERT_EQ(DSound_Init(), 1);
  }
  void TearDown() override { DSound_Reset_Module(); }

  // Starts a loaded sound `frame` frames into its samples.
  static void start(int id, size_t frame, bool loop) {
    plat::SoundBuffer* b = sound_fx[id].sound_buffer;
    const uint32_t block = plat::buffer_info(b).format.block_align;
    ASSERT_EQ(plat::buffer_set_current_position(b, static_cast<uint32_t>(frame) * block), 0);
    ASSERT_EQ(plat::buffer_play(b, 0, 0, loop ? plat::DSBPLAY_LOOPING : 0), 0);
  }

  static std::vector<float> render(size_t frames) {
    std::vector<float> out(2 * frames);
    plat::mix_render(lpds, out.data(), static_cast<int>(frames));
    return out;
  }
};

// A sample of a sound: its frame, its channel and its value.
struct Peak {
  size_t frame, channel;
  float value;
};

// The `count` largest samples of frames [from, to), at least 10 ms apart.
std::vector<Peak> largest(const Wav& w, size_t from, size_t to, size_t count) {
  std::vector<Peak> all;
  for (size_t i = from; i < to; ++i)
    for (size_t c = 0; c < w.channels; ++c)
      all.push_back({i, c, w.samples[i * w.channels + c] / 32768.0f});
  std::sort(all.begin(), all.end(),
            [](const Peak& a, const Peak& b) { return std::fabs(a.value) > std::fabs(b.value); });
  std::vector<Peak> out;
  for (const Peak& p : all) {
    if (out.size() == count) break;
    bool apart = true;
    for (const Peak& q : out)
      apart = apart && (p.frame > q.frame ? p.frame - q.frame : q.frame - p.frame) > w.rate / 100;
    if (apart) out.push_back(p);
  }
  return out;
}

// The sample of the effect furthest toward `sign` in the channel the music
// reaches it in (a mono effect plays its one channel in both).
Peak loudest_toward(const Wav& effect, size_t channel, float sign) {
  Peak best{0, channel, 0};
  const size_t c = std::min<size_t>(channel, effect.channels - 1u);
  for (size_t i = 0; i < effect.frames(); ++i) {
    const float v = effect.samples[i * effect.channels + c] / 32768.0f;
    if (v * sign > best.value * sign) best = {i, channel, v};
  }
  return best;
}

// The music's bars (2.4 s) that are loudest and that hold its highest peak.
std::vector<size_t> loudest_bars(const Wav& music) {
  const size_t bar = music.rate * 12 / 5;
  size_t loudest = 0, peakiest = 0;
  double most = -HUGE_VAL, highest = 0;
  const std::vector<float> left = music.channel(0), right = music.channel(1);
  for (size_t at = 0; at + bar <= music.frames(); at += bar) {
    const Level l = measure(
        std::vector<float>(left.begin() + long(at), left.begin() + long(at + bar)),
        std::vector<float>(right.begin() + long(at), right.begin() + long(at + bar)), music.rate);
    if (l.lufs > most) most = l.lufs, loudest = at;
    if (l.true_peak > highest) highest = l.true_peak, peakiest = at;
  }
  return {loudest, peakiest};
}

const char* const kEffects[] = {"Combat_Skirmish.wav", "Unit_ArmyMove.wav", "Unit_ArmySelected.wav",
                                "Combat_BattleWon.wav", "Combat_BattleLost.wav"};

// Each effect's loudest sample laid on each of the music's largest ones in
// its loudest bars, with the same sign, so the two add up as they can at
// worst: still under the ceiling.
TEST_F(SoundMix, AnEffectOnTheMusicsLoudestBarsStaysUnderTheCeiling) {
  const Wav music = read_wav("CROSS_OR_CROWN.wav");
  ASSERT_TRUE(music.ok);
  const int music_id = DSound_Load_WAV("CROSS_OR_CROWN.wav", kFlags);
  ASSERT_GE(music_id, 0);
  constexpr size_t kWindow = 2048;
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const Wav effect = read_wav(name);
    const int id = DSound_Load_WAV(name, kFlags);
    ASSERT_GE(id, 0);
    double worst = -HUGE_VAL;
    for (size_t bar : loudest_bars(music)) {
      for (const Peak& m : largest(music, bar, bar + music.rate * 12 / 5, 6)) {
        const Peak e = loudest_toward(effect, m.channel, m.value > 0 ? 1.0f : -1.0f);
        // From a little before the two peaks meet, or from the effect's start.
        const size_t lead = std::min<size_t>(e.frame, kWindow / 2);
        DSound_Stop_All_Sounds();
        start(music_id, m.frame - lead, true);
        start(id, e.frame - lead, false);
        worst = std::max(worst, true_peak_db(render(kWindow), music.rate));
      }
    }
    std::printf("%-22s over the music's loudest bars: %.2f dBTP at worst\n", name, worst);
    EXPECT_LE(worst, kCeiling);
  }
}

// The last blow's clash and the victory fanfare start in the same frame.
TEST_F(SoundMix, TheLastBlowAndTheFanfareStayUnderTheCeiling) {
  const int clash = DSound_Load_WAV("Combat_Skirmish.wav", kFlags);
  const int fanfare = DSound_Load_WAV("Combat_BattleWon.wav", kFlags);
  ASSERT_GE(clash, 0);
  ASSERT_GE(fanfare, 0);
  start(clash, 0, false);
  start(fanfare, 0, false);
  const double peak = true_peak_db(render(plat::kMixRate), plat::kMixRate);
  std::printf("the last blow and the fanfare: %.2f dBTP\n", peak);
  EXPECT_LE(peak, kCeiling);
}

}  // namespace
