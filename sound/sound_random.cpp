#include "sound/sound_random.h"

namespace {

constexpr uint32_t kStart = 0x9E3779B9u;
uint32_t state = kStart;

// Marsaglia's xorshift: cheap, the same on every machine, and period enough
// for a sound's few variants.
uint32_t xorshift() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

SoundRandSource source = xorshift;

}  // namespace

uint32_t Sound_Rand() { return source(); }

void Set_Sound_Rand_Source(SoundRandSource s) {
  state = kStart;
  source = s ? s : xorshift;
}
