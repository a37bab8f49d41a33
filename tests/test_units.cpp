/*
 * Checks the state Setup and the map table give at the start of a battle. Each unit slot from 1 on
 * stands on a tile of its expected terrain, is found there again by Slot_At, and holds its start
 * record; slot 0 sits off the map at (-1, -1) and slots outside the roster give no record. The
 * map's rows are whole and ringed by edge terrain, which coordinates off the map also return.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/units.h"

namespace {

TEST(Roster, SetupPlacesEveryUnitOnItsStartTile) {
  ::Setup();
  EXPECT_EQ(turn, 1);
  EXPECT_EQ(unit_x[0], -1);
  EXPECT_EQ(unit_y[0], -1);
  // codes[slot - 1] is the terrain under that slot's start tile, one entry for each slot from 1.
  const int codes[] = {4, 4, 5, 5, 7, 7, 4, 2, 2};
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    EXPECT_EQ(Terrain_At(unit_x[slot], unit_y[slot]), codes[slot - 1]) << slot;
    EXPECT_EQ(Slot_At(unit_x[slot], unit_y[slot]), slot);
  }
  // Slot_At gives 0 where no unit stands.
  EXPECT_EQ(Slot_At(1, 1), 0);
}

TEST(Roster, RecordsHoldTheirStartValues) {
  ::Setup();
  struct Row {
    int slot;
    const char* name;
    int level, hp, attack, defense, movement;
  } rows[] = {{1, "Zuroru", 1, 100, 10, 10, 4},  {2, "Sabra", 1, 100, 10, 10, 4},
              {3, "Baldur", 1, 100, 10, 10, 4},  {4, "Morgen", 5, 200, 21, 19, 5},
              {5, "Soldier", 3, 150, 14, 15, 5}, {6, "Soldier", 3, 150, 18, 12, 5},
              {7, "Soldier", 2, 125, 13, 12, 4}, {8, "Soldier", 2, 125, 10, 15, 4},
              {9, "Soldier", 2, 125, 15, 10, 4}};
  for (const Row& r : rows) {
    const game_unit* u = Unit_In_Slot(r.slot);
    ASSERT_NE(u, nullptr);
    EXPECT_STREQ(u->name, r.name);
    EXPECT_EQ(u->level, r.level);
    EXPECT_EQ(u->hit_points, r.hp);
    EXPECT_EQ(u->max_hit_points, r.hp);
    EXPECT_EQ(u->attack, r.attack);
    EXPECT_EQ(u->defense, r.defense);
    EXPECT_EQ(u->movement, r.movement);
    EXPECT_EQ(u->unit_class, 1);
    EXPECT_EQ(u->next_level, 100);
    EXPECT_EQ(u->experience, 0);
    EXPECT_EQ(u->defend_bonus, 0);
    EXPECT_FALSE(u->has_acted);
    EXPECT_FALSE(u->has_moved);
  }
  // Slots 0, 10 and -1 give null, so only the rows' slots 1 to 9 have records.
  EXPECT_EQ(Unit_In_Slot(0), nullptr);
  EXPECT_EQ(Unit_In_Slot(10), nullptr);
  EXPECT_EQ(Unit_In_Slot(-1), nullptr);
}

TEST(Map, EdgeRingIsAllBorderAndRowsAreWhole) {
  for (int row = 0; row < kMapRows; ++row) {
    // Each row of world is a string of exactly kMapColumns characters.
    ASSERT_EQ(std::strlen(world[row]), size_t(kMapColumns)) << row;
    EXPECT_EQ(Terrain_At(0, row), kTerrainEdge);
    // The ring's far column and row are written as 29 and 20 here, not from kMapColumns and
    // kMapRows.
    EXPECT_EQ(Terrain_At(29, row), kTerrainEdge);
  }
  for (int column = 0; column < kMapColumns; ++column) {
    EXPECT_EQ(Terrain_At(column, 0), kTerrainEdge);
    EXPECT_EQ(Terrain_At(column, 20), kTerrainEdge);
  }
  // A lookup one step off the map meets edge terrain, just as the ring itself does.
  EXPECT_EQ(Terrain_At(-1, 5), kTerrainEdge);
  EXPECT_EQ(Terrain_At(30, 5), kTerrainEdge);
}

}  // namespace
