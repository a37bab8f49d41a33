// The run's beginning and end, and the shell's step before each frame.
#include <cstdio>

#include "game/battle_state.h"
#include "game/keep/battle_still.h"
#include "game/keep/final_state.h"
#include "game/keep/keep.h"
#include "game/keep/kept.h"
#include "game/keep/recording.h"
#include "game/keep/replay.h"
#include "game/keep/saved_battle.h"
#include "game/keep/start_page.h"
#include "game/units.h"

namespace keep {

// The one shared state of the room's steps, reset whole by Reset_Keep.
Kept kept;

void Warn_Once(const std::string& what) {
  // Silent until Begin_Kept_Battle sets err, and after the first warning; warned is cleared only
  // by Reset_Keep, so a run prints at most one.
  if (kept.warned || !kept.err) return;
  kept.warned = true;
  std::fprintf(kept.err, "thalryn: warning: %s; the game plays on without keeping it\n",
               what.c_str());
}

}  // namespace keep

using namespace keep;

namespace {

std::string file_name(const std::string& path) {
  // Only '/' separates: "dir/name" gives "name", and a path without a slash comes back whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool Look_For_Kept_Battle(std::FILE* err) {
  // Cleared first, so a second look never keeps a question left from the first.
  kept.can_resume = kept.set_aside = false;
  const SavedBattle saved = Look_At_Saved_Battle();
  if (saved.look == SavedBattle::kNone) return false;
  if (saved.look == SavedBattle::kReady) {
    kept.can_resume = true;
    kept.resume = saved.still;
    return true;
  }
  // Never deleted: the player or a bug report may want it. Moved aside, the
  // new battle's writes cannot overwrite it either.
  const std::string path = Saved_Battle_Path();
  std::string aside, error;
  // Set even when the move fails, so the player is still told the file could not be resumed.
  kept.set_aside = true;
  kept.why_aside = saved.why;
  if (Move_Saved_Battle_Aside(&aside, &error)) {
    kept.aside_name = file_name(aside);
    if (err)
      std::fprintf(err, "thalryn: the kept battle %s cannot be resumed: %s; it is kept as %s\n",
                   path.c_str(), saved.why.c_str(), aside.c_str());
  } else {
    kept.aside_name.clear();
    if (err)
      std::fprintf(err,
                   "thalryn: the kept battle %s cannot be resumed: %s; it cannot be moved aside "
                   "(%s) and stays until a new battle is kept\n",
                   path.c_str(), saved.why.c_str(), error.c_str());
  }
  return true;
}

void Begin_Kept_Battle(BattleChoice choice, std::FILE* err) {
  // A resume without a battle that can be resumed starts a new battle instead.
  if (choice == BattleChoice::kResume && kept.can_resume)
    Restore_Battle_Still(kept.resume);
  else
    Start_Battle_Afresh();
  kept.keeping = true;
  // written_turn 0 lets keep_turn write the battle's first turn; warned is left as it is.
  kept.written_turn = 0;
  kept.forgotten = false;
  kept.err = err;
}

bool Record_Into(const std::string& path, bool aids_on, std::FILE* err) {
  std::string error;
  // Set before the start because Start_Recording writes the file at once, so keep_turn does not
  // write it again in this turn.
  kept.recorded_turn = turn;
  if (Start_Recording(path, aids_on, &error)) return true;
  if (err) std::fprintf(err, "thalryn: cannot record into %s: %s\n", path.c_str(), error.c_str());
  return false;
}

bool Load_Replay_File(const std::string& path, std::FILE* err) {
  std::string why;
  if (Load_Replay(path, &why)) return true;
  if (err) std::fprintf(err, "thalryn: %s cannot be replayed: %s\n", path.c_str(), why.c_str());
  return false;
}

void Begin_Replay(bool unseen) { Start_Replay(unseen); }

bool Replay_Aids_On() { return Replay_Aids_Were_On(); }

bool Keep_Next_Frame() {
  // A replay takes the frame over; otherwise a recording, if any, opens its entry, and the run
  // always goes on.
  if (Replaying()) return Replay_Frame_Starts();
  Recording_Frame_Starts();
  return true;
}

bool Close_Kept_Battle(bool check, std::FILE* out, std::FILE* err) {
  if (Replaying()) {
    std::string why;
    // Called even without check, so the clock, pointer and key sources go back before the run
    // ends.
    const bool as_recorded = Finish_Replay(&why);
    if (!check) return true;
    const std::string state = Battle_State_Text();
    // Printed before either check, so the state is on out even when the replay fails.
    if (out) std::fputs(state.c_str(), out);
    if (!as_recorded) {
      if (err) std::fprintf(err, "thalryn: %s\n", why.c_str());
      return false;
    }
    if (state != Replay_End_State()) {
      if (err) std::fprintf(err, "thalryn: the replay ended in another state than the recording\n");
      return false;
    }
    return true;
  }
  // A replay has returned above, so it never writes or removes the kept battle.
  if (kept.keeping) {
    std::string error;
    if (victoryflag || defeatflag) {
      if (!kept.forgotten && !Remove_Saved_Battle(&error))
        Warn_Once("cannot forget the ended battle: " + error);
    } else if (!Write_Saved_Battle(Take_Battle_Still(), &error)) {
      Warn_Once("cannot keep the battle: " + error);
    }
    kept.keeping = false;
  }
  bool recorded = true;
  if (Recording()) {
    std::string error;
    recorded = Write_Recording(&error);
    if (!recorded && err)
      std::fprintf(err, "thalryn: cannot write the recording: %s\n", error.c_str());
    Stop_Recording();
  }
  // Only a failed recording write makes the close false; a battle that cannot be kept ends as a
  // warning.
  return recorded;
}

void Reset_Keep() {
  std::string ignored;
  // Finished so the platform sources are put back before the state is cleared.
  if (Replaying()) Finish_Replay(&ignored);
  Stop_Recording();
  Reset_Start_Page();
  kept = Kept{};
}
