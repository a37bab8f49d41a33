#include "game/view.h"

#include "game/battle_state.h"
#include "game/battlefield.h"
#include "game/combat.h"
#include "game/enemy_choice.h"
#include "game/game_sounds.h"
#include "game/sprites.h"
#include "game/units.h"

GameView Look_At_Game() {
  GameView game{};
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    UnitView& u = game.units[slot];
    u.column = unit_x[slot];
    u.row = unit_y[slot];
    if (const game_unit* record = Unit_In_Slot(slot)) u.unit = *record;
    u.sprite = Unit_Sprite(slot);
  }
  game.turn = turn;
  game.victory = victoryflag;
  game.defeat = defeatflag;
  game.aiming = attackflag;
  game.attacker = unit_temp;
  game.attacker_column = temp_cx;
  game.attacker_row = temp_cy;
  game.cursor_column = curserindex_x;
  game.cursor_row = curserindex_y;
  game.cursor_x = curser_x;
  game.cursor_y = curser_y;
  game.view_x = world_x;
  game.view_y = world_y;
  game.cursor = &curser;
  game.outcome = victoryflag ? &victory : defeatflag ? &defeat : nullptr;
  game.blow_sound = battle_sound;
  return game;
}

BlowRange View_Blow_Range(const game_unit& defender, const game_unit& attacker, int column,
                          int row) {
  BlowRange range{};
  Blow_Damage_Range(defender, attacker, Terrain_Defense_Bonus(column, row), &range.lowest,
                    &range.highest);
  return range;
}

int View_Enemy_Target(const GameView& game, int column, int row) {
  int columns[kUnitSlots], rows[kUnitSlots];
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    columns[slot] = game.units[slot].column;
    rows[slot] = game.units[slot].row;
  }
  return Enemy_Target(columns, rows, column, row);
}

int View_Damage_Behind_Experience(int gained) { return Damage_Behind_Experience(gained); }

void View_Lay_Tile(int column, int row) { Lay_Tile_Ground(column, row); }
