#include "game/asset_check.h"
#include "game/asset_paths.h"
#include "game/keep/keep.h"
#include "game/settings/settings.h"
#include "platform/audio.h"
#include "platform/quit_signals.h"
#include "platform/window.h"
#include "shell/command_line.h"
#include "shell/winmain.h"

int main(int argc, char** argv) {
  const int status = Read_Command_Line(argc, argv, stdout, stderr, &run_options);
  if (status >= 0) return status;
  // A file that is no recording is said before any window opens.
  const bool replay = !run_options.replay.empty();
  if (replay && !Load_Replay_File(run_options.replay, stderr)) return 1;
  // A game whose pictures or font are missing would show a black battlefield
  // and end with success; say what is wrong and fail before it starts.
  if (!Check_Game_Assets(Asset_Directories(), stderr)) return 1;
  if (run_options.headless) {
    plat::use_unseen_video();
    plat::set_audio_output_enabled(false);
  }
  // A replay plays with the player's settings but never changes them.
  Use_Settings_File(stderr, !replay);
  // A shutdown or Ctrl-C ends the run in order, so the battle is kept.
  plat::watch_quit_signals();
  return WinMain(nullptr, nullptr, nullptr, 0);
}
