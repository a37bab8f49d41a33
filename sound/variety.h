// Small differences between plays of one sound, so that a sound heard again
// and again is not the same sample each time: each play takes one of a few
// variants of pitch, level and place, drawn from the sound module's own
// random source (sound/sound_random.h).
#pragma once

struct SoundVariant {
  int pitch_permille;  // playback rate against the file's own, 1000 unchanged
  int level;           // hundredths of a decibel against the sound's level
  int pan;             // hundredths of a decibel, -10000 (left) to 10000 (right)
};

// From now on every play of `id` takes one of `count` variants (not copied:
// the table must outlive the slot); a null table or a count under 1 plays
// the sound as its file has it. Ids outside 0..255 are ignored.
void DSound_Set_Variants(int id, const SoundVariant* variants, int count);
// Sets a sound's level in hundredths of a decibel (-10000 to 0); a variant's
// level is counted from it. 0 when the slot has no sound or the buffer
// refuses.
int DSound_Set_Level(int id, int hundredths_db);
// The level DSound_Set_Level last gave the sound: 0 (full) when it gave
// none, or for an id outside 0..255.
int DSound_Level(int id);
// The sound module's own: sets `id` to its next variant just before a play;
// nothing for a sound without variants.
void Apply_Next_Variant(int id);
// Forgets every sound's variants and level, as the slots are freed.
void Clear_Variants();
