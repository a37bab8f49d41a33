#include "game/feedback/watch.h"

#include <cstdlib>

#include "game/frame.h"

namespace feedback {

GameSeen Look_At_Game() {
  GameSeen seen{};
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    seen.units[slot].column = unit_x[slot];
    seen.units[slot].row = unit_y[slot];
    if (const game_unit* u = Unit_In_Slot(slot)) seen.units[slot].unit = *u;
  }
  seen.turn = turn;
  seen.victory = victoryflag;
  seen.defeat = defeatflag;
  seen.aiming = attackflag;
  seen.attacker = unit_temp;
  seen.attacker_column = temp_cx;
  seen.attacker_row = temp_cy;
  seen.cursor_column = curserindex_x;
  seen.cursor_row = curserindex_y;
  return seen;
}

bool On_Map(const UnitSeen& u) { return u.column != -1; }

bool Next_To(int column, int row, int other_column, int other_row) {
  return std::abs(column - other_column) + std::abs(row - other_row) == 1;
}

int Slot_Seen_At(const GameSeen& seen, int column, int row) {
  for (int slot = 1; slot < kUnitSlots; ++slot)
    if (seen.units[slot].column == column && seen.units[slot].row == row) return slot;
  return 0;
}

}  // namespace feedback
