// The game's frame: one pass of every step of the battle, from the keys to
// the flip.
#pragma once

int Game_Main(void* parms, int num_parms);

// Starts the frame's own rooms on a battle: the aids and the pointer as at a
// fresh start, the aids on or off and the enemy playback at the pace given.
void Start_Frame_Rooms(bool aids_on, int playback_pace);
