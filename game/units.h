// Unit records, roster and battlefield map.
#pragma once
#include <cstdint>

struct game_unit {
  char name[8];
  int unit_class;
  int level;
  int reserved1;
  int reserved2;
  int hit_points;
  int defend_bonus;
  int max_hit_points;
  int attack;
  int defense;
  int movement;
  int experience;
  int next_level;
  bool has_acted;
  bool has_moved;
};

constexpr int kMapColumns = 30;
constexpr int kMapRows = 21;
constexpr int kUnitSlots = 10;
constexpr int kTileSize = 64;

// Terrain codes of the map digits.
enum TerrainCode {
  kTerrainNone = 0,
  kTerrainEdge = 1,
  kTerrainGrassland = 2,
  kTerrainWater = 3,
  kTerrainPlains = 4,
  kTerrainForest = 5,
  kTerrainMountains = 6,
  kTerrainHills = 7,
};
constexpr int kTerrainCodes = 8;

struct TerrainInfo {
  const char* name;           // panel name, null for codes 0 and 1
  int movement_cost;          // 0: cannot be entered
  const char* movement_text;  // panel movement text
  int defense_bonus;          // percent of the defender's defense
  const char* defense_text;   // panel defense text
  int weight;                 // the enemies' liking for the tile
};

extern const TerrainInfo terrain_table[kTerrainCodes];
extern const char* const world[kMapRows];

extern game_unit Zuroruinfo, Sabrainfo, Baldurinfo, Boss;
extern game_unit Minion1, Minion2, Minion3, Minion4, Minion5;
extern int unit_x[kUnitSlots];
extern int unit_y[kUnitSlots];
extern int turn;

void Setup();

// The record of a slot (1 to 9), null for slot 0 and anything outside.
game_unit* Unit_In_Slot(int slot);
// The slot standing on a tile, 0 when it is free.
int Slot_At(int column, int row);
// Terrain code of a tile, kTerrainEdge outside the map.
int Terrain_At(int column, int row);
