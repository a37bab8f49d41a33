// What the layer sees of the game at the end of a frame. Comparing two
// sightings tells what happened in between: moves, blows, deaths, level-ups,
// a new turn.
#pragma once
#include "game/units.h"

namespace feedback {

struct UnitSeen {
  int column, row;  // -1, -1: not on the map
  game_unit unit;
};

struct GameSeen {
  UnitSeen units[kUnitSlots];
  int turn;
  bool victory, defeat;
  bool aiming;   // attack-target mode
  int attacker;  // the slot that got the Attack order
  int attacker_column, attacker_row;
  int cursor_column, cursor_row;
};

GameSeen Look_At_Game();

bool On_Map(const UnitSeen& u);
bool Next_To(int column, int row, int other_column, int other_row);
// The slot on a tile in a sighting, 0 when none.
int Slot_Seen_At(const GameSeen& seen, int column, int row);

}  // namespace feedback
