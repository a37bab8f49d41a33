// The game's six sounds: their start-up and release, and the music really
// reaching the output of the running game.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/game_sounds.h"
#include "sound/dmusic.h"
#include "sound/dsound.h"
#include "wav_file.h"

extern char** environ;

namespace {

const char* const kFiles[] = {"Combat_Skirmish.wav",   "Combat_BattleWon.wav",
                              "Combat_BattleLost.wav", "Unit_ArmyMove.wav",
                              "Unit_ArmySelected.wav", "CROSS_OR_CROWN.wav"};

class GameSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_audio_output_enabled(false);
    DSound_Reset_Module();
  }
  void TearDown() override { DSound_Reset_Module(); }
};

TEST_F(GameSounds, StartUpLoadsTheSixSoundsInOrder) {
  Game_Sounds_Init();
  const int ids[] = {battle_sound, victory_sound, defeat_sound, move_sound, defend_sound, music};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kFiles[i]);
    EXPECT_EQ(ids[i], i);
    ASSERT_NE(sound_fx[i].sound_buffer, nullptr);
    const plat::SoundBufferInfo info = plat::buffer_info(sound_fx[i].sound_buffer);
    EXPECT_EQ(info.caps, 224u | plat::DSBCAPS_STATIC | plat::DSBCAPS_LOCSOFTWARE);
    const Wav wav = read_wav(kFiles[i]);
    EXPECT_EQ(info.format.samples_per_sec, wav.rate);
    EXPECT_EQ(info.format.channels, wav.channels);
  }
  EXPECT_NE(dm_perf, nullptr);
  EXPECT_NE(dm_loader, nullptr);
  EXPECT_EQ(DSound_Play(music, 1, 0, 0, 0), 1);
  EXPECT_EQ(DSound_Status_Sound(music), 5);

  Game_Sounds_Shutdown();
  EXPECT_EQ(lpds, nullptr);
  EXPECT_EQ(dm_perf, nullptr);
  EXPECT_EQ(dm_loader, nullptr);
  for (const pcm_sound_typ& s : sound_fx) ASSERT_EQ(s.sound_buffer, nullptr);
}

TEST_F(GameSounds, MissingFilesLeaveMinusOneAndStaySilent) {
  const auto home = std::filesystem::current_path();
  char pattern[] = "/tmp/thalryn_nosounds_XXXXXX";
  std::filesystem::current_path(mkdtemp(pattern));
  Game_Sounds_Init();
  for (int id : {battle_sound, victory_sound, defeat_sound, move_sound, defend_sound, music}) {
    EXPECT_EQ(id, -1);
  }
  EXPECT_EQ(DSound_Play(music, 1, 0, 0, 0), 1);
  EXPECT_EQ(DSound_Stop_Sound(music), 1);
  Game_Sounds_Shutdown();
  const auto empty = std::filesystem::current_path();
  std::filesystem::current_path(home);
  std::filesystem::remove_all(empty);
}

// No audio device at all: the sounds load and "play" in silence.
TEST_F(GameSounds, WithoutAnAudioDeviceEverythingStillWorks) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  plat::set_audio_output_enabled(true);
  Game_Sounds_Init();
  EXPECT_EQ(music, 5);
  EXPECT_EQ(DSound_Play(music, 1, 0, 0, 0), 1);
  EXPECT_EQ(DSound_Play(battle_sound, 0, 0, 0, 0), 1);
  EXPECT_FALSE(plat::sound_device_has_output(lpds));
  Game_Sounds_Shutdown();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The real game, headless, with SDL's disk audio driver: the first seconds it
// writes are the music, sample for sample. SDL's audio thread may write one
// device buffer of silence between opening the device and starting it; that
// much is skipped.
TEST(GameAudio, FirstSecondsOfOutputAreTheMusic) {
  // The game binary is looked for in the working directory, and that same directory is where it is
  // started from below.
  ASSERT_TRUE(std::filesystem::exists("thalryn"));
  char pattern[] = "/tmp/thalryn_disk_XXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string raw = dir + "/out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  char program[] = "./thalryn";
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  // The child copies the environment at spawn time, so resetting the SDL variables right after
  // this only affects the test process.
  const int spawned = posix_spawn(&pid, program, nullptr, nullptr, argv, environ);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  ASSERT_EQ(spawned, 0);

  // This is three seconds of output at 44100 frames per second, or 132300 stereo frames of 4 bytes
  // each.
  const size_t want_frames = 3 * 44100;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool exited = false;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(raw, ec);
    // Waiting stops at twice the bytes needed: 132300 × 4 × 2 = 1,058,400 bytes. The check after
    // the loop asks for only half of that.
    if (!ec && size >= want_frames * 4 * 2) break;
    // With WNOHANG this returns at once. It returns pid only when the game has already ended,
    // which counts as a failure and stops the wait.
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(exited) << "the game ended by itself";
  if (!exited) {
    // The game does not end on its own, so it is killed. The waitpid afterwards collects the child
    // so no zombie is left.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }

  std::vector<uint8_t> bytes = slurp(raw);
  std::filesystem::remove_all(dir);
  ASSERT_GE(bytes.size(), want_frames * 4) << "the game wrote too little sound";
  const Wav music = read_wav("CROSS_OR_CROWN.wav");
  ASSERT_TRUE(music.ok);
  ASSERT_EQ(music.channels, 2);
  ASSERT_EQ(music.rate, 44100u);
  // Silent frames at the start of the output beyond those the music begins with.
  size_t quiet = 0, music_quiet = 0;
  while (quiet < 8192 && le(bytes, 4 * quiet, 4) == 0) ++quiet;
  while (!music.samples[2 * music_quiet] && !music.samples[2 * music_quiet + 1]) ++music_quiet;
  ASSERT_LE(quiet, music_quiet + 4096) << "more than one buffer of silence";
  // The start is counted in 16-bit samples and skips only the silence the music itself does not
  // have. For example, quiet = 1500 and music_quiet = 300 give start = 2 × 1200 = 2400. If the
  // output has less silence than the music, start is 0.
  const size_t start = 2 * (quiet - std::min(quiet, music_quiet));
  // The start can be at most 4096 frames, which is 8192 samples, so this bound keeps start + i
  // below 264600 samples. That is 529200 bytes, exactly the minimum checked above.
  for (size_t i = 0; i < want_frames * 2 - 2 * 4096; ++i) {
    const auto out = static_cast<int16_t>(le(bytes, 2 * (start + i), 2));
    // A difference of one step is allowed in each sample.
    ASSERT_NEAR(out, music.samples[i], 1) << "sample " << i;
  }
}

}  // namespace
