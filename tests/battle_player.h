// A player that keys in whole battles the way a person would: each hero
// closes in on the nearest enemy and strikes it, or defends.
#pragma once
#include <cstdlib>
#include <vector>

#include "battle_harness.h"

namespace harness {

inline int distance(int x0, int y0, int x1, int y1) {
  return std::abs(x0 - x1) + std::abs(y0 - y1);
}

inline int enemy_next_to(int col, int row) {
  for (int s = 4; s < kUnitSlots; ++s)
    if (unit_x[s] != -1 && distance(col, row, unit_x[s], unit_y[s]) == 1) return s;
  return 0;
}

// Steps over passable ground (units aside) from every tile to the nearest
// enemy, so heroes find their way around the mountains.
inline std::vector<int> steps_to_enemies() {
  std::vector<int> steps(kMapColumns * kMapRows, 1000);
  std::vector<int> queue;
  for (int s = 4; s < kUnitSlots; ++s)
    if (unit_x[s] != -1) {
      steps[unit_y[s] * kMapColumns + unit_x[s]] = 0;
      queue.push_back(unit_y[s] * kMapColumns + unit_x[s]);
    }
  for (size_t i = 0; i < queue.size(); ++i) {
    int col = queue[i] % kMapColumns, row = queue[i] / kMapColumns;
    const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      int c = col + dc[k], r = row + dr[k];
      int code = Terrain_At(c, r);
      if (code == kTerrainEdge || code == kTerrainMountains || code == kTerrainNone) continue;
      if (steps[r * kMapColumns + c] <= steps[queue[i]] + 1) continue;
      steps[r * kMapColumns + c] = steps[queue[i]] + 1;
      queue.push_back(r * kMapColumns + c);
    }
  }
  return steps;
}

// One hero's turn as a player would key it in: close in on the nearest enemy,
// then strike a neighbour, or defend when none is in reach or when told to.
inline void play_hero(int slot, bool fight) {
  game_unit& hero = *Unit_In_Slot(slot);
  if (unit_x[slot] == -1 || hero.hit_points <= 0 || hero.has_acted) return;
  // Space walks the cursor to the next hero still to act, as a player would.
  for (int i = 0; i < 3 && Slot_At(curserindex_x, curserindex_y) != slot; ++i) keys("S");
  ASSERT_EQ(slot, Slot_At(curserindex_x, curserindex_y)) << "Space did not reach slot " << slot;
  keys("E");
  ASSERT_EQ(0, orderposition) << "menu on slot " << slot;
  if (fight && !enemy_next_to(unit_x[slot], unit_y[slot])) {
    keys("E");  // Move: the range list is up
    ASSERT_TRUE(canmoveflag);
    std::vector<int> steps = steps_to_enemies();
    auto at = [&](int c, int r) { return steps[r * kMapColumns + c]; };
    int bx = unit_x[slot], by = unit_y[slot];
    for (int i = 0; i < move_index; ++i)
      if (at(move_x[i], move_y[i]) < at(bx, by)) bx = move_x[i], by = move_y[i];
    cursor_to(bx, by);
    keys("E");
    ASSERT_FALSE(canmoveflag);
    ASSERT_EQ(bx, unit_x[slot]);
    keys("E");  // the menu again
  }
  int target = fight ? enemy_next_to(unit_x[slot], unit_y[slot]) : 0;
  if (target) {
    keys("D E");
    cursor_to(unit_x[target], unit_y[target]);
    keys("E");
  } else {
    keys("DD E");
  }
  EXPECT_TRUE(hero.has_acted);
}

// Plays turns until the battle is over; false when it does not end in time.
inline bool play_battle(bool fight) {
  for (int turns = 0; turns < 100; ++turns) {
    for (int slot = 1; slot <= 3 && !victoryflag && !defeatflag; ++slot) play_hero(slot, fight);
    keys(".");  // the frame that runs the enemy phase
    if (victoryflag || defeatflag) return true;
  }
  return false;
}

}  // namespace harness
