// The feedback layer: a part of the game that only watches and draws. Each
// frame, after the game has drawn it and before the flip, the layer learns
// what changed since the last frame and shows it: hit-point bars, darker
// heroes that have acted, the enemy phase played back, blows, falls and
// level-ups, attack marks with a forecast, a move's range and way, the
// threatened tiles, an overview of the whole battlefield, framed panels with
// numbers and counts, help, a tally at the end, and a quiet tick the moment
// an arrow or Enter goes down. Tab switches it off and
// on (on at start); off, the frame is the game's alone but for the help (F1
// works in both states) and a short notice that the aids are off.
#pragma once
#include "game/view.h"

// The layer's step of the frame: its keys, what changed, its drawing. It is
// given the game as the frame's orders found it, after the pointer and the
// enemy phase: where an Enter of this frame acted.
void Feedback_Frame(const GameView& before_orders);

// Opens the help overlay, or closes it when open (F1).
void Feedback_Toggle_Help();

// The aids' claim on the pointer at a picture point, clicked or resting:
// true when the point is theirs (the overview while it shows, the Map
// button), and the battle must do nothing with it. A click on a place of
// the overview gives its tile in column and row, where the view should go;
// otherwise both are -1.
bool Feedback_Claim_Pointer(int x, int y, bool click, int* column, int* row);

bool Feedback_Enabled();
// As Tab does: off, the layer draws nothing and drops what it was showing.
void Feedback_Set_Enabled(bool on);

// As at the start of the program: on, nothing seen, nothing showing.
void Feedback_Reset();

// The enemy phase's playback at `percent` of its normal pace (clamped to
// 50..200; 100 at start); a setting of the player's.
void Feedback_Set_Playback_Pace(int percent);

// What the layer shows at the moment.
bool Feedback_Playback_Running();
bool Feedback_Help_Shown();
// Whether the layer drew anything over the game's picture in the last frame.
bool Feedback_Drew();
bool Feedback_Overview_Shown();
