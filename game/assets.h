// The game's start-up and shut-down: engine modules, sounds and sprites.
#pragma once

// 1 when the display and every sprite are made. 0 when either is not, after
// releasing all it made, so the run can end at once; Game_Init_Problem then
// says what failed. Sounds that cannot be had leave the game silent instead.
int Game_Init(void* parms, int num_parms);
int Game_Shutdown(void* parms, int num_parms);
// What stopped the last Game_Init, as one line for the player ("" when
// nothing did).
const char* Game_Init_Problem();
