// Levels for the sound generator: loudness as the player hears it (EBU R128;
// a mono block plays on both channels) and the stereo shape of a block.
#pragma once
#include "tools/pcm.h"

// Scales to `lufs`, limiting the true peaks that would pass `ceiling_db`
// dBTP (by 8 dB at most, so that a sound keeps its attack); false when that
// is not enough or the block is silent.
bool pcm_set_loudness(Pcm* pcm, double lufs, double ceiling_db);
// Narrows a stereo block, as little as need be, until its channels correlate
// by at least `target`: so it keeps its body on a single speaker.
void pcm_narrow_to(Pcm* pcm, double target);
