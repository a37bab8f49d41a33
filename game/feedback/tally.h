// The battle in numbers, shown over the end picture: the turns taken, the
// blows dealt and taken with their damage, the fallen on each side, and the
// keys that work once the battle is over. The blows are counted as the
// layer sees them, with the aids on or off.
#pragma once
#include "engine/text.h"
#include "game/view.h"

namespace feedback {

// A blow of the player's took `loss` hit points.
void Tally_Blow_Dealt(int loss);
// The enemy phase between two stills: every strike on a hero, and the hit
// points they took.
void Tally_Enemy_Phase(const GameView& before, const GameView& after);
// As at the start of a battle.
void Tally_Reset();

struct TallyLine {
  char text[64];
  COLORREF color;
};
constexpr int kMaxTallyLines = 10;
// The tally's lines for the battle as it stands; how many.
int Tally_Lines(const GameView& game, TallyLine lines[kMaxTallyLines]);
// Over the end picture, once the battle is over.
void Draw_Tally(const GameView& game);

}  // namespace feedback
