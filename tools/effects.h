// Sound effects built from noise, damped modes and envelopes, at 44,100 Hz.
#pragma once
#include "tools/pcm.h"

// A blade clash with its short ring: stereo.
Pcm make_skirmish();
// A squad's marching steps: stereo.
Pcm make_march();
