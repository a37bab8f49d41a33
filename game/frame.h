// The game's frame: one pass of every step of the battle, from the keys to
// the flip.
#pragma once

int Game_Main(void* parms, int num_parms);
