// The sound module's own random source, apart from the game's sequence
// (game/random.h): how a sound varies never changes a battle's draws.
#pragma once
#include <cstdint>

// The next value of the source: our own generator from a fixed start by
// default, so the same run varies its sounds the same way.
uint32_t Sound_Rand();

// Tests: the source to draw from instead; null goes back to the generator,
// started afresh.
using SoundRandSource = uint32_t (*)();
void Set_Sound_Rand_Source(SoundRandSource source);
