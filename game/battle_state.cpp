/*
 * Holds the battle's frame state at its start values. Reset_Game_State puts them back, along with
 * unit_move and move_index from the movement code.
 */
#include "game/battle_state.h"

#include "game/movement.h"

bool curserflag = true;
int orderposition = -1;
bool canmoveflag = false;
bool attackflag = false;
bool victoryflag = false;
bool defeatflag = false;
int unit_temp = 0;
int temp_cx = 0, temp_cy = 0;
int world_x = 0, world_y = 0;
int curser_x = 64, curser_y = 64;
int curserindex_x = 1, curserindex_y = 1;

void Reset_Game_State() {
  curserflag = true;
  orderposition = -1;
  canmoveflag = attackflag = victoryflag = defeatflag = false;
  unit_move = unit_temp = temp_cx = temp_cy = 0;
  // A move_index of 0 leaves no tile highlighted as in range.
  move_index = 0;
  world_x = world_y = 0;
  curser_x = curser_y = 64;
  curserindex_x = curserindex_y = 1;
}
