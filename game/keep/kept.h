// What the room's steps share about the run: whether the battle is kept, the
// turn last written, and the question the start page asks.
#pragma once
#include <cstdio>
#include <string>

#include "game/keep/battle_still.h"

namespace keep {

struct Kept {
  bool keeping = false;      // a run in play: the battle is written and forgotten
  int written_turn = 0;      // the turn last written; 0 since a battle began
  bool forgotten = false;    // the ended battle's file is gone
  bool warned = false;       // the one warning of a run that cannot write it
  std::FILE* err = nullptr;  // where warnings go
  int recorded_turn = 0;     // the turn at which the recording was last written

  // The start page's question.
  bool can_resume = false;
  BattleStill resume{};
  bool set_aside = false;  // a file that was no battle to resume was moved aside
  std::string why_aside, aside_name;
};

extern Kept kept;

// One warning for the run when the battle cannot be written or removed.
void Warn_Once(const std::string& what);

}  // namespace keep
