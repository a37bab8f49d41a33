// Reading stills of the game (game/view.h): what stands where. Comparing the
// still of one frame with the next tells what happened in between: moves,
// blows, deaths, level-ups, a new turn.
#pragma once
#include "game/view.h"

namespace feedback {

bool On_Map(const UnitView& u);
bool Next_To(int column, int row, int other_column, int other_row);
// The slot on a tile in a still, 0 when none.
int Slot_Seen_At(const GameView& game, int column, int row);

}  // namespace feedback
