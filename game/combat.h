// Combat and experience: one blow, and the experience and level-up it gives.
#pragma once
#include "game/units.h"

// Resolves a blow; returns the damage, which may be 0 or negative. Reseeds
// the game's random sequence from the calendar time first. The caller takes
// the damage off the defender's hit points with Hit_Points_After.
int Attackfunction(game_unit unit_defend, game_unit unit_attack, float bonus);

// Credits the heroes involved with experience, damage below 0 counting as 0,
// and levels up at most one hero that still has hit points. Called by
// Attackfunction.
void Add_XP(game_unit unit_defend, game_unit unit_attack, int damage);

// The hit points a blow of that damage leaves: a blow never heals, so damage
// below 0 takes nothing.
int Hit_Points_After(int hit_points, int damage);
