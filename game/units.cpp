/*
 * Holds the battle's fixed data (the terrain table indexed by a tile's digit, and the map as one
 * digit string per row) and the live unit records with their positions kept in slot-indexed
 * arrays. Setup fills slots 1 to 9 from a private roster in slot order and sets the turn to 1;
 * slot 0 stays at -1, -1 with no record. Unit_In_Slot, Slot_At and Terrain_At translate between
 * slots, tiles and terrain codes, and Terrain_Defense_Bonus reads the table through Terrain_At.
 */
#include "game/units.h"

#include <cstdio>

// Indexed by the digit on a tile, so the row order must match the digits used in world; entries 0
// and 1 have no name, and the map's outer ring is all '1'.
const TerrainInfo terrain_table[kTerrainCodes] = {
    {nullptr, 0, nullptr, 0, nullptr, 0},
    {nullptr, 0, nullptr, 0, nullptr, 0},
    {"Grassland", 1, "Normal Movement", 0, "+0 Defense Bonus", 0},
    {"Water", 3, "High Movement Penalty", -10, "-10 Defense Bonus", -1},
    {"Plains", 1, "Normal Movement", 0, "+0 Defense Bonus", 0},
    {"Forest", 2, "Moderate Movement Penalty", 10, "+10 Defense Bonus", 1},
    {"Mountains", 0, "Impassable", 0, nullptr, 0},
    {"Hills", 3, "High Movement Penalty", 20, "+20 Defense Bonus", 2},
};

// Read as world[row][column]; each character is a terrain code digit.
const char* const world[kMapRows] = {
    "111111111111111111111111111111", "155445555533335555555555555521",
    "154443552555333355255555555551", "155443322222232333555553335521",
    "155433322222277225555553355551", "125444427222227555557777725551",
    "125554444775275552277667755221", "122544444447777557776667555221",
    "125522224444422777676667755221", "122345244444777766677777555521",
    "124455224474766666667772225551", "122222222777776666666677255551",
    "122222444766666666667777755551", "155554447777776666677755555521",
    "153355557227777666772555552221", "133334445222227777722225555221",
    "133333444552233322222255522221", "133333335523333222255222555221",
    "133333333533332222255225557721", "133333353332222255522555772251",
    "111111111111111111111111111111",
};

game_unit Zuroruinfo, Sabrainfo, Baldurinfo, Boss;
game_unit Minion1, Minion2, Minion3, Minion4, Minion5;
// Indexed by slot; -1 in both marks a slot that is not on the map.
int unit_x[kUnitSlots];
int unit_y[kUnitSlots];
// Stays 0 until Setup starts the battle at turn 1.
int turn = 0;

namespace {

struct RosterEntry {
  game_unit* record;
  const char* name;
  int level, hit_points, attack, defense, movement, column, row;
};

// Entry k fills slot k + 1, so this order must match the records array in Unit_In_Slot. The boss
// starts at column 28, row 19, whose digit '5' is Forest.
const RosterEntry roster[kUnitSlots - 1] = {
    {&Zuroruinfo, "Zuroru", 1, 100, 10, 10, 4, 2, 2},
    {&Sabrainfo, "Sabra", 1, 100, 10, 10, 4, 3, 1},
    {&Baldurinfo, "Baldur", 1, 100, 10, 10, 4, 1, 3},
    {&Boss, "Morgen", 5, 200, 21, 19, 5, 28, 19},
    {&Minion1, "Soldier", 3, 150, 14, 15, 5, 22, 9},
    {&Minion2, "Soldier", 3, 150, 18, 12, 5, 18, 15},
    {&Minion3, "Soldier", 2, 125, 13, 12, 4, 5, 7},
    {&Minion4, "Soldier", 2, 125, 10, 15, 4, 18, 2},
    {&Minion5, "Soldier", 2, 125, 15, 10, 4, 11, 19},
};

}  // namespace

void Setup() {
  turn = 1;
  // Slot 0 is reset too, and only it stays at -1, -1 after the next loop.
  for (int slot = 0; slot < kUnitSlots; ++slot) unit_x[slot] = unit_y[slot] = -1;
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    unit_x[slot] = roster[slot - 1].column;
    unit_y[slot] = roster[slot - 1].row;
  }
  for (const RosterEntry& e : roster) {
    game_unit& u = *e.record;
    // The roster name is cut to fit the record's name field, which always ends terminated.
    std::snprintf(u.name, sizeof u.name, "%s", e.name);
    // Every unit starts at class 1, with full hit points, no experience, the next level at 100,
    // and no Move or Act used this turn.
    u.unit_class = 1;
    u.attack = e.attack;
    u.defense = e.defense;
    u.movement = e.movement;
    u.max_hit_points = e.hit_points;
    u.hit_points = e.hit_points;
    u.level = e.level;
    u.reserved1 = 0;
    u.reserved2 = 0;
    u.experience = 0;
    u.next_level = 100;
    u.defend_bonus = 0;
    u.has_acted = false;
    u.has_moved = false;
  }
}

game_unit* Unit_In_Slot(int slot) {
  static game_unit* const records[kUnitSlots] = {nullptr,  &Zuroruinfo, &Sabrainfo, &Baldurinfo,
                                                 &Boss,    &Minion1,    &Minion2,   &Minion3,
                                                 &Minion4, &Minion5};
  // An out-of-range slot gives null, as slot 0 does, instead of reading past the array.
  return slot >= 0 && slot < kUnitSlots ? records[slot] : nullptr;
}

// The lowest matching slot wins if two share a tile. The 0 for a free tile is the same value as
// slot 0's index.
int Slot_At(int column, int row) {
  for (int slot = 0; slot < kUnitSlots; ++slot)
    if (unit_x[slot] == column && unit_y[slot] == row) return slot;
  return 0;
}

int Terrain_At(int column, int row) {
  // Tiles off the map report the edge code before world is indexed.
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return kTerrainEdge;
  // The character's digit is the code, so '7' gives 7, Hills.
  return world[row][column] - '0';
}

float Terrain_Defense_Bonus(int column, int row) {
  // Outside the map this reads the edge code's entry.
  return static_cast<float>(terrain_table[Terrain_At(column, row)].defense_bonus);
}
