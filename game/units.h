// Unit records, roster and battlefield map.
#pragma once
#include "game/game_types.h"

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
// Terrain defense bonus, in percent, of the tile a defender stands on.
float Terrain_Defense_Bonus(int column, int row);
