// Sound slots: loading WAVE files, playing, adjusting and releasing them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/dsound.h"
#include "sound/wav_reader.h"
#include "tests/wav_bytes.h"

namespace {

// Each test starts from a reset, freshly started module with an empty slot table; the WAVE files
// the tests write all go into one temporary directory shared by the whole suite.
class DSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Output is switched off before any test runs, so the mix is seen only through render below.
    plat::set_audio_output_enabled(false);
    char pattern[] = "/tmp/thalryn_dsound_XXXXXX";
    // mkdtemp fills in the six X's of this writable array and returns it, so every run writes into
    // a fresh directory of its own.
    dir_ = mkdtemp(pattern);
  }
  static void TearDownTestSuite() {
    // The module is reset once more, so no sound loaded by the last test outlives the suite.
    DSound_Reset_Module();
    std::filesystem::remove_all(dir_);
  }
  void SetUp() override {
    // Reset, then start: slots fill again from 0 in every test, and the ASSERT stops a test at
    // once if no device could be made.
    DSound_Reset_Module();
    ASSERT_EQ(DSound_Init(), 1);
  }

  // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void.
  // Writing under a name already used replaces that file, which the loops below rely on.
  static std::string file(const std::string& name, const WavLayout& layout) {
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(write_file(path, wav_bytes(layout)));
    return path;
  }
  static std::string plain(const std::string& name = "plain.wav") {
    WavLayout layout;
    // Sixty-four one-byte samples in the layout's defaults, which load as 64 bytes at 11,025 Hz.
    layout.samples.assign(64, 200);
    return file(name, layout);
  }

  std::vector<float> render(int frames) {
    // Two floats per frame, left then right, so frame i is read at out[2 * i] and out[2 * i + 1].
    // Each call also moves every playing sound on by `frames`.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    plat::mix_render(lpds, out.data(), frames);
    return out;
  }

  // Set once in SetUpTestSuite and removed in TearDownTestSuite.
  static std::string dir_;
};
std::string DSound::dir_;

TEST_F(DSound, LoadsTakeSlotsInOrderAndFailuresTakeNone) {
  const std::string good = plain();
  // Slots are handed out lowest first; a failed load returns -1 and takes none, so the next good
  // load gets slot 2.
  EXPECT_EQ(DSound_Load_WAV(good.c_str(), 224), 0);
  EXPECT_EQ(DSound_Load_WAV(good.c_str(), 224), 1);
  EXPECT_EQ(DSound_Load_WAV((dir_ + "/missing.wav").c_str(), 224), -1);
  EXPECT_EQ(sound_fx[2].state, SOUND_SLOT_EMPTY);
  EXPECT_EQ(DSound_Load_WAV(good.c_str(), 224), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sound_fx[i].state, SOUND_SLOT_LOADED);
    EXPECT_EQ(sound_fx[i].slot_id, i);
    EXPECT_EQ(sound_fx[i].sample_rate, 11025);
    EXPECT_EQ(sound_fx[i].data_size, 64);
  }
  // The fixed capability bits join the caller's.
  EXPECT_EQ(plat::buffer_info(sound_fx[0].sound_buffer).caps, 0xEAu);
}

TEST_F(DSound, LoadRefusesWhatIsNotPlainPcmWave) {
  struct Case {
    const char* what;
    WavLayout layout;
  };
  std::vector<Case> cases;
  // Each case starts from 64 samples of 128 and applies one change. The generic lambda takes any
  // callable that edits a WavLayout.
  auto add = [&](const char* what, auto change) {
    WavLayout s;
    s.samples.assign(64, 128);
    change(s);
    cases.push_back({what, s});
  };
  add("another form type", [](WavLayout& s) { s.form = "AVI "; });
  add("no format chunk", [](WavLayout& s) { s.fmt_chunk = false; });
  add("compressed format", [](WavLayout& s) { s.tag = 2; });
  add("no data chunk", [](WavLayout& s) { s.data_chunk = false; });
  add("format chunk past the end", [](WavLayout& s) {
    s.data_chunk = false;
    s.fmt_declared = 4000;
  });
  add("no channels", [](WavLayout& s) { s.channels = 0; });
  add("24-bit samples", [](WavLayout& s) { s.bits = 24; });
  add("empty data", [](WavLayout& s) { s.samples.clear(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case writes over the same file; after each refusal slot 0 must still be empty and hold
    // no buffer.
    EXPECT_EQ(DSound_Load_WAV(file("bad.wav", c.layout).c_str(), 224), -1);
    EXPECT_EQ(sound_fx[0].state, SOUND_SLOT_EMPTY);
    EXPECT_EQ(sound_fx[0].sound_buffer, nullptr);
  }
  // Too short for the 18 format bytes, and not a RIFF file at all.
  const std::string tiny = dir_ + "/tiny.wav";
  write_file(tiny, {'R', 'I', 'F', 'F', 16, 0, 0, 0, 'W', 'A', 'V', 'E',
                    'f', 'm', 't', ' ', 4,  0, 0, 0, 1,   0,   1,   0});
  EXPECT_EQ(DSound_Load_WAV(tiny.c_str(), 224), -1);
  const std::string text = dir_ + "/text.wav";
  write_file(text, {'h', 'e', 'l', 'l', 'o'});
  EXPECT_EQ(DSound_Load_WAV(text.c_str(), 224), -1);
  // A directory and a null path are refused like a bad file.
  EXPECT_EQ(DSound_Load_WAV(dir_.c_str(), 224), -1);
  EXPECT_EQ(DSound_Load_WAV(nullptr, 224), -1);
}

TEST_F(DSound, FormatChunkOfSixteenOrEighteenBytesAndOneAfterAnotherChunk) {
  for (uint32_t size : {16u, 18u}) {
    WavLayout s;
    s.fmt_size = size;
    s.samples.assign(10, 128);
    // No capability bits are asked for; a return of 0 or more is enough, since the second file
    // takes the next slot.
    EXPECT_GE(DSound_Load_WAV(file("fmt.wav", s).c_str(), 0), 0) << size;
  }
  WavLayout s;
  // A chunk before the format chunk has to be stepped over.
  s.chunk_before_fmt = "LIST";
  s.samples.assign(10, 128);
  EXPECT_GE(DSound_Load_WAV(file("list.wav", s).c_str(), 0), 0);
}

// The format record is read only as far as its chunk goes: nothing of the
// chunk after it leaks in, and a chunk too short for the PCM fields is no
// PCM format.
TEST(WavReader, ReadsTheFormatNoFurtherThanItsChunk) {
  const struct {
    uint32_t fmt_size, declared;
    int result;
  } cases[] = {{16, 0, 1}, {18, 0, 1}, {16, 14, 0}, {16, 8, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fmt_size) + " bytes declared as " + std::to_string(c.declared));
    WavLayout s;
    s.fmt_size = c.fmt_size;
    s.fmt_declared = c.declared;
    s.samples.assign(10, 128);
    const std::vector<uint8_t> bytes = wav_bytes(s);
    // Read_WAV is driven from memory here, so the slot table plays no part.
    plat::MmioFile* f = plat::mmio_open_memory(bytes.data(), bytes.size());
    WAV_CONTENTS_TYP wav{};
    EXPECT_EQ(Read_WAV(f, &wav), c.result);
    plat::mmio_close(f, 0);
    if (c.result) {
      EXPECT_EQ(wav.format.extra_size, 0) << "not taken from the data chunk's id";
    }
  }
}

// Each file plays in its own format: a 22,050 Hz 16-bit stereo ramp comes out
// at half a sample per output frame with its channels apart, and an
// 11,025 Hz 8-bit mono file at a quarter (the frames in between come from the
// resampling filter).
TEST_F(DSound, BuffersKeepTheFilesOwnFormat) {
  WavLayout s;
  s.rate = 22050;
  s.bits = 16;
  s.channels = 2;
  for (int i = 0; i < 100; ++i) {
    // One frame is a 16-bit left sample of i * 100 and a right one of -i * 100, little-endian.
    put_le(&s.samples, static_cast<uint16_t>(i * 100), 2);
    put_le(&s.samples, static_cast<uint16_t>(-i * 100), 2);
  }
  const int stereo = DSound_Load_WAV(file("stereo.wav", s).c_str(), 224);
  ASSERT_GE(stereo, 0);
  EXPECT_EQ(sound_fx[stereo].sample_rate, 22050);
  DSound_Play(stereo, 0, 0, 0, 0);
  std::vector<float> out = render(100);
  for (size_t i = 0; i < 100; i += 2) {
    // Only even output frames fall on a source frame. At i = 10 that is source frame 5, whose left
    // sample of 500 mixes to 500 / 32768.
    ASSERT_NEAR(out[2 * i], i * 50 / 32768.0, 1e-6);
    ASSERT_NEAR(out[2 * i + 1], -(i * 50.0) / 32768.0, 1e-6);
  }
  // Stopped so that only the mono file sounds in the next render.
  DSound_Stop_Sound(stereo);

  WavLayout m;
  // Unsigned 8-bit samples centred on 128, so 128 + i mixes to i / 128. Output frame 8 is source
  // frame 2, giving 2 / 128.
  for (int i = 0; i < 50; ++i) m.samples.push_back(static_cast<uint8_t>(128 + i));
  const int mono = DSound_Load_WAV(file("mono.wav", m).c_str(), 224);
  DSound_Play(mono, 0, 0, 0, 0);
  out = render(100);
  for (size_t i = 0; i < 100; i += 4) ASSERT_NEAR(out[2 * i], (i / 4.0) / 128.0, 1e-6);
}

// Samples made in memory load as a file's would, played as given; a null or
// empty block, or a channel count the buffers do not take, gets no slot.
TEST_F(DSound, SamplesFromMemoryLoadAsAFilesWould) {
  const int16_t samples[] = {1000, -1000, 2000, -2000, 3000, -3000};
  // Three stereo frames of two bytes per sample make the 12 bytes checked below. At 44,100 Hz each
  // output frame is one input frame.
  const int id = DSound_Load_PCM16(samples, 3, 2, 44100, 224);
  ASSERT_GE(id, 0);
  EXPECT_EQ(sound_fx[id].sample_rate, 44100);
  EXPECT_EQ(sound_fx[id].data_size, 12);
  DSound_Play(id, 0, 0, 0, 0);
  const std::vector<float> out = render(3);
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(out[i], samples[i] / 32768.0, 1e-6) << i;
  struct Bad {
    const int16_t* samples;
    int frames, channels, rate;
  };
  // A null block, zero or negative frames, three channels and a rate of 0 must each be refused.
  for (const Bad& b :
       {Bad{nullptr, 3, 2, 44100}, Bad{samples, 0, 2, 44100}, Bad{samples, -1, 1, 44100},
        Bad{samples, 2, 3, 44100}, Bad{samples, 3, 1, 0}})
    EXPECT_EQ(DSound_Load_PCM16(b.samples, b.frames, b.channels, b.rate, 224), -1);
  // The slot after the good load stays empty, so none of the five refusals took one.
  EXPECT_EQ(sound_fx[id + 1].state, SOUND_SLOT_EMPTY) << "a refused load took a slot";
}

// A file shorter than its data chunk declares loads the samples it has: the
// buffer is sized by them, never by the claim (a 48-byte file claiming 256 MiB
// once made us allocate all of it).
TEST_F(DSound, FileShorterThanItsDataChunkHoldsWhatIsThere) {
  const struct {
    uint32_t declared;
    size_t present;
  } cases[] = {{4000, 100}, {0x0FFFFFFF, 4}, {0xFFFFFFFF, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.declared);
    WavLayout s;
    s.samples.assign(c.present, 255);
    s.declared_data = c.declared;
    const int id = DSound_Load_WAV(file("short.wav", s).c_str(), 224);
    ASSERT_GE(id, 0);
    EXPECT_EQ(sound_fx[id].data_size, static_cast<int32_t>(c.present));
    EXPECT_EQ(plat::buffer_info(sound_fx[id].sound_buffer).bytes, c.present);
  }
  // The 100 samples play, then the sound ends.
  ASSERT_EQ(DSound_Set_Freq(0, plat::kMixRate), 1);
  DSound_Play(0, 0, 0, 0, 0);
  const std::vector<float> out = render(300);
  EXPECT_NEAR(out[2 * 50], 127 / 128.0, 1e-6);
  for (size_t i = 101; i < 300; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
  // Once the samples run out, the status no longer has the playing bit.
  EXPECT_EQ(DSound_Status_Sound(0) & plat::DSBSTATUS_PLAYING, 0);
}

TEST_F(DSound, DeleteFreesTheBufferButKeepsTheSlot) {
  const std::string good = plain();
  for (int i = 0; i < 4; ++i) DSound_Load_WAV(good.c_str(), 224);
  // Deleting frees the buffer but leaves the slot marked loaded, so the next load still goes to
  // slot 4.
  EXPECT_EQ(DSound_Delete_Sound(3), 1);
  EXPECT_EQ(sound_fx[3].state, SOUND_SLOT_LOADED);
  EXPECT_EQ(sound_fx[3].sound_buffer, nullptr);
  EXPECT_EQ(DSound_Load_WAV(good.c_str(), 224), 4);
  // Play reports 1 on a slot with no buffer, while status and replication report -1.
  EXPECT_EQ(DSound_Play(3, 0, 0, 0, 0), 1);
  EXPECT_EQ(DSound_Status_Sound(3), -1);
  EXPECT_EQ(DSound_Replicate_Sound(3), -1);
  // Slot 5 stays empty, so the refused replica took no slot.
  EXPECT_EQ(sound_fx[5].state, SOUND_SLOT_EMPTY);
  // Only a new start of the module frees the slot.
  EXPECT_EQ(DSound_Init(), 1);
  EXPECT_EQ(DSound_Load_WAV(good.c_str(), 224), 0);
}

TEST_F(DSound, SecondInitKeepsTheDeviceAndForgetsEverySound) {
  const std::string good = plain();
  DSound_Load_WAV(good.c_str(), 224);
  DSound_Load_WAV(good.c_str(), 224);
  // Slot 0 is started looping, the same second argument as the loop test below.
  DSound_Play(0, 1, 0, 0, 0);
  plat::SoundDevice* device = lpds;
  EXPECT_EQ(DSound_Init(), 1);
  // A second start keeps the same device pointer but empties every slot and restores its slot_id.
  EXPECT_EQ(lpds, device);
  for (int i = 0; i < MAX_SOUNDS; ++i) {
    ASSERT_EQ(sound_fx[i].state, SOUND_SLOT_EMPTY);
    ASSERT_EQ(sound_fx[i].sound_buffer, nullptr);
    ASSERT_EQ(sound_fx[i].slot_id, i);
  }
  const std::vector<float> out = render(64);
  // The looping sound was dropped with its slot: 64 frames of silence.
  for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST_F(DSound, SettersPassTheirValuesAndReportRefusals) {
  const int id = DSound_Load_WAV(plain().c_str(), 224);
  const std::pair<int, int32_t> volumes[] = {
      {100, 0}, {75, -750}, {50, -1500}, {25, -2250}, {0, -3000}};
  for (auto [percent, attenuation] : volumes) {
    EXPECT_EQ(DSound_Set_Volume(id, percent), 1);
    EXPECT_EQ(plat::buffer_info(sound_fx[id].sound_buffer).volume, attenuation) << percent;
  }
  // 101 percent, 50 Hz and a pan of 10001 are each refused, while a pan of -10000 is taken.
  EXPECT_EQ(DSound_Set_Volume(id, 101), 0);
  EXPECT_EQ(DSound_Set_Freq(id, 22050), 1);
  EXPECT_EQ(plat::buffer_info(sound_fx[id].sound_buffer).frequency, 22050u);
  EXPECT_EQ(DSound_Set_Freq(id, 50), 0);
  EXPECT_EQ(DSound_Set_Pan(id, -10000), 1);
  EXPECT_EQ(plat::buffer_info(sound_fx[id].sound_buffer).pan, -10000);
  EXPECT_EQ(DSound_Set_Pan(id, 10001), 0);
  // Without the control capabilities every setter is refused.
  const int plain_id = DSound_Load_WAV(plain().c_str(), 0);
  EXPECT_EQ(DSound_Set_Volume(plain_id, 50), 0);
  EXPECT_EQ(DSound_Set_Freq(plain_id, 22050), 0);
  EXPECT_EQ(DSound_Set_Pan(plain_id, 0), 0);
}

TEST_F(DSound, ReplicasPlayAtTheSameTime) {
  WavLayout s;
  s.rate = plat::kMixRate;
  // A ramp that repeats every 50 samples, 128 + i % 50, at the mix rate.
  for (int i = 0; i < 200; ++i) s.samples.push_back(static_cast<uint8_t>(128 + (i % 50)));
  const int id = DSound_Load_WAV(file("ramp.wav", s).c_str(), 224);
  const int twin = DSound_Replicate_Sound(id);
  ASSERT_EQ(twin, 1);
  EXPECT_EQ(sound_fx[twin].slot_id, 1);
  EXPECT_EQ(sound_fx[twin].state, SOUND_SLOT_LOADED);
  EXPECT_EQ(sound_fx[twin].data_size, 200);
  EXPECT_NE(sound_fx[twin].sound_buffer, sound_fx[id].sound_buffer);
  DSound_Play(id, 0, 0, 0, 0);
  // The first copy is 10 frames ahead when its twin starts.
  render(10);
  DSound_Play(twin, 0, 0, 0, 0);
  EXPECT_EQ(DSound_Status_Sound(id), 1);
  EXPECT_EQ(DSound_Status_Sound(twin), 1);
  const std::vector<float> out = render(20);
  for (size_t i = 0; i < 20; ++i) {
    // The two copies add up. At i = 45 the first plays sample 55, which is 5, and the twin sample
    // 45, giving 50 / 128.
    ASSERT_NEAR(out[2 * i], ((i + 10) % 50 + i % 50) / 128.0, 1e-6);
  }
  // A negative id gets no replica.
  EXPECT_EQ(DSound_Replicate_Sound(-1), -1);
}

TEST_F(DSound, LoopPlaysOnUntilStopWhichRewinds) {
  WavLayout s;
  s.rate = plat::kMixRate;
  for (int i = 0; i < 100; ++i) s.samples.push_back(static_cast<uint8_t>(130 + i));
  const int id = DSound_Load_WAV(file("loop.wav", s).c_str(), 224);
  // Starts looping; 250 frames pass through the 100 samples more than twice.
  ASSERT_EQ(DSound_Play(id, 1, -500, 9999, 77), 1);
  render(250);
  EXPECT_EQ(DSound_Status_Sound(id), 5);
  EXPECT_EQ(DSound_Stop_Sound(id), 1);
  EXPECT_EQ(DSound_Status_Sound(id), 0);
  // Stopping sets the play position back to the first sample.
  EXPECT_EQ(plat::buffer_info(sound_fx[id].sound_buffer).play_position, 0u);
  // Played once, it starts from the beginning and ends by itself; a play
  // while it sounds starts it over.
  DSound_Play(id, 0, 0, 0, 0);
  render(60);
  DSound_Play(id, 0, 0, 0, 0);
  std::vector<float> out = render(1);
  // The restart plays sample 0 again, 130, which mixes to 2 / 128.
  EXPECT_NEAR(out[0], 2 / 128.0, 1e-6);
  // 150 frames are more than the 100 samples, so the sound has ended by itself.
  render(150);
  EXPECT_EQ(DSound_Status_Sound(id), 0);
}

TEST_F(DSound, IdsOutsideTheTableTouchNothing) {
  DSound_Load_WAV(plain().c_str(), 224);
  // Play, Stop and Delete report 1 for ids outside the table, status and replication -1, and the
  // setters 0.
  for (int id : {-1, MAX_SOUNDS, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(DSound_Play(id, 1, 0, 0, 0), 1);
    EXPECT_EQ(DSound_Status_Sound(id), -1);
    EXPECT_EQ(DSound_Stop_Sound(id), 1);
    EXPECT_EQ(DSound_Delete_Sound(id), 1);
    EXPECT_EQ(DSound_Set_Volume(id, 50), 0);
    EXPECT_EQ(DSound_Set_Freq(id, 22050), 0);
    EXPECT_EQ(DSound_Set_Pan(id, 0), 0);
    EXPECT_EQ(DSound_Replicate_Sound(id), -1);
  }
  // Slot 0, loaded above, was left alone.
  EXPECT_EQ(DSound_Status_Sound(0), 0);
}

TEST_F(DSound, FullTableRefusesLoadsAndReplicas) {
  const std::string good = plain();
  for (int i = 0; i < MAX_SOUNDS; ++i) ASSERT_EQ(DSound_Load_WAV(good.c_str(), 0), i);
  EXPECT_EQ(DSound_Load_WAV(good.c_str(), 0), -1);
  EXPECT_EQ(DSound_Replicate_Sound(0), -1);
  // Deleting every sound frees buffers but not slots, so the table stays full.
  DSound_Delete_All_Sounds();
  EXPECT_EQ(DSound_Load_WAV(good.c_str(), 0), -1);
}

TEST_F(DSound, AStartWithoutADeviceFailsUntilOneIsMade) {
  DSound_Reset_Module();
  // The device source fails, so no start succeeds while it is in place.
  plat::set_sound_device_source([](plat::SoundDevice**) { return plat::DSERR_OUTOFMEMORY; });
  EXPECT_EQ(DSound_Init(), 0);
  EXPECT_EQ(DSound_Init(), 0) << "a second start does not pass for a device";
  EXPECT_EQ(lpds, nullptr);
  EXPECT_EQ(DSound_Load_WAV(plain().c_str(), 224), -1);
  // With the source cleared, the next start makes a device.
  plat::set_sound_device_source(nullptr);
  EXPECT_EQ(DSound_Init(), 1) << "a start is tried again once the device can be made";
  EXPECT_NE(lpds, nullptr);
  EXPECT_EQ(DSound_Load_WAV(plain().c_str(), 224), 0);
}

TEST_F(DSound, ShutdownReleasesTheDeviceForGood) {
  DSound_Load_WAV(plain().c_str(), 224);
  DSound_Play(0, 1, 0, 0, 0);
  // Shutdown releases the device and every buffer; Play on the emptied slot still reports 1.
  EXPECT_EQ(DSound_Shutdown(), 1);
  EXPECT_EQ(lpds, nullptr);
  EXPECT_EQ(sound_fx[0].sound_buffer, nullptr);
  EXPECT_EQ(DSound_Play(0, 1, 0, 0, 0), 1);
  // A later start makes no new device, says so, and nothing can be loaded.
  EXPECT_EQ(DSound_Init(), 0);
  EXPECT_EQ(lpds, nullptr);
  EXPECT_EQ(DSound_Load_WAV(plain().c_str(), 224), -1);
}

}  // namespace
