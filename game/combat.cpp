#include "game/combat.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "game/random.h"

namespace {

bool Named(const game_unit& unit, const char* name) {
  // Bounded, so a name that fills all eight bytes cannot be overread.
  return std::strncmp(unit.name, name, sizeof unit.name) == 0;
}

// The hero record of that name, null for anyone else.
game_unit* Hero_Named(const game_unit& unit) {
  if (Named(unit, "Zuroru")) return &Zuroruinfo;
  if (Named(unit, "Sabra")) return &Sabrainfo;
  if (Named(unit, "Baldur")) return &Baldurinfo;
  return nullptr;
}

int Saturate(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

void Gain(game_unit& hero, int64_t amount) { hero.experience = Saturate(hero.experience + amount); }

void Level_Up(game_unit& hero, int attack_gain, int defense_gain) {
  hero.level += 1;
  hero.attack += attack_gain;
  hero.defense += defense_gain;
  hero.max_hit_points += 25;
  hero.hit_points = hero.max_hit_points;
  const double next = hero.next_level + hero.next_level * 1.5;
  // Held at the int range: converting a larger value would be undefined.
  hero.next_level = next >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(next);
  if (hero.level % 3 == 0) hero.movement += 1;
}

// The defender's defense with its own bonus and the terrain's, in whole
// points as the blow takes it off.
int Effective_Defense(const game_unit& defender, float bonus) {
  const double d = defender.defense;
  double defense = d + d * (defender.defend_bonus / 100.0);
  defense = defense + d * (static_cast<double>(bonus) / 100.0);
  return static_cast<int>(defense);
}

}  // namespace

int Attackfunction(game_unit unit_defend, game_unit unit_attack, float bonus) {
  Reseed_From_Clock();
  const int attack = unit_attack.attack;
  const int draw = Game_Rand();
  // An attack below 1 never occurs; it rolls no extra rather than dividing by zero.
  const int roll = attack * 2 + (attack >= 1 ? draw % attack : 0);
  const int damage = roll - Effective_Defense(unit_defend, bonus);
  Add_XP(unit_defend, unit_attack, damage);
  return damage;
}

void Blow_Damage_Range(const game_unit& defender, const game_unit& attacker, float bonus,
                       int* lowest, int* highest) {
  // The roll is twice the attack plus a draw taken modulo the attack.
  const int attack = attacker.attack;
  const int spread = attack >= 1 ? std::min(attack - 1, kGameRandMax) : 0;
  const int defense = Effective_Defense(defender, bonus);
  *lowest = attack * 2 - defense;
  *highest = attack * 2 + spread - defense;
}

int Defense_Against_Blow(const game_unit& defender, float bonus) {
  return Effective_Defense(defender, bonus);
}

int Damage_Behind_Experience(int gained) { return gained; }

void Add_XP(game_unit unit_defend, game_unit unit_attack, int damage) {
  int attack_gain = 0;
  int defense_gain = 0;
  while (attack_gain + defense_gain != 5) {
    attack_gain = Game_Rand() % 5;
    defense_gain = Game_Rand() % 5;
  }

  // A hero attacker earns its own attack plus the damage; only when the
  // attacker is no hero does a hero defender earn the damage. A blow that
  // falls short of the defense counts as none, so it takes nothing away.
  const int dealt = std::max(damage, 0);
  if (game_unit* attacker = Hero_Named(unit_attack)) {
    Gain(*attacker, static_cast<int64_t>(attacker->attack) + dealt);
  } else if (game_unit* defender = Hero_Named(unit_defend)) {
    // Exactly the damage: Damage_Behind_Experience reads it back.
    Gain(*defender, dealt);
  }

  for (game_unit* hero : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) {
    // A fallen hero is never raised, or its refill would bring it back. A
    // threshold held at the int range is out of reach: without that test a
    // hero at the top would level up on every call, without end.
    if (hero->hit_points > 0 && hero->next_level < INT_MAX &&
        hero->experience >= hero->next_level) {
      Level_Up(*hero, attack_gain, defense_gain);
      break;
    }
  }
}

int Hit_Points_After(int hit_points, int damage) {
  return static_cast<int>(std::max<int64_t>(int64_t{hit_points} - std::max(damage, 0), INT_MIN));
}
