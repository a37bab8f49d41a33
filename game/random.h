// The game's one random sequence, shared by combat, level-ups and the
// enemies' choice. Our own 15-bit generator, so a battle plays out the same
// on every machine and C library.
#pragma once

constexpr int kGameRandMax = 32767;

// Seeds the sequence; the sequence starts as if seeded with 1.
void Game_Srand(unsigned seed);
// Next value of the sequence, 0 to kGameRandMax.
int Game_Rand();
// Seeds the sequence from the calendar time in whole seconds.
void Reseed_From_Clock();
// Where the sequence stands: seeded with this, it goes on exactly from here.
unsigned Game_Rand_State();

// Tests: sees every seed and every value the sequence hands out, in order.
struct RandObserver {
  void (*seeded)(unsigned seed);
  void (*drawn)(int value);
};
// Null (or a null member) watches nothing.
void Set_Rand_Observer(const RandObserver* observer);
