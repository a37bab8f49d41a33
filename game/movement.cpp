#include "game/movement.h"

#include <cstddef>

#include "game/units.h"

std::vector<int> move_x;
std::vector<int> move_y;
int move_index = 0;
int unit_move = 0;

namespace {

// Room for a six-point search without reallocating; larger ones grow once
// and keep the storage for later turns.
constexpr std::size_t kInitialRoom = 4096;

bool On_Map(int x, int y) { return x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows; }

bool Occupied(const int columns[], const int rows[], int x, int y) {
  for (int slot = 0; slot < kUnitSlots; ++slot)
    if (columns[slot] == x && rows[slot] == y) return true;
  return false;
}

void Search_Neighbours(int moveleft, int x, int y) {
  Recusive_Move(moveleft, x - 1, y);
  Recusive_Move(moveleft, x + 1, y);
  Recusive_Move(moveleft, x, y - 1);
  Recusive_Move(moveleft, x, y + 1);
}

// The points left on entering (x, y) with moveleft points, or -1 when the
// rule does not let a unit in: a unit stands there, the terrain cannot be
// entered, or the points do not reach.
int Enter(int moveleft, const int columns[], const int rows[], int x, int y) {
  // Every unit blocks, the mover too: it still stands on its own tile.
  if (Occupied(columns, rows, x, y)) return -1;
  const int cost = Movement_Cost(x, y);
  if (cost <= 0 || moveleft - cost < 0) return -1;
  return moveleft - cost;
}

// The search of Map_Moves: a tile is entered again only with more points
// left than before, so it ends with the cheapest way to every tile.
void Map_From(int moveleft, int x, int y, const int columns[], const int rows[], MoveMap* map) {
  static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& step : kSteps) {
    const int nx = x + step[0], ny = y + step[1];
    const int left = Enter(moveleft, columns, rows, nx, ny);
    if (left < 0 || left <= map->left[ny][nx]) continue;
    map->left[ny][nx] = left;
    map->from_column[ny][nx] = x;
    map->from_row[ny][nx] = y;
    Map_From(left, nx, ny, columns, rows, map);
  }
}

}  // namespace

void Append_Move(int x_index, int y_index) {
  if (move_index < 0) move_index = 0;
  const std::size_t at = static_cast<std::size_t>(move_index);
  if (at >= move_x.size()) {
    if (move_x.capacity() < kInitialRoom) {
      move_x.reserve(kInitialRoom);
      move_y.reserve(kInitialRoom);
    }
    move_x.resize(at + 1);
    move_y.resize(at + 1);
  }
  move_x[at] = x_index;
  move_y[at] = y_index;
  ++move_index;
}

void Clear_Moves() {
  move_index = 0;
  move_x.clear();
  move_y.clear();
}

void Unit_Movement(int x_index, int y_index) {
  // Off the map stand only empty and dead slots (-1, -1): no unit is there.
  if (!On_Map(x_index, y_index)) return;
  game_unit mover{};
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    if (unit_x[slot] != x_index || unit_y[slot] != y_index) continue;
    const game_unit* record = Unit_In_Slot(slot);
    if (!record) continue;
    unit_move = slot;
    mover = *record;
  }
  Search_Neighbours(mover.movement, x_index, y_index);
}

void Recusive_Move(int moveleft, int x_index, int y_index) {
  moveleft = Enter(moveleft, unit_x, unit_y, x_index, y_index);
  if (moveleft < 0) return;
  Append_Move(x_index, y_index);
  Search_Neighbours(moveleft, x_index, y_index);
}

int Movement_Cost(int column, int row) {
  const int code = Terrain_At(column, row);
  if (code < 0 || code >= kTerrainCodes) return 0;
  return terrain_table[code].movement_cost;
}

void Map_Moves(int column, int row, int movement, const int columns[kUnitSlots],
               const int rows[kUnitSlots], MoveMap* map) {
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) {
      map->left[r][c] = -1;
      map->from_column[r][c] = map->from_row[r][c] = -1;
    }
  if (!On_Map(column, row)) return;
  Map_From(movement, column, row, columns, rows, map);
}
