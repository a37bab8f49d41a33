#include "game/game_sounds.h"

#include <iterator>

#include "game/asset_paths.h"
#include "platform/audio.h"
#include "sound/dmusic.h"
#include "sound/dsound.h"
#include "sound/variety.h"

int battle_sound = 0;
int victory_sound = 0;
int defeat_sound = 0;
int move_sound = 0;
int defend_sound = 0;
int music = 0;

const SoundEntry sound_table[kGameSounds] = {
    {&battle_sound, "Combat_Skirmish.wav"},   {&victory_sound, "Combat_BattleWon.wav"},
    {&defeat_sound, "Combat_BattleLost.wav"}, {&move_sound, "Unit_ArmyMove.wav"},
    {&defend_sound, "Unit_ArmySelected.wav"}, {&music, "CROSS_OR_CROWN.wav"},
};

namespace {
// Frequency, pan and volume control.
constexpr int kControlFlags =
    plat::DSBCAPS_CTRLFREQUENCY | plat::DSBCAPS_CTRLPAN | plat::DSBCAPS_CTRLVOLUME;
static_assert(kControlFlags == 224);

// Three clashes: as made, a little lower and quieter a touch to the left, a
// little higher a touch to the right; under a semitone and 1.2 dB apart, so
// it stays the same blow.
const SoundVariant kClashVariants[] = {{1000, 0, 0}, {957, -120, -200}, {1045, -70, 200}};

}  // namespace

void Game_Sounds_Init() {
  DSound_Init();
  DMusic_Init();
  for (const SoundEntry& e : sound_table)
    *e.id = DSound_Load_WAV(Asset_Path(e.file).c_str(), kControlFlags);
  DSound_Set_Variants(battle_sound, kClashVariants, static_cast<int>(std::size(kClashVariants)));
}

void Game_Sounds_Shutdown() {
  DSound_Stop_All_Sounds();
  DSound_Delete_All_Sounds();
  DSound_Shutdown();
  DMusic_Delete_All_MIDI();
  DMusic_Shutdown();
}
