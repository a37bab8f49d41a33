// The clash's variants: each play takes one, drawn from the sound module's
// own random source, counted from the player's effects volume, and never
// touching the game's random sequence.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/game_sounds.h"
#include "game/random.h"
#include "game/settings/volumes.h"
#include "platform/audio.h"
#include "sound/dsound.h"
#include "sound/sound_random.h"
#include "sound/variety.h"

namespace {

uint32_t next_value = 0;
uint32_t counting() { return next_value++; }

class SoundVariety : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::set_audio_output_enabled(false);
    DSound_Reset_Module();
    Game_Sounds_Init();
    ASSERT_GE(battle_sound, 0);
  }
  void TearDown() override {
    Set_Sound_Rand_Source(nullptr);
    Game_Sounds_Shutdown();
    DSound_Reset_Module();
  }
  plat::SoundBufferInfo clash() const {
    return plat::buffer_info(sound_fx[battle_sound].sound_buffer);
  }
};

// With the source fixed, the plays walk the table: the file's own pitch and
// level first, then a lower, quieter one to the left, then a higher one to
// the right, each in a rate the mixer takes.
TEST_F(SoundVariety, EachPlayOfTheClashTakesTheDrawnVariant) {
  next_value = 0;
  Set_Sound_Rand_Source(counting);
  const uint32_t rate = static_cast<uint32_t>(sound_fx[battle_sound].sample_rate);
  struct Expected {
    uint32_t frequency;
    int32_t volume, pan;
  };
  const Expected expected[] = {
      {rate, 0, 0}, {rate * 957 / 1000, -120, -200}, {rate * 1045 / 1000, -70, 200}, {rate, 0, 0}};
  for (const Expected& e : expected) {
    ASSERT_EQ(DSound_Play(battle_sound, 0, 0, 0, 0), 1);
    EXPECT_EQ(clash().frequency, e.frequency);
    EXPECT_EQ(clash().volume, e.volume);
    EXPECT_EQ(clash().pan, e.pan);
  }
  // The other sounds play as their files have them.
  DSound_Play(move_sound, 0, 0, 0, 0);
  EXPECT_EQ(plat::buffer_info(sound_fx[move_sound].sound_buffer).volume, 0);
}

// The default source reaches every variant within a battle's worth of blows,
// and the game's random sequence stands exactly where it stood.
TEST_F(SoundVariety, VariantsComeFromTheirOwnSourceNotTheGames) {
  Game_Srand(77);
  const unsigned before = Game_Rand_State();
  std::set<std::tuple<uint32_t, int32_t, int32_t>> heard;
  for (int i = 0; i < 24; ++i) {
    DSound_Play(battle_sound, 0, 0, 0, 0);
    heard.insert({clash().frequency, clash().volume, clash().pan});
  }
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(Game_Rand_State(), before);
}

// A variant's level is a step from the player's effects volume; at 0% the
// clash stays silent whatever is drawn.
TEST_F(SoundVariety, LevelIsCountedFromTheEffectsVolume) {
  next_value = 1;
  Set_Sound_Rand_Source(counting);
  Set_Game_Volumes(100, 50);
  DSound_Play(battle_sound, 0, 0, 0, 0);
  EXPECT_EQ(clash().volume, Volume_Hundredths_Of_dB(50) - 120);
  Set_Game_Volumes(100, 0);
  DSound_Play(battle_sound, 0, 0, 0, 0);
  EXPECT_EQ(clash().volume, plat::DSBVOLUME_MIN);
}

// A failed load's -1, an id past the table and an empty slot are passed
// over without a fault.
TEST_F(SoundVariety, IdsWithoutASoundArePassedOver) {
  const SoundVariant one[] = {{1100, -300, 0}};
  for (int id : {-1, MAX_SOUNDS, 200}) {
    DSound_Set_Variants(id, one, 1);
    EXPECT_EQ(DSound_Set_Level(id, -100), 0);
    EXPECT_EQ(DSound_Play(id, 0, 0, 0, 0), 1);
  }
  DSound_Set_Variants(battle_sound, nullptr, 3);
  DSound_Play(battle_sound, 0, 0, 0, 0);
  EXPECT_EQ(clash().volume, 0);
}

}  // namespace
