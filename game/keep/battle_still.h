// A battle as the frame leaves it between two frames, whole: the units and
// their tiles, the turn and the outcome, the map cursor and the view, the
// order under way with its range list, the random sequence's position, and
// what the drawing keeps from frame to frame (the sprites' places and
// animation). Taken and put back as one, so a battle kept and resumed goes on
// exactly as it would have.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_types.h"
#include "game/sprites.h"

namespace keep {

struct SpriteStill {
  float x, y;
  int curr_frame, anim_tick;
};

struct BattleStill {
  game_unit units[kUnitSlots];  // slot 0 holds no unit
  int unit_x[kUnitSlots], unit_y[kUnitSlots];
  int turn;
  bool curserflag, canmoveflag, attackflag, victoryflag, defeatflag;
  int orderposition, unit_temp, temp_cx, temp_cy;
  int world_x, world_y, curser_x, curser_y, curserindex_x, curserindex_y;
  int unit_move;
  std::vector<int> move_x, move_y;  // the range list's entries in use
  uint32_t random_state;
  SpriteStill sprites[kGameSprites];  // in sprite_table's order
  int drawn_last;                     // sprite_table index of object_ptr, -1 for none
};

// The battle as it stands.
BattleStill Take_Battle_Still();
// Makes the battle what the still holds.
void Restore_Battle_Still(const BattleStill& still);
// Puts the battle at its start, as Setup gives it in a fresh program: the
// random sequence and the sprites' animation from their beginning too.
void Start_Battle_Afresh();

std::vector<uint8_t> Battle_Still_Bytes(const BattleStill& still);
// True with the still in *out when the bytes hold one whose every value the
// game can take (tiles on the map, frames its sprites have, ...); false with
// the first fault in *why.
bool Read_Battle_Still(const uint8_t* data, size_t size, BattleStill* out, std::string* why);

}  // namespace keep
