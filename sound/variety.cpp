/*
 * Keeps, per sound slot, a borrowed variant table and the level last accepted by DSound_Set_Level.
 * Apply_Next_Variant draws one variant with Sound_Rand and sets the slot's buffer rate, volume and
 * pan from it and that level.
 */
#include "sound/variety.h"

#include <algorithm>

#include "platform/audio.h"
#include "sound/dsound.h"
#include "sound/sound_random.h"

namespace {

struct Variety {
  const SoundVariant* variants;  // not owned
  int count;
  int level;  // hundredths of a decibel, as last set
};
Variety varieties[MAX_SOUNDS];

Variety* variety_of(int id) { return id >= 0 && id < MAX_SOUNDS ? &varieties[id] : nullptr; }

}  // namespace

void DSound_Set_Variants(int id, const SoundVariant* variants, int count) {
  Variety* v = variety_of(id);
  if (!v) return;
  v->variants = count > 0 ? variants : nullptr;
  // A non-null table always has a count above 0 here, so a null table pointer alone marks a sound
  // without variants.
  v->count = variants ? std::max(count, 0) : 0;
}

int DSound_Set_Level(int id, int hundredths_db) {
  Variety* v = variety_of(id);
  if (!v || !sound_fx[id].sound_buffer) return 0;
  if (plat::buffer_set_volume(sound_fx[id].sound_buffer, hundredths_db) != 0) return 0;
  // Recorded only after the buffer accepts it, so a refused level keeps the old one.
  v->level = hundredths_db;
  return 1;
}

int DSound_Level(int id) {
  const Variety* v = variety_of(id);
  return v ? v->level : 0;
}

void Apply_Next_Variant(int id) {
  const Variety* v = variety_of(id);
  if (!v || !v->variants || !sound_fx[id].sound_buffer) return;
  // Safe because variants is non-null only with count above 0. A draw of 7 with three variants
  // picks index 1.
  const SoundVariant& chosen = v->variants[Sound_Rand() % static_cast<unsigned>(v->count)];
  plat::SoundBuffer* buffer = sound_fx[id].sound_buffer;
  // Widened to 64 bits before multiplying. For example, 22050 Hz at 1100 permille gives 24255.
  const auto rate = static_cast<uint32_t>(std::clamp<int64_t>(
      int64_t{sound_fx[id].sample_rate} * chosen.pitch_permille / 1000, 100, 200000));
  plat::buffer_set_frequency(buffer, rate);
  // A silenced sound stays silent; otherwise the variant's step from the level.
  const int level =
      v->level <= plat::DSBVOLUME_MIN
          ? plat::DSBVOLUME_MIN
          : std::clamp(v->level + chosen.level, plat::DSBVOLUME_MIN, plat::DSBVOLUME_MAX);
  plat::buffer_set_volume(buffer, level);
  plat::buffer_set_pan(buffer, std::clamp(chosen.pan, plat::DSBPAN_LEFT, plat::DSBPAN_RIGHT));
}

void Clear_Variants() {
  for (Variety& v : varieties) v = Variety{};
}
