// The sound device's mixer, rendered into arrays without an output stream.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/resample_kernel.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_audio_output_enabled(false);
    ASSERT_EQ(plat::sound_device_create(&device_), plat::DS_OK);
  }
  void TearDown() override { plat::sound_device_release(device_); }

  // A buffer with every control, filled with `bytes`.
  plat::SoundBuffer* make(int rate, int channels, int bits, const std::vector<uint8_t>& bytes,
                          uint32_t caps = 0xE0) {
    plat::WaveFormat f{plat::WAVE_FORMAT_PCM,
                       static_cast<uint16_t>(channels),
                       static_cast<uint32_t>(rate),
                       0,
                       0,
                       static_cast<uint16_t>(bits),
                       0};
    plat::SoundBufferDesc d{36, caps, static_cast<uint32_t>(bytes.size()), 0, &f, {}};
    plat::SoundBuffer* b = nullptr;
    EXPECT_EQ(plat::sound_device_create_buffer(device_, &d, &b), plat::DS_OK);
    void *r1, *r2;
    uint32_t n1, n2;
    EXPECT_EQ(plat::buffer_lock(b, 0, d.buffer_bytes, &r1, &n1, &r2, &n2, 0), plat::DS_OK);
    std::memcpy(r1, bytes.data(), n1);
    plat::buffer_unlock(b, r1, n1, r2, n2);
    return b;
  }

  std::vector<float> render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    plat::mix_render(device_, out.data(), frames);
    return out;
  }

  plat::SoundDevice* device_ = nullptr;
};

std::vector<uint8_t> pcm16(const std::vector<float>& samples) {
  std::vector<uint8_t> bytes;
  for (float s : samples) {
    const auto v = static_cast<uint16_t>(static_cast<int16_t>(std::lrint(s * 32767)));
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  return bytes;
}

// 441 Hz at the output rate: exactly 100 samples a period.
std::vector<float> tone(int frames, float amplitude) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    s[static_cast<size_t>(i)] = amplitude * std::sin(2 * kPi * i / 100);
  return s;
}

float decoded(float s) { return static_cast<float>(std::lrint(s * 32767)) / 32768.0f; }

// Amplitude of the left channel's component at `hz`, under a Blackman-Harris
// window so that a strong tone does not leak onto a weak one far away.
double level_at(const std::vector<float>& mix, double hz) {
  const size_t n = mix.size() / 2;
  double re = 0, im = 0, weight = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / (n - 1);
    const double w =
        0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
    const double phase = 2 * kPi * hz * i / plat::kMixRate;
    re += w * mix[2 * i] * std::cos(phase);
    im += w * mix[2 * i] * std::sin(phase);
    weight += w;
  }
  return 2 * std::hypot(re, im) / weight;
}

TEST_F(Mixer, KnownToneAtVolumeAndPan) {
  struct Case {
    int32_t volume, pan;
    double left, right;  // expected linear gains
  };
  const Case cases[] = {
      {0, 0, 1.0, 1.0},
      {-600, 0, 0.501187, 0.501187},
      {-600, 1000, 0.501187 * 0.316228, 0.501187},
      {0, -2000, 1.0, 0.1},
      {-10000, 0, 0.0, 0.0},
  };
  const std::vector<float> s = tone(1000, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    plat::SoundBuffer* b = make(plat::kMixRate, 1, 16, pcm16(s));
    ASSERT_EQ(plat::buffer_set_volume(b, c.volume), plat::DS_OK);
    ASSERT_EQ(plat::buffer_set_pan(b, c.pan), plat::DS_OK);
    plat::buffer_play(b, 0, 0, 0);
    const std::vector<float> out = render(1000);
    for (size_t i = 0; i < 1000; ++i) {
      ASSERT_NEAR(out[2 * i], decoded(s[i]) * c.left, 1e-5) << i;
      ASSERT_NEAR(out[2 * i + 1], decoded(s[i]) * c.right, 1e-5) << i;
    }
    plat::buffer_release(b);
  }
}

// Playing at another rate resamples through the band-limited filter: the mix
// is what the plain reference filter gives for the buffer's samples, with
// silence around a single play and the samples repeating around a loop.
TEST_F(Mixer, FrequencyResamplesThroughTheFilter) {
  struct Case {
    uint32_t rate;
    bool loop;
    double tolerance;  // positions between the table's phases are rounded
  };
  const Case cases[] = {
      {22050, false, 1e-5},          {11025, true, 1e-5},  {30011, true, 2e-3},
      {plat::kMixRate, false, 1e-6}, {96000, false, 1e-4}, {200000, true, 1e-4},
  };
  // Tones up to 0.4 of the slowest rate, the loop a whole number of periods.
  std::vector<float> s(330);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.3f * std::sin(2 * kPi * i / 110) + 0.2f * std::sin(2 * kPi * i * 4 / 11);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << (c.loop ? " looped" : " once"));
    plat::SoundBuffer* b = make(plat::kMixRate, 1, 16, pcm16(s));
    ASSERT_EQ(plat::buffer_set_frequency(b, c.rate), plat::DS_OK);
    plat::buffer_play(b, 0, 0, c.loop ? plat::DSBPLAY_LOOPING : 0);
    const int frames = 1500;
    const std::vector<float> out = render(frames);

    const uint64_t step = (uint64_t{c.rate} << 32) / plat::kMixRate;
    constexpr int kPad = 400;
    std::vector<float> src(s.size() + 2 * kPad + size_t(frames) * c.rate / plat::kMixRate + 1);
    for (size_t j = 0; j < src.size(); ++j) {
      const auto at = static_cast<int64_t>(j) - kPad;
      const auto n = static_cast<int64_t>(s.size());
      if (c.loop) src[j] = decoded(s[size_t((at % n + n) % n)]);
      if (!c.loop && at >= 0 && at < n) src[j] = decoded(s[size_t(at)]);
    }
    std::vector<float> expected(frames);
    plat::resample_reference(src.data(), uint64_t{kPad} << 32, step, frames, expected.data());
    const uint64_t heard = c.loop ? frames : ((uint64_t{s.size()} << 32) + step - 1) / step;
    for (size_t i = 0; i < size_t(frames); ++i) {
      const float want = i < heard ? expected[i] : 0.0f;
      ASSERT_NEAR(out[2 * i], want, c.tolerance) << i;
      ASSERT_EQ(out[2 * i + 1], out[2 * i]) << i;
    }
    uint32_t status = 0;
    plat::buffer_get_status(b, &status);
    EXPECT_EQ(status != 0, c.loop);
    // Frequency 0 puts the buffer's own rate back.
    ASSERT_EQ(plat::buffer_set_frequency(b, 0), plat::DS_OK);
    EXPECT_EQ(plat::buffer_info(b).frequency, static_cast<uint32_t>(plat::kMixRate));
    plat::buffer_release(b);
  }
}

// The fast kernel against the reference over steps on both sides of the
// output rate and every fraction of a frame.
TEST(ResampleKernel, FastMatchesTheReference) {
  std::vector<float> src(4000);
  uint32_t seed = 12345;
  for (float& v : src) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<float>(seed >> 8) / float(1 << 24) - 0.5f;
  }
  struct Case {
    double ratio;
    uint32_t fraction;  // where the first position lies past a frame
    double tolerance;
  };
  // Noise is the worst case for a position between the table's phases, which
  // is rounded up to 1/1024 of a frame.
  const Case cases[] = {{0.25, 0, 1e-5},          {0.5, 0x80000000u, 1e-5},
                        {0.5, 0x9E3779B9u, 2e-3}, {0.61803, 0, 2e-3},
                        {1.0, 0x12345678u, 2e-3}, {1.00001, 0, 2e-3},
                        {1.5, 0x9E3779B9u, 2e-3}, {4.5, 0, 1e-5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ratio << " from " << c.fraction);
    const auto step = static_cast<uint64_t>(c.ratio * 4294967296.0);
    const int reach = plat::resample_reach(step);
    const int frames = static_cast<int>((src.size() - 2 * reach - 2) / c.ratio) - 1;
    const uint64_t pos = (uint64_t(reach - 1) << 32) + c.fraction;
    std::vector<float> fast(frames), slow(frames);
    plat::resample(src.data(), pos, step, frames, fast.data());
    plat::resample_reference(src.data(), pos, step, frames, slow.data());
    for (int i = 0; i < frames; ++i) ASSERT_NEAR(fast[i], slow[i], c.tolerance) << i;
  }
}

// A 6 kHz tone played from 22,050 samples a second: the mix keeps the tone
// and holds its image across the source's Nyquist frequency (at 16,050 Hz)
// far down; linear interpolation leaves that image only about 13 dB down. A
// 30 kHz tone played from 96,000 samples a second is kept out of the output
// instead of folding down to 14,100 Hz.
TEST_F(Mixer, ImagesAndFoldOverAreFarDown) {
  struct Case {
    int rate;
    double tone, probe;
    bool heard;  // whether the tone itself is within the output's range
  };
  const Case cases[] = {{22050, 6000, 16050, true}, {96000, 30000, 14100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // A whole number of periods: the loop is seamless.
    std::vector<float> s(static_cast<size_t>(c.rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * kPi * c.tone * i / c.rate);
    plat::SoundBuffer* b = make(c.rate, 1, 16, pcm16(s));
    plat::buffer_play(b, 0, 0, plat::DSBPLAY_LOOPING);
    render(1000);
    const std::vector<float> out = render(16384);
    if (c.heard) {
      EXPECT_NEAR(20 * std::log10(level_at(out, c.tone) / 0.5), 0.0, 0.2);
    }
    EXPECT_LT(20 * std::log10(level_at(out, c.probe) / 0.5), -50.0);
    plat::buffer_release(b);
  }
}

TEST_F(Mixer, EachPcmFormatDecodes) {
  struct Case {
    int channels, bits;
    std::vector<uint8_t> frame;
    float left, right;
  };
  const Case cases[] = {
      {1, 8, {192}, 0.5f, 0.5f},
      {2, 8, {192, 96}, 0.5f, -0.25f},
      {1, 16, {0x00, 0x40}, 0.5f, 0.5f},
      {2, 16, {0x00, 0x40, 0x00, 0xE0}, 0.5f, -0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 64; ++i) bytes.insert(bytes.end(), c.frame.begin(), c.frame.end());
    plat::SoundBuffer* b = make(plat::kMixRate, c.channels, c.bits, bytes);
    plat::buffer_play(b, 0, 0, 0);
    const std::vector<float> out = render(64);
    for (size_t i = 0; i < 64; ++i) {
      ASSERT_FLOAT_EQ(out[2 * i], c.left);
      ASSERT_FLOAT_EQ(out[2 * i + 1], c.right);
    }
    plat::buffer_release(b);
  }
}

TEST_F(Mixer, LoopRepeatsAndSinglePlayEnds) {
  const std::vector<float> s = tone(100, 0.5f);
  plat::SoundBuffer* looped = make(plat::kMixRate, 1, 16, pcm16(s));
  plat::buffer_play(looped, 0, 0, plat::DSBPLAY_LOOPING);
  std::vector<float> out = render(250);
  for (size_t i = 0; i < 250; ++i) ASSERT_NEAR(out[2 * i], decoded(s[i % 100]), 1e-6);
  uint32_t status = 0;
  plat::buffer_get_status(looped, &status);
  EXPECT_EQ(status, plat::DSBSTATUS_PLAYING | plat::DSBSTATUS_LOOPING);
  plat::buffer_release(looped);

  plat::SoundBuffer* once = make(plat::kMixRate, 1, 16, pcm16(s));
  plat::buffer_play(once, 0, 0, 0);
  out = render(250);
  for (size_t i = 100; i < 250; ++i) ASSERT_EQ(out[2 * i], 0.0f);
  plat::buffer_get_status(once, &status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(plat::buffer_info(once).play_position, 0u);
}

TEST_F(Mixer, DuplicatesShareSamplesButPlayApart) {
  const std::vector<float> s = tone(300, 0.25f);
  plat::SoundBuffer* original = make(plat::kMixRate, 1, 16, pcm16(s));
  plat::SoundBuffer* copy = nullptr;
  ASSERT_EQ(plat::sound_device_duplicate_buffer(device_, original, &copy), plat::DS_OK);
  plat::buffer_play(original, 0, 0, 0);
  render(50);
  plat::buffer_play(copy, 0, 0, 0);
  plat::buffer_set_volume(copy, -600);
  const std::vector<float> out = render(100);
  for (size_t i = 0; i < 100; ++i) {
    ASSERT_NEAR(out[2 * i], decoded(s[i + 50]) + 0.501187f * decoded(s[i]), 1e-5);
  }
  // The samples outlive the buffer they were loaded into.
  plat::buffer_release(original);
  plat::buffer_set_volume(copy, 0);
  const std::vector<float> rest = render(100);
  for (size_t i = 0; i < 100; ++i) ASSERT_NEAR(rest[2 * i], decoded(s[i + 100]), 1e-5);
}

TEST_F(Mixer, ManyLoudSoundsAreLimitedNotClipped) {
  const std::vector<float> s = tone(1000, 0.9f);
  std::vector<plat::SoundBuffer*> buffers;
  for (int i = 0; i < 24; ++i) {
    buffers.push_back(make(plat::kMixRate, 1, 16, pcm16(s)));
    plat::buffer_play(buffers.back(), 0, 0, plat::DSBPLAY_LOOPING);
  }
  const std::vector<float> out = render(4000);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);
  // Past the first attack the waveform keeps its shape: the output is the sum
  // scaled down, not a sum cut flat at full scale.
  const float gain = out[2 * 3025] / (24 * decoded(s[25]));
  for (size_t i = 3000; i < 4000; ++i) {
    ASSERT_NEAR(out[2 * i], 24 * decoded(s[i % 1000]) * gain, 0.02) << i;
  }
}

TEST_F(Mixer, ControlsRefuseValuesOutOfRangeOrWithoutTheirCapability) {
  plat::SoundBuffer* b = make(22050, 1, 8, std::vector<uint8_t>(64, 128));
  struct Case {
    const char* what;
    int32_t result, expected;
  };
  const Case cases[] = {
      {"volume 0", plat::buffer_set_volume(b, 0), plat::DS_OK},
      {"volume -10000", plat::buffer_set_volume(b, -10000), plat::DS_OK},
      {"volume 30", plat::buffer_set_volume(b, 30), plat::DSERR_INVALIDPARAM},
      {"volume -10001", plat::buffer_set_volume(b, -10001), plat::DSERR_INVALIDPARAM},
      {"pan 10000", plat::buffer_set_pan(b, 10000), plat::DS_OK},
      {"pan -10001", plat::buffer_set_pan(b, -10001), plat::DSERR_INVALIDPARAM},
      {"frequency 100", plat::buffer_set_frequency(b, 100), plat::DS_OK},
      {"frequency 99", plat::buffer_set_frequency(b, 99), plat::DSERR_INVALIDPARAM},
      {"frequency 200001", plat::buffer_set_frequency(b, 200001), plat::DSERR_INVALIDPARAM},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;

  plat::SoundBuffer* plain = make(22050, 1, 8, std::vector<uint8_t>(64, 128), 0);
  EXPECT_EQ(plat::buffer_set_volume(plain, 0), plat::DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plat::buffer_set_pan(plain, 0), plat::DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plat::buffer_set_frequency(plain, 22050), plat::DSERR_CONTROLUNAVAIL);
}

TEST_F(Mixer, BufferCreationRefusesWhatItCannotPlay) {
  struct Case {
    const char* what;
    uint16_t tag, channels, bits;
    uint32_t rate, bytes;
  };
  const Case cases[] = {
      {"compressed", 2, 1, 8, 11025, 64},
      {"no channels", 1, 0, 8, 11025, 64},
      {"three channels", 1, 3, 8, 11025, 64},
      {"24 bits", 1, 1, 24, 11025, 64},
      {"rate 50", 1, 1, 8, 50, 64},
      {"two bytes", 1, 1, 8, 11025, 2},
      {"too large", 1, 1, 8, 11025, plat::DSBSIZE_MAX + 1},
  };
  for (const Case& c : cases) {
    plat::WaveFormat f{c.tag, c.channels, c.rate, 0, 0, c.bits, 0};
    plat::SoundBufferDesc d{36, 0, c.bytes, 0, &f, {}};
    plat::SoundBuffer* b = nullptr;
    EXPECT_LT(plat::sound_device_create_buffer(device_, &d, &b), 0) << c.what;
    EXPECT_EQ(b, nullptr) << c.what;
  }
}

TEST_F(Mixer, LockFromTheWriteCursorWrapsRound) {
  plat::SoundBuffer* b = make(plat::kMixRate, 1, 16, std::vector<uint8_t>(200, 0));
  ASSERT_EQ(plat::buffer_set_current_position(b, 120), plat::DS_OK);
  void *r1, *r2;
  uint32_t n1, n2;
  ASSERT_EQ(plat::buffer_lock(b, 0, 200, &r1, &n1, &r2, &n2, plat::DSBLOCK_FROMWRITECURSOR),
            plat::DS_OK);
  EXPECT_EQ(n1, 80u);
  EXPECT_EQ(n2, 120u);
  EXPECT_EQ(static_cast<uint8_t*>(r1) - static_cast<uint8_t*>(r2), 120);
  EXPECT_EQ(plat::buffer_unlock(b, r1, n1, r2, n2), plat::DS_OK);
  EXPECT_LT(plat::buffer_lock(b, 0, 201, &r1, &n1, &r2, &n2, 0), 0);
}

}  // namespace
