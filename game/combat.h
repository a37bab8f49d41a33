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

// The damage a blow can do, from the lowest roll to the highest, without
// drawing a random number: Attackfunction's own steps and precision.
void Blow_Damage_Range(const game_unit& defender, const game_unit& attacker, float bonus,
                       int* lowest, int* highest);

// The defender's defense as a blow meets it, with its Defend bonus and a
// terrain bonus of `bonus` percent: what a roll must beat to deal damage.
int Defense_Against_Blow(const game_unit& defender, float bonus);

// The damage behind the experience a hero earned by being struck (Add_XP
// credits a struck hero exactly the damage it took, none for a miss).
int Damage_Behind_Experience(int gained);
