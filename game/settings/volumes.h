// The game's sounds at the player's volumes: the music at one, the effects
// at the other.
#pragma once

// A volume in percent as the sound buffers take it, in hundredths of a
// decibel: 100 is full, each halving of the percentage about 6 dB down, 0
// silent.
int Volume_Hundredths_Of_dB(int percent);
// Sets the music's and the five effects' volumes.
void Set_Game_Volumes(int music_percent, int effects_percent);
