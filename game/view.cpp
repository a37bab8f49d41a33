/*
 * Gives aids a snapshot of the battle plus rule queries answered by the game's own combat,
 * movement, battlefield and enemy-choice code. Look_At_Game copies unit positions, records and
 * sprites, and the flag and cursor state, out of the game's globals into a GameView. The map
 * queries take unit positions from a GameView instead of the live arrays, so an aid can ask about
 * an arrangement other than the current one. View_Danger builds on View_Reach for each enemy.
 */
#include "game/view.h"

#include "game/battle_state.h"
#include "game/battlefield.h"
#include "game/combat.h"
#include "game/enemy_choice.h"
#include "game/game_sounds.h"
#include "game/movement.h"
#include "game/panels.h"
#include "game/sprites.h"
#include "game/units.h"

GameView Look_At_Game() {
  // Value-initialised, so slot 0's record stays zeroed because Unit_In_Slot gives no record for
  // it.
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
  game.terrain = &textures;
  // While curserflag is set the menu highlight reports -1 whatever orderposition holds.
  game.menu_entry = curserflag ? -1 : orderposition;
  game.choosing_move = canmoveflag;
  game.mover = unit_move;
  // If both flags were set, the victory picture is the one reported.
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
  // Positions come from the view, not from unit_x and unit_y, so Enemy_Target sees the units where
  // `game` places them.
  int columns[kUnitSlots], rows[kUnitSlots];
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    columns[slot] = game.units[slot].column;
    rows[slot] = game.units[slot].row;
  }
  return Enemy_Target(columns, rows, column, row);
}

int View_Damage_Behind_Experience(int gained) { return Damage_Behind_Experience(gained); }

void View_Lay_Tile(int column, int row, int view_x, int view_y) {
  Lay_Tile_Ground(column, row, view_x, view_y);
}

void View_Lay_Battlefield(int view_x, int view_y) { Lay_Battlefield_Ground(view_x, view_y); }

int View_Defense_Here(const game_unit& unit, int column, int row) {
  return Defense_Against_Blow(unit, Terrain_Defense_Bonus(column, row));
}

OrderLabel View_Order_Label(int entry) {
  // Entries outside 0 to 3 get the screen origin and empty text, without indexing the label
  // arrays.
  if (entry < 0 || entry > 3) return {0, 0, ""};
  return {kOrderMenuX, kOrderMenuY[entry], kOrderLabels[entry]};
}

TerrainView View_Terrain(int column, int row) {
  const int code = Terrain_At(column, row);
  const TerrainInfo& t = terrain_table[code];
  // The movement cost comes from Movement_Cost for the tile, not from the terrain table.
  return {code, t.name, Movement_Cost(column, row), t.defense_bonus};
}

namespace {

void standing_places(const GameView& game, int columns[kUnitSlots], int rows[kUnitSlots]) {
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    columns[slot] = game.units[slot].column;
    rows[slot] = game.units[slot].row;
  }
}

}  // namespace

void View_Reach(const GameView& standing, int slot, MoveMap* reach) {
  int columns[kUnitSlots], rows[kUnitSlots];
  standing_places(standing, columns, rows);
  // An out-of-range slot falls back to slot 0 instead of reading past units.
  const UnitView& u = standing.units[slot < 0 || slot >= kUnitSlots ? 0 : slot];
  Map_Moves(u.column, u.row, u.unit.movement, columns, rows, reach);
}

void View_Danger(const GameView& game, bool danger[kMapRows][kMapColumns]) {
  for (int row = 0; row < kMapRows; ++row)
    for (int col = 0; col < kMapColumns; ++col) danger[row][col] = false;
  static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  // Slots 4 to 9 are the boss and the five soldiers in the roster's order; the heroes in 1 to 3
  // are skipped.
  for (int slot = 4; slot < kUnitSlots; ++slot) {
    const UnitView& enemy = game.units[slot];
    // Enemies off the map or with no hit points left add no danger.
    if (enemy.column < 0 || enemy.unit.hit_points <= 0) continue;
    MoveMap reach;
    View_Reach(game, slot, &reach);
    // Setting the start tile to 0 makes it count as an end point even if Map_Moves left it
    // unmarked.
    reach.left[enemy.row][enemy.column] = 0;  // staying put is a choice too
    for (int row = 0; row < kMapRows; ++row)
      for (int col = 0; col < kMapColumns; ++col) {
        // A negative count marks a tile the enemy cannot end on.
        if (reach.left[row][col] < 0) continue;
        // It strikes a hero next to where it ends its move.
        for (const auto& step : kSteps) {
          const int c = col + step[0], r = row + step[1];
          // Only neighbours with a positive movement cost are marked, so tiles no unit may enter
          // stay false.
          if (Movement_Cost(c, r) > 0) danger[r][c] = true;
        }
      }
  }
}
