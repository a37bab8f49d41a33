/*
 * Plays the enemies' half of a turn: each enemy on the map, from slot 4 up, moves to the tile
 * AI_Move picks and strikes a hero next to it, or else builds its Defend bonus. Then fallen heroes
 * leave the map, the battle's end is checked, the heroes may act again, and the turn advances
 * unless the battle is lost.
 */
#include "game/enemy_phase.h"

#include "game/battle_end.h"
#include "game/battle_state.h"
#include "game/combat.h"
#include "game/enemy_choice.h"
#include "game/movement.h"
#include "game/units.h"

namespace {

constexpr int kFirstEnemy = 4;

void enemy_turn(int slot) {
  game_unit& enemy = *Unit_In_Slot(slot);
  const int column = unit_x[slot], row = unit_y[slot];
  Unit_Movement(column, row);
  Append_Move(column, row);  // staying put is always a choice
  int to_x = column, to_y = row;
  AI_Move(to_x, to_y);
  // Only a move loses the Defend bonus; an enemy that stays where it is keeps it.
  if (to_x != column || to_y != row) enemy.defend_bonus = 0;
  unit_x[slot] = to_x;
  unit_y[slot] = to_y;
  move_index = 0;

  if (int hero_slot = Enemy_Target(unit_x, unit_y, to_x, to_y)) {
    game_unit& hero = *Unit_In_Slot(hero_slot);
    float bonus = Terrain_Defense_Bonus(unit_x[hero_slot], unit_y[hero_slot]);
    int damage = Attackfunction(hero, enemy, bonus);
    // Read after the blow: a level-up it grants refills the hit points first.
    hero.hit_points = Hit_Points_After(hero.hit_points, damage);
  } else if (enemy.defend_bonus < 15) {
    // From 0, an idle enemy climbs to 5, 10, then 15, and stops there.
    enemy.defend_bonus += 5;
  }
}

}  // namespace

void Enemy_Phase() {
  for (int slot = kFirstEnemy; slot < kUnitSlots; ++slot) {
    if (unit_x[slot] == -1 || defeatflag) continue;
    enemy_turn(slot);
  }
  for (int slot = 1; slot <= 3; ++slot)
    if (Unit_In_Slot(slot)->hit_points <= 0) unit_x[slot] = unit_y[slot] = -1;
  End_Battle_If_Over();
  for (game_unit* hero : {&Zuroruinfo, &Sabrainfo, &Baldurinfo})
    hero->has_acted = hero->has_moved = false;
  if (!defeatflag) ++turn;
}
