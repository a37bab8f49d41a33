// Space in cursor mode: the map cursor to the next hero, in slot order after
// the one under it, that is on the map and has not acted.
#pragma once

// The Space key's step of the frame: once per press, it walks the cursor
// there with the arrow keys' own steps, so the cursor and the view end where
// those keys would take them. Nothing happens outside cursor mode or when
// every hero has acted.
void Next_Hero_Key();

// The walk alone, as one press of Space does it.
void Jump_To_Next_Hero();

// As at the start of the program: no press seen yet.
void Next_Hero_Reset();
