// The feedback layer: a part of the game that only watches and draws. Each
// frame, after the game has drawn it and before the flip, the layer learns
// what changed since the last frame and shows it: hit-point bars, darker
// heroes that have acted, the enemy phase played back, blows, falls and
// level-ups, attack marks with a forecast, framed panels and help. Tab
// switches it off and on (on at start); off, the frame is the game's alone.
#pragma once
#include "game/view.h"

// The layer's step of the frame: its keys, what changed, its drawing. It is
// given the game as the frame's orders found it, after the pointer and the
// enemy phase: where an Enter of this frame acted.
void Feedback_Frame(const GameView& before_orders);

// Opens the help overlay, or closes it when open (F1).
void Feedback_Toggle_Help();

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
