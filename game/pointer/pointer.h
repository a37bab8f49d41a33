// The mouse in the battle. Over the battlefield the map cursor follows the
// pointer, and the view scrolls when the pointer rests at its edge; over the
// open order menu the pointer picks the highlight; a left click is an Enter
// on the tile or the entry under it. Every move is an arrow key's own step
// and every click an Enter press through the keyboard's latch, so the rules
// and the cursor's limits stay the keys'.
#pragma once

// What the aids make of the pointer at a picture point, clicked or resting:
// true when the point is theirs and the battle must not see it; a click on
// a place of the map they show gives its tile (else -1, -1), which the map
// cursor then walks to, bringing it into the middle of the view.
using PointerClaim = bool (*)(int x, int y, bool click, int* column, int* row);

// The pointer's step of the frame. It runs before the frame reads any key,
// so a click acts on the tile under the pointer in the same frame, and
// after the battle is over a click ends the game as Enter does. The aids,
// when given, have the first look at every click and resting place.
void Pointer_Frame(PointerClaim aids = nullptr);

// The map cursor's tile as this frame's pointer step left it, which is
// where an Enter of this frame acted; false when the step did not move it.
bool Pointer_Placed_Cursor(int* column, int* row);

// As at the start of the program: nothing seen of the pointer yet.
void Pointer_Reset();
