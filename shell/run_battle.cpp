/*
 * Starts the run's battle once the game is up. The settings are applied first because both paths
 * read them. A replay begins at once; in play, a kept battle is offered through a question page of
 * its own unless --new was given. The chosen battle is then begun, recorded when --record asks,
 * and the frame rooms are started.
 */
#include "shell/run_battle.h"

#include <cstdio>

#include "game/frame.h"
#include "game/keep/keep.h"
#include "game/settings/settings.h"
#include "platform/main_window.h"
#include "platform/quit_signals.h"
#include "shell/command_line.h"

namespace {

// The question's own frame loop, taking window messages as the battle's
// loop does: closing the window answers "leave".
BattleChoice ask_player() {
  plat::Message msg;
  for (;;) {
    // At most one message is handled per pass, before the question page is drawn. WM_QUIT, posted
    // when the window is destroyed, ends the question as a leave.
    if (plat::peek_message(&msg)) {
      if (msg.id == WM_QUIT) return BattleChoice::kLeave;
      plat::translate_message(msg);
      plat::dispatch_message(msg);
    }
    if (plat::quit_signal()) return BattleChoice::kLeave;
    const BattleChoice choice = Start_Page_Frame();
    if (choice != BattleChoice::kUndecided) return choice;
  }
}

}  // namespace

bool Open_Run_Battle(int* status) {
  Apply_Settings();
  const Settings& settings = Current_Settings();
  if (!run_options.replay.empty()) {
    Begin_Replay(run_options.headless);
    Start_Frame_Rooms(Replay_Aids_On(), settings.playback_pace);
    return true;
  }
  BattleChoice choice = BattleChoice::kNew;
  // With no kept battle found, or with --new, the choice stays kNew and no question is asked.
  if (Look_For_Kept_Battle(stderr) && !run_options.new_battle) choice = ask_player();
  if (choice == BattleChoice::kLeave) {
    *status = 0;
    return false;
  }
  Begin_Kept_Battle(choice, stderr);
  // Recording starts only after the battle is begun and records the aids setting it starts with.
  // If the file cannot be written, the run ends with status 1.
  if (!run_options.record.empty() &&
      !Record_Into(run_options.record, settings.aids_at_start, stderr)) {
    *status = 1;
    return false;
  }
  Start_Frame_Rooms(settings.aids_at_start, settings.playback_pace);
  return true;
}
