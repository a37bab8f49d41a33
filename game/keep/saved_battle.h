// The kept battle's file: $XDG_STATE_HOME/thalryn/battle, replaced whole at
// every write, read and checked whole before it is resumed.
#pragma once
#include <string>

#include "game/keep/battle_still.h"

namespace keep {

// "" when no state directory can be told.
std::string Saved_Battle_Path();

struct SavedBattle {
  enum Look { kNone, kReady, kBad } look = kNone;
  BattleStill still{};  // kReady: the battle to resume
  std::string why;      // kBad: what is wrong with the file
};
// What the file holds: nothing, a battle to resume, or a file that is not one
// (truncated, corrupted, from another version, not ours, unreadable).
SavedBattle Look_At_Saved_Battle();

// Each false with the reason in *error.
bool Write_Saved_Battle(const BattleStill& still, std::string* error);
bool Remove_Saved_Battle(std::string* error);
// Moves a bad file aside to a name no file has, the new path in *moved_to.
bool Move_Saved_Battle_Aside(std::string* moved_to, std::string* error);

}  // namespace keep
