#include "game/settings/volumes.h"

#include <algorithm>
#include <cmath>

#include "game/game_sounds.h"
#include "platform/audio.h"
#include "sound/variety.h"

namespace {

// A sound that failed to load (-1) has no buffer and is passed over. The
// level is the sound's own, so that its variants are counted from it.
void set_volume(int id, int percent) { DSound_Set_Level(id, Volume_Hundredths_Of_dB(percent)); }

}  // namespace

int Volume_Hundredths_Of_dB(int percent) {
  if (percent <= 0) return plat::DSBVOLUME_MIN;
  if (percent >= 100) return plat::DSBVOLUME_MAX;
  // Amplitude in proportion to the percentage.
  const double db = 20.0 * std::log10(percent / 100.0);
  return std::max(plat::DSBVOLUME_MIN, static_cast<int>(std::lround(db * 100.0)));
}

void Set_Game_Volumes(int music_percent, int effects_percent) {
  for (const SoundEntry& e : sound_table)
    set_volume(*e.id, e.id == &music ? music_percent : effects_percent);
}
