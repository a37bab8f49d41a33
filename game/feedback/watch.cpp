/*
 * Small queries on game stills: whether a unit is on the map, whether two tiles touch, and which
 * slot stands on a tile.
 */
#include "game/feedback/watch.h"

#include <cstdlib>

namespace feedback {

bool On_Map(const UnitView& u) { return u.column != -1; }

bool Next_To(int column, int row, int other_column, int other_row) {
  return std::abs(column - other_column) + std::abs(row - other_row) == 1;
}

int Slot_Seen_At(const GameView& game, int column, int row) {
  // Slot 0 is never searched, which leaves 0 free to mean none.
  for (int slot = 1; slot < kUnitSlots; ++slot)
    if (game.units[slot].column == column && game.units[slot].row == row) return slot;
  return 0;
}

}  // namespace feedback
