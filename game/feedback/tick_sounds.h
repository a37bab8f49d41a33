// The aids' quiet key-down answers, made when first needed: short, soft and
// bright, so they answer a key at once without covering the game's sounds.
#pragma once

namespace feedback {

enum class Tick { kCursor, kMenu, kChoice };

// Plays the tick at `level` (hundredths of a decibel, as the effects are
// set); nothing when there is no sound device or it refuses the tick.
void Play_Tick(Tick tick, int level);
// Forgets the ticks made; the next play makes them anew.
void Forget_Ticks();

}  // namespace feedback
