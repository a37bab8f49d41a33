// The game's plain types and sizes, shared by the rules, the drawing and the
// aids: records and numbers only, no state.
#pragma once

// The picture the game draws, in pixels.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The length of a frame in ms: the game runs at a steady 33 frames a second.
constexpr int kFrameLength = 30;
// The part of it the battlefield is drawn in, from the top-left corner: the
// whole width, and the rows above the panels.
constexpr int kBattlefieldWidth = kScreenWidth;
constexpr int kBattlefieldHeight = 448;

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

// Where a unit can go: for every tile the most movement points it has left
// on entering it, -1 where it cannot go, and the neighbour it enters from on
// the cheapest way there (-1, -1 for none).
struct MoveMap {
  int left[kMapRows][kMapColumns];
  int from_column[kMapRows][kMapColumns], from_row[kMapRows][kMapColumns];
};
